#pragma once

#include <chrono>
#include <optional>

#include "app/app.h"
#include "backends/desktop/curl_http.h"
#include "backends/desktop/file_storage.h"
#include "backends/desktop/files.h"
#include "backends/desktop/pictures.h"
#include "backends/desktop/window/desktop_system.h"
#include "backends/desktop/window/input.h"
#include "backends/desktop/window/options.h"
#include "backends/desktop/window/speaker.h"

namespace brivomar {

/// The app in a window, with every device that it needs.
class Desktop {
public:
    /// Throws `std::runtime_error`, with a message for the user, when the app cannot start.
    explicit Desktop(const Options& options);

    /// Returns when the app ends or its window is closed. Sleeps whenever nothing is due.
    void run();

private:
    using Clock = std::chrono::steady_clock;

    void catchUp();
    void handle(const SDL_Event& event);
    bool wantsDraw() const;
    void draw();
    int sleepMillis();

    FileStorage storage;
    const std::filesystem::path shareDir = findShareDir();
    Window window;
    FileAssets assets{shareDir};
    Font font{fontFile(shareDir)};
    Renderer renderer{font};
    PixelPictureDecoder pictures;
    Speaker speaker;
    CurlHttp http;
    DesktopSystem system;
    App app;
    Stage& stage = app.stage();
    Input input{stage, window};

    /// The moment that the stage has been brought up to.
    Clock::time_point reached = Clock::now();
    /// On the stage's clock. Timers may change things more often than a display can show it.
    Millis nextDraw{0};
    /// The window has lost its picture.
    bool exposed = true;
};

}  // namespace brivomar
