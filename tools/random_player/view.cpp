/*
 * Takes a snapshot of the stage for players to decide by. The constructor lists the nodes bottom
 * to top, copies out those that a touch would land on, and derives `place`, `inPlay` and `resting`
 * from the nodes, the app's labels and the stage's next wake. The lookups then only search these
 * lists. What they return points into the view's own vectors, so it lasts no longer than the view.
 */
#include "tools/random_player/view.h"

#include <algorithm>

namespace brivomar {
namespace {

const StageObject* topmost(const std::vector<StageObject>& objects, std::string_view name) {
    const auto found = std::find_if(objects.rbegin(), objects.rend(),
                                    [name](const auto& object) { return object.isCalled(name); });
    return found != objects.rend() ? &*found : nullptr;
}

std::string topmostPanel(const std::vector<StageObject>& nodes) {
    // Goes from the top, so of two stacked panels the upper one names the place.
    const auto cover = std::find_if(nodes.rbegin(), nodes.rend(), [](const StageObject& object) {
        return object.node->blocksTouches();
    });
    if (cover == nodes.rend()) return "";
    // A nameless cover takes its state from the nearest ancestor with a name, but its path stays
    // its own.
    const Node* panel = cover->node;
    while (panel->name().empty() && panel->parentNode() != nullptr) panel = panel->parentNode();
    const int state = panel->stateNumber();
    return (cover->path.empty() ? "panel" : cover->path) +
           (state > 0 ? ':' + std::to_string(state) : "");
}

}  // namespace

View::View(Driver& driver) : nodes(listNodes(driver.stage())) {
    // A player who taps on regardless also taps what is still shut.
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(controls),
                 [](const StageObject& object) { return object.landedOn(); });

    const App& app = driver.app();
    const bool inGame = !app.moduleName().empty();
    const std::string label = inGame ? app.screenLabel() : app.launcherLabel();
    const std::string panel = topmostPanel(nodes);
    place = inGame ? app.moduleName() : "launcher";
    // Empty parts add no space, so the module is what stands before the first space.
    for (const std::string& part : {label, panel}) place += part.empty() ? "" : ' ' + part;
    inPlay = inGame && panel.empty() && label != "menu" && label != "over";

    // Whatever moves asks for every frame.
    const std::optional<Millis> wake = driver.stage().nextWake();
    resting = !wake || *wake > frames(1) + 1ms;
}

const StageObject* View::find(std::string_view name) const {
    return topmost(nodes, name);
}

const StageObject* View::control(std::string_view name) const {
    return topmost(controls, name);
}

std::string View::text(std::string_view name) const {
    const StageObject* object = find(name);
    return object != nullptr ? captionOf(*object->node) : "";
}

const StageObject* View::saying(std::string_view text) const {
    // Goes from the bottom, so the lowest of several equal texts is found, unlike in `find`.
    const auto found = std::find_if(nodes.begin(), nodes.end(), [text](const StageObject& object) {
        return object.node->shownText() == text;
    });
    return found != nodes.end() ? &*found : nullptr;
}

std::string captionOf(const Node& node) {
    if (!node.shows()) return "";
    std::string caption = node.shownText().value_or("");
    for (const auto& child : node.children()) {
        if (caption.empty()) caption = captionOf(*child);
    }
    return caption;
}

}  // namespace brivomar
