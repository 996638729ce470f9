/*
 * Carries out one command at a time: it is recorded, answered by the driver and followed by a new
 * view, and then the stored records and the screen are checked. `touch`, `tap` and `restart` all
 * go through `run`, so they get the same checks. The count of failed flushes since the last start
 * tells whether the stores may lag behind the app.
 */
#include "tools/random_player/session.h"

#include <cmath>

#include "runtime/text.h"
#include "tools/driver/layout_faults.h"
#include "tools/driver/protocol.h"
#include "tools/random_player/fault.h"

namespace brivomar {

Session::Session(std::uint64_t seed, Recorder record)
    : record(std::move(record)), app({.seed = seed, .storage = &storage, .http = &http}) {
    current.emplace(app);
}

void Session::run(const std::string& command) {
    // Recorded first, so that a command that crashes the app is in the script too.
    record(command);
    const std::string answer = answerCommand(app, command);
    if (!answer.starts_with(R"({"ok":true)")) throw Fault("the driver answers " + answer);
    app.device().traces.clear();
    std::erase_if(http.requests, [this](const auto& each) { return !http.underWay(each.id); });
    current.emplace(app);
    checkRecords();
    checkScreen();
    if (answer.find(R"({"exit":true})") != std::string::npos) restart();
}

void Session::touch(const std::string& verb, Point point) {
    run(verb + ' ' + std::to_string(std::lround(point.x)) + ' ' +
        std::to_string(std::lround(point.y)));
}

void Session::tap(const StageObject& control) {
    // A path can lead to another node than the one meant. Then the control is touched by its
    // position instead.
    if (view().find(control.path) != nullptr && view().find(control.path)->node == control.node) {
        run("tap " + control.path);
        return;
    }
    const Point centre = control.node->boxOnStage().centre();
    touch("down", centre);
    touch("up", centre);
}

void Session::restart() {
    const bool unsaved = app.failedFlushes() > failedBefore;
    http.requests.clear();
    // Until `failedBefore` moves on, the checks in `run` let the sums differ, so the gap can be
    // written off afterwards.
    run("restart");
    if (unsaved) books.writeOffLosses();
    failedBefore = app.failedFlushes();
}

void Session::checkRecords() {
    const bool unsaved = app.failedFlushes() > failedBefore;
    books.check(storage.contents, unsaved);
    if (unsaved || view().place != "launcher menu") return;
    if (view().text("tf_overall") != "OVERALL: " + std::to_string(books.overall())) {
        throw Fault("the launcher does not show the overall score that is stored");
    }
}

void Session::checkScreen() {
    if (view().place != excused) excused.clear();
    if (view().controls.empty() && !app.stage().nextWake()) {
        throw Fault(view().place + ": nothing can be touched, and nothing is going to happen");
    }
    if (!view().resting || !excused.empty()) return;
    if (const Texts faults = layoutFaults(app.stage()); !faults.empty()) {
        throw Fault(view().place + ": " + joinLines(faults));
    }
}

}  // namespace brivomar
