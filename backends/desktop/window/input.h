#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <utility>

#include "backends/desktop/window/window.h"
#include "runtime/stage.h"

namespace brivomar {

/// Turns SDL's mouse, touch, keyboard and focus events into the stage's.
class Input {
public:
    Input(Stage& stage, const Window& window) : stage(stage), window(window) {}

    void handle(const SDL_Event& event);
    /// Whether the mouse rests on something that shows a hand.
    bool wantsHand() const;

private:
    void click(const SDL_MouseButtonEvent& event);
    void touch(const SDL_TouchFingerEvent& event);
    void key(const SDL_KeyboardEvent& event);
    void setActive(bool isActive);

    Stage& stage;
    const Window& window;
    /// In the window's units; nothing while it is outside.
    std::optional<Point> mouse;
    /// The stage's number for each finger that is down.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
    int lastFinger = 0;
    bool active = true;
};

}  // namespace brivomar
