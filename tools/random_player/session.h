#pragma once

#include <functional>

#include "tools/driver/canned_http.h"
#include "tools/random_player/audit.h"
#include "tools/random_player/view.h"

namespace brivomar {

/// The app on stores in memory, worked only through `brivomar-drive`'s commands, so that the
/// commands and the seed replay it. After each it checks the app, and throws `Fault`.
class Session {
public:
    /// Hears each command before it is carried out.
    using Recorder = std::function<void(const std::string& command)>;

    Session(std::uint64_t seed, Recorder record);

    /// Starts the app again if the command makes it exit.
    void run(const std::string& command);
    void wait(Millis time) { run("wait " + std::to_string(time.count())); }
    /// `verb` is "down" or "up".
    void touch(const std::string& verb, Point point);
    void tap(const StageObject& control);
    void restart();
    /// Texts that come from a garbled reply need not fit, so this place's layout goes unchecked.
    void excuseLayout() { excused = view().place; }

    const View& view() const { return *current; }
    Driver& driver() { return app; }
    /// The requests that wait for an outcome, oldest first.
    const std::vector<HttpRequest>& requests() const { return http.requests; }
    const MemoryStorage::Contents& stores() const { return storage.contents; }
    const Audit& audit() const { return books; }

private:
    void checkRecords();
    void checkScreen();

    Recorder record;
    MemoryStorage storage;
    CannedHttp http;
    Driver app;
    std::optional<View> current;
    Audit books;
    /// `Driver::failedFlushes` when the app last started.
    int failedBefore = 0;
    std::string excused;
};

}  // namespace brivomar
