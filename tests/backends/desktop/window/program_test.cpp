// Starts the real program, on an X server of its own where it needs one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <list>

#include "tests/backends/desktop/window/process.h"

namespace brivomar {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using Words = std::vector<std::string>;

class ProgramTest : public testing::Test {
protected:
    ProgramTest() { EXPECT_NE(mkdtemp(home.data()), nullptr); }
    ~ProgramTest() override {
        while (!processes.empty()) processes.pop_back();
        std::filesystem::remove_all(home);
    }

    /// Runs a command that sees nothing of the developer's own session, scores or sound card.
    Process& start(const Words& command) {
        Words line = {"env", "-i", "PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + home,
                      "XDG_RUNTIME_DIR=" + home, "SDL_AUDIODRIVER=none", "DISPLAY=" + display,
                      // Xlib and D-Bus keep what they allocate, and are unloaded before the check.
                      "ASAN_OPTIONS=detect_leaks=0"};
        line.insert(line.end(), command.begin(), command.end());
        return processes.emplace_back(line);
    }

    /// Starts the app on a fresh display, and returns when its window has the keyboard.
    Process& startInWindow() {
        display =
            ':' + start({"sh", "-c", "exec Xvfb -displayfd 1 -noreset 2>/dev/null"}).firstLine();
        Process& app = start({BRIVOMAR_PROGRAM, "--server", "http://127.0.0.1:1"});
        // A search fails when a window goes while it looks, and SDL makes a few as it starts.
        bool focused = false;
        for (int attempt = 0; attempt < 5 && !focused; ++attempt) {
            focused = start({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Brivomar",
                             "windowfocus", "--sync"})
                          .wait() == 0;
        }
        EXPECT_TRUE(focused) << app.firstLine();
        return app;
    }

    std::string home = testing::TempDir() + "brivomar-XXXXXX";
    std::string display;
    std::list<Process> processes;
};

TEST_F(ProgramTest, EscapeOnTheMenuEndsTheAppWithStatusZero) {
    Process& app = startInWindow();
    // The intro ignores Escape, so it is pressed until the menu is there to take it.
    const auto deadline = std::chrono::steady_clock::now() + Process::kPatience;
    while (!app.wait(100ms) && std::chrono::steady_clock::now() < deadline) {
        // Its own status says nothing: the window may close between the press and the release.
        start({"xdotool", "key", "Escape"}).wait();
    }
    EXPECT_EQ(app.wait(0ms), 0) << app.output();
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/brivomar"));
}

TEST_F(ProgramTest, ASecondInstanceOnTheSameDataIsRefusedAndTheFirstRunsOn) {
    Process& first = startInWindow();
    Process& second = start({BRIVOMAR_PROGRAM, "--data-dir", home + "/.local/share/brivomar"});
    EXPECT_EQ(second.wait(), 1);
    EXPECT_THAT(second.output(), HasSubstr("already"));

    EXPECT_EQ(first.wait(0ms), std::nullopt);
    first.terminate();
    EXPECT_EQ(first.wait(), 0) << first.output();
}

TEST_F(ProgramTest, WhatKeepsItFromStartingIsSaidClearly) {
    struct Case {
        Words command;
        int status;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{BRIVOMAR_PROGRAM, "--help"}, 0, "--data-dir DIR"},
        {{BRIVOMAR_PROGRAM, "--fullscreen"}, 2, "unknown option --fullscreen"},
        {{BRIVOMAR_PROGRAM, "--data-dir"}, 2, "--data-dir needs a value"},
        {{"BRIVOMAR_SERVER=example.com", BRIVOMAR_PROGRAM}, 2, "must start with http"},
        {{BRIVOMAR_PROGRAM, "--data-dir", "/dev/null/scores"}, 1, "/dev/null/scores"},
        {{"SDL_VIDEODRIVER=x11,wayland,offscreen,dummy", BRIVOMAR_PROGRAM}, 1, "no display"},
        {{"SDL_VIDEODRIVER=x11", BRIVOMAR_PROGRAM}, 1, "no display"},
    };
    for (const Case& each : cases) {
        Process& app = start(each.command);
        EXPECT_EQ(app.wait(), each.status) << each.message;
        EXPECT_THAT(app.output(), HasSubstr(each.message));
    }
}

}  // namespace
}  // namespace brivomar
