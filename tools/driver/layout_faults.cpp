/*
 * Lists what is hard to touch or to read on the stage, one line a fault. It takes the nodes that
 * show, bottom to top, keeps those that a touch can reach, and checks their size and, pair by
 * pair, their overlaps; then it checks the text fields. Clipping, overlap and leaving the stage
 * are all worked out from the shared part of two boxes. The order of the list matters, since the
 * earlier of two controls is taken as the lower.
 */
#include "tools/driver/layout_faults.h"

#include <algorithm>
#include <sstream>

#include "runtime/text_field.h"
#include "tools/driver/objects.h"

namespace brivomar {
namespace {

using Faults = std::vector<std::string>;

constexpr double kSmallestTouch = 44;
constexpr double kSmallestText = 11;
/// Boxes that were computed to meet may miss by a rounding error.
constexpr double kSlack = 0.01;

// Boxes that do not meet give a negative size: spans 0 to 10 and 20 to 30 give a width of -10,
// which `isEmpty` counts as empty. Further clipping cannot make such a box positive again, as the
// left edge only grows and the right only shrinks.
Rect common(Rect a, Rect b) {
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    return {left, top, std::min(a.right(), b.right()) - left,
            std::min(a.bottom(), b.bottom()) - top};
}

bool isEmpty(Rect box) {
    return box.width <= kSlack || box.height <= kSlack;
}

bool encloses(Rect outer, Rect inner) {
    const Rect shared = common(outer, inner);
    return shared.width >= inner.width - kSlack && shared.height >= inner.height - kSlack;
}

bool isWithin(const Node& node, const Node& ancestor) {
    const Node* parent = node.parentNode();
    return parent != nullptr && (parent == &ancestor || isWithin(*parent, ancestor));
}

/// Its box on the stage, less what its ancestors clip away.
Rect shownBox(const Node& node) {
    Rect box = node.boxOnStage();
    for (const Node* above = node.parentNode(); above != nullptr; above = above->parentNode()) {
        if (above->clipsChildren()) box = common(box, above->boxOnStage());
    }
    return box;
}

std::string describe(const StageObject& object) {
    const Rect box = object.node->boxOnStage();
    std::ostringstream text;
    // An unnamed node has its parent's path, so the suffix keeps the two apart.
    text << object.path << (object.node->name().empty() ? ".(unnamed)" : "") << " [" << box.x
         << ", " << box.y << ", " << box.width << ", " << box.height << "]";
    return text.str();
}

/// Whether a touch at its centre or near one of its corners gets to it.
bool isReachable(const StageObject& object) {
    const Node& node = *object.node;
    if (!node.pressable()) return false;
    // Drawn in by 1, so that the corners tried lie inside the box and not on its edge.
    const Rect box = node.boxOnStage().inset(1, 1);
    const auto points = {box.centre(), box.origin(), Point(box.right(), box.y),
                         Point(box.x, box.bottom()), Point(box.right(), box.bottom())};
    return std::any_of(points.begin(), points.end(),
                       [&node](Point point) { return node.stage().nodeAt(point) == &node; });
}

/// A control wholly on a larger one, such as a button on a backdrop that closes its panel, is there
/// by design. So is one on a panel that covers the lower control where the two meet.
bool overlap(const Node& lower, const Node& upper) {
    const Rect shared = common(shownBox(lower), shownBox(upper));
    if (isEmpty(shared) || encloses(shownBox(lower), shownBox(upper))) return false;
    for (const Node* above = upper.parentNode(); above != nullptr; above = above->parentNode()) {
        // From here up the ancestors hold both controls, so none of them is a panel that lies
        // between the two.
        if (isWithin(lower, *above)) break;
        if (above->blocksTouches() && encloses(above->boxOnStage(), shared)) return false;
    }
    return true;
}

void checkControls(const std::vector<StageObject>& objects, Faults& faults) {
    std::vector<StageObject> controls;
    std::copy_if(objects.begin(), objects.end(), std::back_inserter(controls), isReachable);
    for (auto control = controls.begin(); control != controls.end(); ++control) {
        // The whole box, not the clipped one, so a control half scrolled out is not called too
        // small for that. The shorter side decides: 100 by 40 is a fault, 100 by 43.995 is not.
        const Rect box = control->node->boxOnStage();
        if (std::min(box.width, box.height) < kSmallestTouch - kSlack) {
            faults.push_back(describe(*control) + " is too small to touch");
        }
        for (auto lower = controls.begin(); lower != control; ++lower) {
            if (overlap(*lower->node, *control->node)) {
                faults.push_back(describe(*control) + " overlaps " + describe(*lower));
            }
        }
    }
}

void checkText(const StageObject& object, Faults& faults) {
    const auto* field = dynamic_cast<const TextField*>(object.node);
    if (field == nullptr || field->text().empty() || isEmpty(shownBox(*field))) return;
    const auto report = [&](const std::string& fault) {
        faults.push_back(describe(object) + " \"" + field->text() + "\" " + fault);
    };
    // A text styled below 11 may keep its own size: one of 9 passes at 9, while one of 20 is
    // reported below 10.99. The size in the message is cut, not rounded, so 10.7 reads 10.
    if (field->fittedSize() < std::min(kSmallestText, field->style().size) - kSlack) {
        report("shrinks to size " + std::to_string(static_cast<int>(field->fittedSize())));
    }
    if (!encloses(kStage, shownBox(*field))) report("leaves the stage");
}

}  // namespace

std::vector<std::string> layoutFaults(const Stage& stage) {
    const std::vector<StageObject> objects = listNodes(stage);
    Faults faults;
    checkControls(objects, faults);
    for (const StageObject& object : objects) checkText(object, faults);
    return faults;
}

}  // namespace brivomar
