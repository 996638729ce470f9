#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "runtime/node.h"
#include "runtime/random.h"
#include "runtime/sound.h"
#include "runtime/store.h"
#include "runtime/touch_guard.h"

namespace brivomar {

enum class Key { Back, Menu, Search, Backspace };

/// The root of the running app. A backend feeds it time and input, one event at a time, and draws
/// it; the display tree reaches the shared services through it.
class Stage {
public:
    Stage(const Platform& platform, std::uint64_t seed);
    ~Stage();

    // What a backend calls.

    /// Lets time pass and runs what falls due, in order. When the backend comes back more than
    /// 250 ms later than `nextWake` asked, the time that it overslept is dropped.
    void advance(Millis elapsed);
    /// How long the backend may sleep; nothing when only input can change anything.
    std::optional<Millis> nextWake() const;
    bool needsDraw() const { return changed; }
    /// Draws the whole stage, every unit of it opaque.
    void draw(Canvas& canvas);

    /// `finger` tells touches apart that are down at the same time. A touch that begins while the
    /// app is away reaches nothing.
    void pointerDown(Point point, int finger = 0);
    void pointerUp(Point point, int finger = 0);
    /// The touch ended without a release.
    void pointerCancel(int finger = 0);
    /// The node that a touch there would land on; null for none.
    const Node* nodeAt(Point point) const;
    /// Whether a touch at `point` that began now would reach nothing on `node`, which came up or
    /// changed under a finger (see `TouchGuard`).
    bool keepsShut(const Node& node, Point point) const {
        return guard.keepsShut(node, point, now());
    }

    void keyDown(Key key);
    /// Text from a hardware keyboard.
    void type(std::string_view text);
    /// The app goes to the background, or comes back. Going ends every touch that is down without
    /// a release, so that no backend need remember to. Coming back counts the time away as long
    /// enough for every finger from before it to have rested, though `advance` drops most of it.
    void setActive(bool active);
    void deliver(const HttpOutcome& outcome);

    // What the app uses.

    Node& root() const { return *tree; }
    /// The time since the app started.
    Millis now() const { return scheduler.now(); }
    bool inForeground() const { return foreground; }
    void onKeyDown(std::function<void(Key)> handler) { keyHandler = std::move(handler); }
    void onActiveChange(std::function<void(bool)> handler) { activeHandler = std::move(handler); }

    const Platform platform;
    Random random;
    Mixer mixer;
    Stores stores;

private:
    friend class Node;

    /// A finger that is down.
    struct Touch {
        /// Counted from 1.
        std::uint64_t number = 0;
        /// The node that took the press; null for none.
        Node* held = nullptr;
        /// It landed on a node that was shut, and reaches nothing.
        bool swallowed = false;
    };

    void pointerCancelAll();
    void dispatch(Touch touch, Node* target, Action handler,
                  Node::StageHandler Node::*stageHandler);
    Node* typingTarget() const;
    bool holds(const Node& node) const;
    void forget(const Node& node);
    void endEvent();

    Scheduler scheduler;
    Network network;
    std::function<void(Key)> keyHandler;
    std::function<void(bool)> activeHandler;
    std::map<int, Touch> touches;
    std::uint64_t touchCount = 0;
    TouchGuard guard;
    bool changed = true;
    bool foreground = true;
    std::vector<std::unique_ptr<Node>> removed;
    std::unique_ptr<Node> tree;
};

}  // namespace brivomar
