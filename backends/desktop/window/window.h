#pragma once

#include <SDL.h>

#include <functional>
#include <memory>

#include "backends/desktop/renderer.h"

namespace brivomar {

/// The app's resizable window. SDL is up for as long as it lives.
class Window {
public:
    /// Throws `std::runtime_error`, with a message for the user, when there is no display.
    Window();

    /// Shows the frame that `render` puts into the buffer, which has the display's resolution.
    void present(const std::function<void(const PixelBuffer&)>& render);
    bool minimized() const;

    /// From the units of mouse events to the stage's.
    Point toStage(Point inWindow) const;
    /// From the units of touch events, which run from 0 to 1 across the window, to the stage's.
    Point shareToStage(Point share) const;
    void showHand(bool hand);

private:
    struct Video {
        Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video() { SDL_Quit(); }
    };
    struct Release {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
        void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };

    Point size() const;

    Video video;
    std::unique_ptr<SDL_Window, Release> window;
    std::unique_ptr<SDL_Cursor, Release> handCursor;
    bool showsHand = false;
};

}  // namespace brivomar
