/*
 * Decides whether a touch reaches a control, from where fingers have lately been and what came up,
 * changed or was uncovered near them. Nodes stamp themselves with the number of the event under
 * way, fingers add spots, and the end of the event turns both into a list of controls with the
 * spots that hold them shut. Uncovered ground is found by comparing two layouts of the stage. A
 * touch has to be reported before asking whether it reaches a node, since the answer is for the
 * last point reported.
 */
#include "runtime/touch_guard.h"

#include <algorithm>
#include <cmath>

#include "runtime/node.h"

namespace brivomar {
namespace {

/// From the nearest point of the box, its edges included.
double distance(Rect box, Point point) {
    // Within the box's span neither difference is above 0, so 0 wins; outside, just one is
    // positive. For a box from 100 to 150, a point at 180 gives max(-80, 0, 30) = 30.
    const double dx = std::max({box.x - point.x, 0.0, point.x - box.right()});
    const double dy = std::max({box.y - point.y, 0.0, point.y - box.bottom()});
    return std::hypot(dx, dy);
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Point nearestOnStage(Point point) {
    return {std::clamp(point.x, kStage.x, kStage.right()),
            std::clamp(point.y, kStage.y, kStage.bottom())};
}

}  // namespace

Rect TouchGuard::reachedBox(const Node& node) {
    return node.hearsStage() && !node.takesTouches() ? kStage : node.boxOnStage();
}

void TouchGuard::changed(Node& node) {
    somethingChanged = true;
    // `ended` is raised as the last step of `endEvent`, so until then it is the number of the
    // event under way.
    node.changedIn = ended;
    for (Node* answerer : node.answerers) answerer->changedIn = ended;
}

void TouchGuard::cameUp(Node& node) {
    somethingChanged = true;
    node.cameUpIn = ended;
    layoutChanged = true;
}

TouchGuard::Spot& TouchGuard::addSpot(Point point, std::optional<int> finger, Millis lifted) {
    Spot& spot = spots.emplace_back();
    spot.number = ++spotsMade;
    spot.point = point;
    spot.finger = finger;
    spot.lifted = lifted;
    touchPoint = point;
    touching = spot.number;
    return spot;
}

void TouchGuard::fingerDown(int finger, Point point, Node& root, Millis now) {
    std::erase_if(spots, [this, now](const Spot& spot) { return !fresh(spot, now); });
    // With a spot still fresh, `layout` is the one kept up by `endEvent`; with none it may be null
    // or out of date.
    if (spots.empty()) {
        std::vector<Node*> nodes;
        layout = layOut(root, nodes);
    }
    Spot& spot = addSpot(point, finger, 0ms);
    spot.downIn = ended;
    spot.atPress = layout;
}

void TouchGuard::fingerUp(int finger, std::optional<Point> point, Node& root, Millis now) {
    if (point) {
        touchPoint = nearestOnStage(*point);
        // A finger without a spot leaves this at 0, so its touch is still judged but starts no new
        // wait.
        touching = 0;
    }
    const auto pressed = std::find_if(spots.begin(), spots.end(),
                                      [finger](const Spot& spot) { return spot.finger == finger; });
    if (pressed == spots.end()) return;
    pressed->finger.reset();
    pressed->lifted = now;
    // Both are taken out before `addSpot`, which may move the vector's elements and leave
    // `pressed` dangling.
    const std::uint64_t since = pressed->downIn;
    const std::shared_ptr<const Layout> atPress = std::move(pressed->atPress);
    if (!point) return;
    touching = pressed->number;
    // Without a move, the spot from the press gathers what happens near this point at the end of
    // each event.
    if (touchPoint == pressed->point) return;

    // Where a finger lifted after it moved, it was down too, all the while since it went down.
    const Spot& spot = addSpot(touchPoint, {}, now);
    std::vector<Node*> nodes;
    std::shared_ptr<const Layout> current = layOut(root, nodes);
    shutUncovered(spot, *atPress, *current, nodes);
    layout = std::move(current);
    std::vector<Node*> controls;
    looksChanged(root, false, since, controls);
    shutNear(controls, spot);
}

// A spot under a finger lasts as long as the press. Once lifted, it still counts after 299 ms and
// no longer at 300.
bool TouchGuard::fresh(const Spot& spot, Millis now) const {
    return spot.finger || now - spot.lifted < kWait;
}

const TouchGuard::Spot* TouchGuard::findSpot(std::uint64_t number) const {
    const auto found = std::find_if(spots.begin(), spots.end(),
                                    [number](const Spot& spot) { return spot.number == number; });
    return found != spots.end() ? &*found : nullptr;
}

// Measures from the touch to the spot, not to the node's box. Near a spot at (100, 100), a touch
// at (130, 130) is about 42 units off and held back; one at (140, 130) is 50 off and gets through.
bool TouchGuard::keepsShut(const Node& node, Point point, Millis now) const {
    const auto found = std::find_if(shutNodes.begin(), shutNodes.end(),
                                    [&node](const Shut& shut) { return shut.node == &node; });
    if (found == shutNodes.end()) return false;
    return std::any_of(found->spots.begin(), found->spots.end(), [&](std::uint64_t number) {
        const Spot* spot = findSpot(number);
        return spot != nullptr && fresh(*spot, now) && distance(spot->point, point) <= kReach;
    });
}

bool TouchGuard::openForTouch(const Node& node, Millis now) {
    if (!keepsShut(node, touchPoint, now)) return true;
    // The refused touch's own spot now holds the node shut too, so a burst of taps keeps renewing
    // the wait until it pauses.
    if (touching != 0) shut(node, touching);
    return false;
}

void TouchGuard::shut(const Node& node, std::uint64_t spot) {
    auto found = std::find_if(shutNodes.begin(), shutNodes.end(),
                              [&node](const Shut& shut) { return shut.node == &node; });
    if (found == shutNodes.end()) found = shutNodes.insert(shutNodes.end(), {&node, {}});
    if (std::find(found->spots.begin(), found->spots.end(), spot) == found->spots.end()) {
        found->spots.push_back(spot);
    }
}

void TouchGuard::shutNear(const std::vector<Node*>& controls, const Spot& spot) {
    for (const Node* control : controls) {
        if (distance(reachedBox(*control), spot.point) <= kReach) shut(*control, spot.number);
    }
}

void TouchGuard::endEvent(Node& root, Millis now) {
    std::erase_if(spots, [this, now](const Spot& spot) { return !fresh(spot, now); });
    if (spots.empty()) {
        shutNodes.clear();
        layout.reset();
    } else {
        // A spot that has gone holds nothing shut, and neither does one that a control has moved
        // out of reach of.
        for (Shut& shut : shutNodes) {
            const Rect box = reachedBox(*shut.node);
            std::erase_if(shut.spots, [&](std::uint64_t number) {
                const Spot* spot = findSpot(number);
                return spot == nullptr || distance(box, spot->point) > kReach;
            });
        }
        std::erase_if(shutNodes, [](const Shut& shut) { return shut.spots.empty(); });
        if (somethingChanged) {
            std::vector<Node*> controls;
            looksChanged(root, false, ended, controls);
            for (const Spot& spot : spots) shutNear(controls, spot);
        }
        if (layoutChanged) {
            std::vector<Node*> nodes;
            std::shared_ptr<const Layout> current = layOut(root, nodes);
            // Each spot is compared with the same earlier layout, so the new one replaces it only
            // after the loop.
            for (const Spot& spot : spots) shutUncovered(spot, *layout, *current, nodes);
            layout = std::move(current);
        }
    }
    somethingChanged = false;
    layoutChanged = false;
    // Must come after `looksChanged`: a stamp of 7 counts as this event's while `ended` is 7, and
    // would be too old once it is 8.
    ++ended;
}

// Has to run before the node's memory goes, as `endEvent` follows the bare pointers in
// `shutNodes`.
void TouchGuard::forget(const Node& node) {
    std::erase_if(shutNodes, [&node](const Shut& shut) { return shut.node == &node; });
}

void TouchGuard::forgetAll() {
    spots.clear();
    shutNodes.clear();
    layout.reset();
}

bool TouchGuard::looksChanged(Node& node, bool broughtUp, std::uint64_t since,
                              std::vector<Node*>& controls) {
    if (!node.shows()) return false;
    // Coming up passes down to the children, while a change of the node alone does not.
    const bool up = broughtUp || node.cameUpIn >= since;
    const bool itself = up || node.changedIn >= since;
    bool looks = itself;
    // The call stands first in the test so that controls inside a part are gathered even when that
    // part does not count for this node. A new text in a button's label makes the label look
    // changed, and so the button.
    for (const auto& child : node.children()) {
        // A part that takes touches of its own is a control of its own.
        if (looksChanged(*child, up, since, controls) && !child->takesTouches()) looks = true;
    }
    // What hears the whole stage changes only with itself: its parts are the whole screen.
    if (node.takesTouches() ? looks : node.hearsStage() && itself) controls.push_back(&node);
    return looks;
}

// A touch at a point lands on the topmost cover there, and what it covers is beneath. Between the
// edges of the covers that lie within reach, nothing changes, so one point of each cell of their
// grid tells what a touch anywhere in that cell lands on, before and now. A cell counts when any
// of it, its edges included, lies within reach, as a control that comes up does.
void TouchGuard::shutUncovered(const Spot& spot, const Layout& before, const Layout& now,
                               const std::vector<Node*>& nodes) {
    const Point point = spot.point;
    std::vector<double> xs;
    std::vector<double> ys;
    // Indices keep the topmost-first order. Edges from both layouts go into one grid: boxes
    // spanning 0 to 100 and 40 to 140 across give the edges 0, 40, 100 and 140, so three columns.
    const auto near = [&](const Layout& covers) {
        std::vector<std::size_t> found;
        for (std::size_t index = 0; index < covers.size(); ++index) {
            const Rect box = covers[index].box;
            if (distance(box, point) > kReach) continue;
            found.push_back(index);
            xs.insert(xs.end(), {box.x, box.right()});
            ys.insert(ys.end(), {box.y, box.bottom()});
        }
        return found;
    };
    const std::vector<std::size_t> nearBefore = near(before);
    const std::vector<std::size_t> nearNow = near(now);
    const auto same = [&](std::size_t was, std::size_t is) {
        return before[was].node == now[is].node && before[was].box == now[is].box;
    };
    // The same covers in the same order leave the top of each cell as it was, so the grid can be
    // skipped.
    if (nearNow.empty() ||
        std::equal(nearBefore.begin(), nearBefore.end(), nearNow.begin(), nearNow.end(), same)) {
        return;
    }
    for (std::vector<double>* edges : {&xs, &ys}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }

    for (std::size_t column = 0; column + 1 < xs.size(); ++column) {
        for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
            const Rect cell{xs[column], ys[row], xs[column + 1] - xs[column],
                            ys[row + 1] - ys[row]};
            if (distance(cell, point) > kReach) continue;
            const Point middle = cell.centre();
            const auto topmostIn = [middle](const Layout& covers,
                                            const std::vector<std::size_t>& near) {
                return std::find_if(near.begin(), near.end(), [&](std::size_t index) {
                    return covers[index].box.contains(middle);
                });
            };
            const auto top = topmostIn(now, nearNow);
            if (top == nearNow.end()) continue;
            const std::uint64_t uncovered = now[*top].node;
            const auto wasTop = topmostIn(before, nearBefore);
            if (wasTop == nearBefore.end() || before[*wasTop].node == uncovered) continue;
            // It lay beneath what a touch there reached before, which has gone or moved aside.
            if (std::any_of(wasTop, nearBefore.end(), [&](std::size_t index) {
                    return before[index].node == uncovered && before[index].box.contains(middle);
                })) {
                shut(*nodes[*top], spot.number);
            }
        }
    }
}

// The same walk as the hit test's, so that the guard sees what a touch would land on.
std::shared_ptr<const TouchGuard::Layout> TouchGuard::layOut(Node& root,
                                                             std::vector<Node*>& nodes) {
    auto covers = std::make_shared<Layout>();
    root.visitCatchers([&](Node& node, Rect box) {
        // Both lists grow in step, so one index serves for both. The layout holds serials instead
        // of pointers because a press may keep it after some of its nodes have gone.
        covers->push_back({node.serial, box});
        nodes.push_back(&node);
        return false;
    });
    return covers;
}

}  // namespace brivomar
