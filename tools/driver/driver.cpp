/*
 * Runs the app on the desktop backend without a window and turns requests by name into touches on
 * its stage. `Parts` holds what the app is started on, and `startApp` joins it with the device log
 * and the substitutes from the options. Time moves in `wait`, outcomes come in through `settle`
 * and `reply`, and `restart` replaces the app while the storage and the log stay. The app must end
 * before the things it was given, which the order of the members and of the steps in `restart`
 * sees to.
 */
#include "tools/driver/driver.h"

#include <algorithm>
#include <cmath>

#include "backends/desktop/curl_http.h"
#include "backends/desktop/file_storage.h"
#include "backends/desktop/files.h"
#include "backends/desktop/pictures.h"
#include "backends/desktop/renderer.h"
#include "tools/driver/canned_http.h"

namespace brivomar {
namespace {

constexpr Millis kSettleLimit = 5s;
constexpr double kSmallestShot = 0.01;
constexpr double kLargestShot = 8;

class UnreliableStorage : public Storage {
public:
    explicit UnreliableStorage(Storage& real) : real(real) {}

    std::optional<std::string> read(const std::string& name) override { return real.read(name); }
    bool write(const std::string& name, std::string_view text) override {
        failures += failing ? 1 : 0;
        return !failing && real.write(name, text);
    }
    bool setAside(const std::string& name) override { return real.setAside(name); }

    bool failing = false;
    int failures = 0;

private:
    Storage& real;
};

}  // namespace

/// The pieces of the desktop backend that need no window.
struct Driver::Parts {
    // Members are built in this order, and later ones use earlier ones: the font and the assets
    // need the folder, the renderer needs the font, and `storage` may refer to `files`.
    std::filesystem::path shareDir = findShareDir();
    Font font{fontFile(shareDir)};
    Renderer renderer{font};
    PixelPictureDecoder pictures;
    FileAssets assets{shareDir};
    std::optional<FileStorage> files;
    std::optional<UnreliableStorage> storage;
    std::unique_ptr<QueuedHttp> http;
};

Driver::Driver(DriverOptions options)
    : options(std::move(options)), parts(std::make_unique<Parts>()) {
    // The parameter has been moved from and hides the member, hence `this->`. `files` is filled
    // only when no substitute was given.
    Storage* const given = this->options.storage;
    parts->storage.emplace(given != nullptr ? *given : parts->files.emplace(this->options.dataDir));
    startApp();
}

// Defined here, where `Parts` is complete, as its `unique_ptr` needs in order to delete it.
Driver::~Driver() = default;

void Driver::restart() {
    // `startApp` replaces the HTTP object that the old app may have been given, so the app goes
    // first.
    running.reset();
    // The new app numbers its requests afresh, and must not get the old one's outcomes.
    http().takeOutcomes();
    log.setMasterVolume(1);
    startApp();
}

void Driver::startApp() {
    if (options.server.empty()) {
        parts->http = std::make_unique<CannedHttp>();
    } else {
        parts->http = std::make_unique<CurlHttp>();
    }
    const Platform platform{
        .typeface = parts->font,
        .pictures = parts->pictures,
        .audio = log,
        .storage = *parts->storage,
        .assets = options.assets != nullptr ? *options.assets : parts->assets,
        .http = http(),
        .system = log,
    };
    running =
        std::make_unique<App>(platform, AppOptions{.seed = options.seed, .server = options.server});
}

QueuedHttp& Driver::http() {
    return options.http != nullptr ? *options.http : *parts->http;
}

void Driver::wait(Millis time) {
    const Millis end = stage().now() + time;
    do {
        // The last step is cut short to end exactly on time. With a time of 0 the body still runs
        // once and advances by nothing.
        stage().advance(std::min(frameAfter(stage().now()), end) - stage().now());
    } while (stage().now() < end);
}

void Driver::settle() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + kSettleLimit;
    while (Clock::now() < deadline) {
        http().waitUntilIdle(std::chrono::ceil<Millis>(deadline - Clock::now()));
        std::vector<HttpOutcome> outcomes = http().takeOutcomes();
        // Delivering may start new requests, so the loop goes round until a round brings nothing.
        if (outcomes.empty()) return;
        // In the order of asking, not of answering, so that a run can be replayed.
        std::sort(outcomes.begin(), outcomes.end(),
                  [](const HttpOutcome& a, const HttpOutcome& b) { return a.id < b.id; });
        for (const HttpOutcome& outcome : outcomes) stage().deliver(outcome);
    }
}

void Driver::reply(RequestId id, std::optional<std::string> body) {
    // Drops an outcome that is already waiting, which `settle` would otherwise deliver as a second
    // answer.
    http().cancel(id);
    stage().deliver({id, std::move(body)});
}

void Driver::failFlushes(bool failing) {
    parts->storage->failing = failing;
}

int Driver::failedFlushes() const {
    return parts->storage->failures;
}

StageObject Driver::object(std::string_view name) {
    std::optional<StageObject> found = findObject(stage(), name);
    if (!found) throw DriverError("no object \"" + std::string(name) + "\" shows");
    return std::move(*found);
}

void Driver::press(std::string_view name) {
    stage().pointerDown(object(name).node->boxOnStage().centre());
}

void Driver::release(std::string_view name) {
    stage().pointerUp(object(name).node->boxOnStage().centre());
}

void Driver::tap(std::string_view name) {
    // Looked up once for both events: the touch going down may move the object or take it away,
    // and a second lookup, as in `release`, would then find another place or throw.
    const Point centre = object(name).node->boxOnStage().centre();
    stage().pointerDown(centre);
    stage().pointerUp(centre);
}

void Driver::setActive(bool active) {
    stage().setActive(active);
}

void Driver::draw(const PixelBuffer& buffer) {
    parts->renderer.render(buffer, [this](Canvas& canvas) { stage().draw(canvas); });
}

void Driver::shot(const std::filesystem::path& file, double scale) {
    // Written as a negation so that a NaN, for which both comparisons are false, is refused too.
    if (!(scale >= kSmallestShot && scale <= kLargestShot)) {
        throw DriverError("the scale must be from 0.01 to 8");
    }
    const int width = static_cast<int>(std::lround(kStage.width * scale));
    const int height = static_cast<int>(std::lround(kStage.height * scale));
    std::vector<std::uint32_t> pixels(width * height);
    const PixelBuffer buffer{pixels.data(), width, height, width};
    draw(buffer);
    if (!writePng(buffer, file)) throw DriverError("cannot write " + file.string());
}

}  // namespace brivomar
