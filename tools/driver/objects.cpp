/*
 * Finds and lists the nodes that show by walking the node tree. `search` goes from the topmost
 * node down and stops as soon as its visitor answers true: listing never stops it and turns the
 * result round, while finding ends at the first match. The path and the opacity are built up in a
 * single object on the way down and undone on the way back.
 */
#include "tools/driver/objects.h"

#include <algorithm>

#include "runtime/stage.h"

namespace brivomar {
namespace {

/// Visits what shows from top to bottom, until `visit` answers true. One object is carried down
/// the tree and back, since tests look objects up thousands of times.
template <class Visit>
bool search(const Node& node, StageObject& object, const Visit& visit) {
    if (!node.shows()) return false;
    const std::size_t parentLength = object.path.size();
    const double parentAlpha = object.alpha;
    if (!node.name().empty()) object.path.append(parentLength > 0 ? "." : "").append(node.name());
    object.alpha *= node.alpha();

    const auto& children = node.children();
    for (std::size_t index = children.size(); index-- > 0;) {
        if (search(*children[index], object, visit)) return true;
    }
    // Set only now, because the visits to the children have put their own nodes here.
    object.node = &node;
    // On a hit the path and the opacity are left as they are, so that `findObject` can return the
    // object.
    if (visit(object)) return true;

    object.path.resize(parentLength);
    object.alpha = parentAlpha;
    return false;
}

bool endsInNames(std::string_view path, std::string_view names) {
    // `btnYes` matches `mcGuess.btnYes`, but `Yes` does not, as no dot stands before it. Equal
    // sizes are tested first, so the index cannot fall below 0.
    return path.ends_with(names) &&
           (path.size() == names.size() || path[path.size() - names.size() - 1] == '.');
}

}  // namespace

bool StageObject::pressable() const {
    return landedOn() && !node->stage().keepsShut(*node, node->boxOnStage().centre());
}

bool StageObject::landedOn() const {
    return node->pressable() && node->stage().nodeAt(node->boxOnStage().centre()) == node;
}

bool StageObject::isCalled(std::string_view name) const {
    // An unnamed node carries its parent's path and is visited before it, so without the first
    // test it would be found in its parent's place.
    return !node->name().empty() && endsInNames(path, name);
}

std::vector<StageObject> listNodes(const Stage& stage) {
    std::vector<StageObject> objects;
    StageObject current;
    search(stage.root(), current, [&objects](const StageObject& object) {
        objects.push_back(object);
        return false;
    });
    std::reverse(objects.begin(), objects.end());
    return objects;
}

std::vector<StageObject> listObjects(const Stage& stage) {
    std::vector<StageObject> objects = listNodes(stage);
    std::erase_if(objects, [](const StageObject& object) { return object.node->name().empty(); });
    return objects;
}

std::optional<StageObject> findObject(const Stage& stage, std::string_view name) {
    StageObject current;
    const bool found = search(stage.root(), current,
                              [name](const StageObject& object) { return object.isCalled(name); });
    if (!found) return std::nullopt;
    return current;
}

}  // namespace brivomar
