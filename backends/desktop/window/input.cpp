/*
 * Sorts SDL events by type and passes them to the stage, with positions converted to stage units
 * by the window. Mouse and fingers share the stage's pointer calls and are told apart by number.
 * The last mouse position is kept between events, so that the hand can be worked out afresh
 * whenever it is asked for, even if the stage has changed under a still mouse.
 */
#include "backends/desktop/window/input.h"

namespace brivomar {
namespace {

/// Fingers count from 1.
constexpr int kMouse = 0;

std::optional<Key> keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return Key::Menu;
        case SDLK_AC_SEARCH:
            return Key::Search;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return std::nullopt;
    }
}

/// A touchpad reports its fingers too, but it points through the mouse.
bool isTouchpad(SDL_TouchID device) {
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
    return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

void Input::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            mouse = Point{event.motion.x, event.motion.y};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            click(event.button);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            touch(event.tfinger);
            break;
        case SDL_KEYDOWN:
            key(event.key);
            break;
        case SDL_TEXTINPUT:
            stage.type(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            // Without a position `wantsHand` answers false, so no hand lingers for a mouse that
            // has left.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouse.reset();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setActive(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setActive(false);
            break;
        default:
            break;
    }
}

bool Input::wantsHand() const {
    const Node* node = mouse ? stage.nodeAt(window.toStage(*mouse)) : nullptr;
    return node != nullptr && node->wantsHand();
}

void Input::click(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    const Point point = window.toStage({event.x, event.y});
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        stage.pointerDown(point, kMouse);
    } else {
        stage.pointerUp(point, kMouse);
    }
}

void Input::touch(const SDL_TouchFingerEvent& event) {
    if (isTouchpad(event.touchId)) return;
    // SDL gives a finger's position as a share of the window, from 0 to 1, where the mouse has
    // window coordinates.
    const Point point = window.shareToStage({event.x, event.y});
    const std::pair finger{event.touchId, event.fingerId};
    if (event.type == SDL_FINGERDOWN) {
        // A finger that is already down keeps its number, though the counter still moves on.
        // Numbers are not reused: if fingers 1 and 2 are down and 1 lifts, the next to land is 3.
        stage.pointerDown(point, fingers.try_emplace(finger, ++lastFinger).first->second);
    } else if (const auto lifted = fingers.extract(finger)) {
        // A finger with no entry, such as one forgotten when the focus was lost, lifts without the
        // stage hearing of it.
        stage.pointerUp(point, lifted.mapped());
    }
}

void Input::key(const SDL_KeyboardEvent& event) {
    const std::optional<Key> pressed = keyOf(event.keysym.sym);
    // Escape held a little too long must not leave the game and then the app as well.
    if (pressed && (event.repeat == 0 || pressed == Key::Backspace)) stage.keyDown(*pressed);
}

void Input::setActive(bool isActive) {
    // `exchange` stores the new state and returns the old one, so a repeated focus event ends
    // here.
    if (std::exchange(active, isActive) == isActive) return;
    // Their releases go to whichever window has the focus now, and the stage lets go of them.
    if (!active) fingers.clear();
    stage.setActive(active);
}

}  // namespace brivomar
