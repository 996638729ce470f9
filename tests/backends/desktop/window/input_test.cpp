/*
 * Hands made-up SDL events to Input and checks what reaches the stage: touches, the hand cursor,
 * changes of activity and keys. The window uses SDL's dummy driver, so no display is needed. The
 * buttons and handlers write to a shared log, and taken() gives the entries to compare, in order.
 */
#include "backends/desktop/window/input.h"

#include "tests/runtime/fake_platform.h"

namespace brivomar {
namespace {

// The driver must be chosen before the Window is constructed, as SDL reads the variable when its
// video part starts.
Window unseenWindow() {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    return {};
}

/// A window in which the stage is half its size and lies 380 pixels from the left, with a button
/// in each of its upper corners.
class InputTest : public StageTest {
protected:
    InputTest() {
        // The window already exists here; its first window event reveals the id needed to resize
        // it.
        SDL_Event shown{};
        while (SDL_PollEvent(&shown) != 0 && shown.type != SDL_WINDOWEVENT) continue;
        // Window x 385 is stage x (385 - 380) * 2 = 10, on the left button; 615 gives 470, on the
        // right one.
        SDL_SetWindowSize(SDL_GetWindowFromID(shown.window.windowID), 1000, 400);
        root.add<Node>("", Rect{0, 0, 20, 20}).onRelease(note("left"));
        root.add<Node>("", Rect{460, 0, 20, 20}).onRelease(note("right"));
    }

    void finger(Uint32 type, SDL_FingerID id, float x) {
        // SDL gives finger positions as fractions of the window, hence the division by its width;
        // 0.01 of 400 is 4 pixels down.
        input.handle({.tfinger = {.type = type, .fingerId = id, .x = x / 1000, .y = 0.01F}});
    }
    void focus(Uint8 change) {
        input.handle({.window = {.type = SDL_WINDOWEVENT, .event = change}});
    }

    // Must stay above input, which is constructed from it.
    Window window = unseenWindow();
    Input input{stage, window};
};

TEST_F(InputTest, TheMouseAndEachFingerLandWhereTheStageIsShown) {
    input.handle({.motion = {.type = SDL_MOUSEMOTION, .x = 5, .y = 5}});
    EXPECT_FALSE(input.wantsHand());
    input.handle({.motion = {.type = SDL_MOUSEMOTION, .x = 385, .y = 5}});
    EXPECT_TRUE(input.wantsHand());

    finger(SDL_FINGERDOWN, 0, 615);
    // This id and 0 share their lower 32 bits, so cutting ids short would merge the two fingers.
    finger(SDL_FINGERDOWN, SDL_FingerID{1} << 32, 385);
    for (const Uint8 button : {SDL_BUTTON_RIGHT, SDL_BUTTON_LEFT}) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            input.handle({.button = {.type = type, .button = button, .x = 385, .y = 5}});
        }
    }
    finger(SDL_FINGERUP, 0, 615);
    finger(SDL_FINGERUP, SDL_FingerID{1} << 32, 385);
    // The first "left" is the left mouse button; the right one leaves no entry. The fingers follow
    // in the order they were lifted.
    EXPECT_EQ(taken(), (Log{"left", "right", "left"}));
}

TEST_F(InputTest, LosingTheFocusDeactivatesAndEndsTouchesWithoutARelease) {
    stage.onActiveChange([this](bool active) { log.emplace_back(active ? "back" : "away"); });
    // Leaves no entry, since the stage is active already.
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    finger(SDL_FINGERDOWN, 1, 385);
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(root.children()[0]->held());
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    finger(SDL_FINGERUP, 1, 385);
    EXPECT_EQ(taken(), (Log{"away", "back"}));
}

TEST_F(InputTest, OnlyBackspaceRepeatsWhileHeld) {
    stage.onKeyDown(note("back"));
    root.onTyping(note("character"), note("erase"));
    for (const SDL_Keycode code : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_BACKSPACE}) {
        // SDL marks the repeats of a held key with 1. Escape and AC_BACK count once each,
        // Backspace twice.
        for (const Uint8 repeat : {0, 1}) {
            input.handle({.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = code}}});
        }
    }
    EXPECT_EQ(taken(), (Log{"back", "back", "erase", "erase"}));
}

}  // namespace
}  // namespace brivomar
