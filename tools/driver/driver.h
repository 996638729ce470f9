#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/app.h"
#include "backends/desktop/queued_http.h"
#include "tools/driver/device_log.h"
#include "tools/driver/objects.h"

namespace brivomar {

struct PixelBuffer;

struct DriverOptions {
    std::filesystem::path dataDir;
    std::uint64_t seed = 0;
    /// Without one, every request fails.
    std::string server;

    /// Substitutes for the real ones. They must outlive the driver.
    Storage* storage = nullptr;
    Assets* assets = nullptr;
    QueuedHttp* http = nullptr;
};

/// Something that the driver was asked cannot be done. The app is none the worse for it.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The whole app without a window, on a virtual clock. Keys, typing and touches at a point go
/// straight to `stage()`.
class Driver {
public:
    /// Starts the app. Throws `std::runtime_error` when its files cannot be used.
    explicit Driver(DriverOptions options);
    ~Driver();

    /// Ends the app and starts it again on the same stores, with the same seed.
    void restart();

    App& app() { return *running; }
    Stage& stage() { return running->stage(); }
    DeviceLog& device() { return log; }

    /// Lets time pass, frame by frame. Nothing else does.
    void wait(Millis time);
    /// Delivers outcomes until no request is under way, for 5 s of real time at most. Nothing else
    /// delivers any.
    void settle();

    /// Ends a request with that body, or as failed, whatever the network would have made of it. The
    /// app numbers its requests from 1.
    void reply(RequestId id, std::optional<std::string> body);
    /// While on, every flush fails and the stores stay as they are. It outlasts a restart.
    void failFlushes(bool failing);
    /// How many flushes were made to fail.
    int failedFlushes() const;

    /// As `findObject`, but throws `DriverError` when no such object shows.
    StageObject object(std::string_view name);
    /// These touch the object's centre; whatever lies on top there gets it.
    void press(std::string_view name);
    void release(std::string_view name);
    void tap(std::string_view name);
    /// The app leaves the screen, and the touches that are down end without a release; or it
    /// comes back.
    void setActive(bool active);

    void draw(const PixelBuffer& buffer);
    /// Draws the stage into a PNG file, at `scale` pixels to a unit. Throws `DriverError`.
    void shot(const std::filesystem::path& file, double scale = 1);

private:
    struct Parts;

    void startApp();
    QueuedHttp& http();

    DriverOptions options;
    DeviceLog log;
    std::unique_ptr<Parts> parts;
    std::unique_ptr<App> running;
};

}  // namespace brivomar
