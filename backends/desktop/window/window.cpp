#include "backends/desktop/window/window.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brivomar {
namespace {

constexpr double kSmallestScale = 0.5;
/// Leaves room for the title bar on a display that is lower than the stage.
constexpr double kShareOfDisplay = 0.92;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + " (" + SDL_GetError() + ")");
}

void setHints() {
    SDL_SetHint(SDL_HINT_APP_NAME, "Brivomar");
    // SDL's defaults suit a full-screen game, and this is an ordinary window.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Fingers are followed one by one, and the first must not count again as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

/// With no display SDL falls back on a driver that shows nothing, even when nobody asked for it.
bool fellBack(std::string_view driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool unseen = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    return unseen && (asked == nullptr || driver != asked);
}

double startingScale() {
    SDL_Rect display{};
    if (SDL_GetDisplayUsableBounds(0, &display) != 0) return 1;
    return std::clamp(kShareOfDisplay * display.h / kStage.height, kSmallestScale, 1.0);
}

PixelBuffer pixelsOf(const SDL_Surface& surface) {
    return {static_cast<std::uint32_t*>(surface.pixels), surface.w, surface.h,
            surface.pitch / surface.format->BytesPerPixel};
}

}  // namespace

Window::Video::Video() {
    setHints();
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || fellBack(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        throw std::runtime_error(
            "there is no display to open a window on (check DISPLAY or WAYLAND_DISPLAY)");
    }
    // X11 takes pixels as they are. Passing them through OpenGL would load a whole graphics driver.
    if (SDL_GetCurrentVideoDriver() == std::string_view("x11")) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
}

Window::Window() {
    const double scale = startingScale();
    window.reset(SDL_CreateWindow("Brivomar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(kStage.width * scale),
                                  static_cast<int>(kStage.height * scale),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) fail("the window could not be opened");
    SDL_SetWindowMinimumSize(window.get(), static_cast<int>(kStage.width * kSmallestScale),
                             static_cast<int>(kStage.height * kSmallestScale));
}

void Window::present(const std::function<void(const PixelBuffer&)>& render) {
    SDL_Surface* const screen = SDL_GetWindowSurface(window.get());
    if (screen == nullptr) fail("the window cannot be drawn on");
    const Uint32 format = screen->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        render(pixelsOf(*screen));
    } else {
        const std::unique_ptr<SDL_Surface, Release> frame(
            SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 0, SDL_PIXELFORMAT_RGB888));
        if (!frame) fail("the window cannot be drawn on");
        render(pixelsOf(*frame));
        SDL_BlitSurface(frame.get(), nullptr, screen, nullptr);
    }
    SDL_UpdateWindowSurface(window.get());
}

bool Window::minimized() const {
    return (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED) != 0;
}

Point Window::size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    return {width, height};
}

Point Window::toStage(Point inWindow) const {
    const Point whole = size();
    return Viewport::fit(static_cast<int>(whole.x), static_cast<int>(whole.y)).toStage(inWindow);
}

Point Window::shareToStage(Point share) const {
    const Point whole = size();
    return toStage({share.x * whole.x, share.y * whole.y});
}

void Window::showHand(bool hand) {
    if (hand == showsHand) return;
    showsHand = hand;
    // Made when first needed, since it loads the cursor theme.
    if (!handCursor) handCursor.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    SDL_SetCursor(hand ? handCursor.get() : SDL_GetDefaultCursor());
}

}  // namespace brivomar
