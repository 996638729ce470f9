#include "runtime/touch_guard.h"

#include <algorithm>
#include <cmath>

#include "runtime/node.h"

namespace brivomar {
namespace {

double distance(Rect box, Point point) {
    const double dx = std::max({box.x - point.x, 0.0, point.x - box.right()});
    const double dy = std::max({box.y - point.y, 0.0, point.y - box.bottom()});
    return std::hypot(dx, dy);
}

Rect intersection(Rect a, Rect b) {
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    return {left, top, std::max(0.0, std::min(a.right(), b.right()) - left),
            std::max(0.0, std::min(a.bottom(), b.bottom()) - top)};
}

bool isEmpty(Rect box) {
    return box.width <= 0 || box.height <= 0;
}

}  // namespace

Rect TouchGuard::reachedBox(const Node& node) {
    return node.hearsStage() && !node.takesTouches() ? kStage : node.boxOnStage();
}

void TouchGuard::changed(Node& node) {
    somethingChanged = true;
    node.changedIn = ended;
    for (Node* answerer : node.answerers) answerer->changedIn = ended;
}

void TouchGuard::cameUp(Node& node) {
    somethingChanged = true;
    node.cameUpIn = ended;
    layoutChanged = true;
}

void TouchGuard::fingerDown(int finger, Point point, Node& root, Millis now) {
    std::erase_if(spots, [this, now](const Spot& spot) { return !fresh(spot, now); });
    if (spots.empty()) {
        std::vector<Node*> nodes;
        layout = layOut(root, nodes);
    }
    spots.push_back({point, finger, 0ms, ended, layout});
}

void TouchGuard::fingerUp(int finger, std::optional<Point> point, Node& root, Millis now) {
    const auto pressed = std::find_if(spots.begin(), spots.end(),
                                      [finger](const Spot& spot) { return spot.finger == finger; });
    if (pressed == spots.end()) return;
    const bool slid = point && *point != pressed->point && kStage.contains(*point);
    pressed->finger.reset();
    pressed->lifted = now;
    const std::uint64_t since = pressed->downIn;
    const std::shared_ptr<const Layout> atPress = std::move(pressed->atPress);
    if (!slid) return;

    // Where a finger lifted after it moved, it was down too, all the while since it went down.
    spots.push_back({*point, {}, now});
    std::vector<Node*> nodes;
    std::shared_ptr<const Layout> current = layOut(root, nodes);
    shutUncovered(*point, *atPress, *current, nodes);
    layout = std::move(current);
    std::vector<Node*> controls;
    looksChanged(root, false, since, controls);
    for (const Node* control : controls) {
        if (distance(reachedBox(*control), *point) <= kReach) shut(*control);
    }
}

bool TouchGuard::fresh(const Spot& spot, Millis now) const {
    return spot.finger || now - spot.lifted < kWait;
}

bool TouchGuard::nearAFinger(const Node& node, Millis now) const {
    const Rect box = reachedBox(node);
    return std::any_of(spots.begin(), spots.end(), [&](const Spot& spot) {
        return fresh(spot, now) && distance(box, spot.point) <= kReach;
    });
}

bool TouchGuard::keepsShut(const Node& node, Millis now) const {
    return std::find(shutNodes.begin(), shutNodes.end(), &node) != shutNodes.end() &&
           nearAFinger(node, now);
}

bool TouchGuard::openForTouch(const Node& node, Millis now) {
    if (keepsShut(node, now)) return false;
    std::erase(shutNodes, &node);
    return true;
}

void TouchGuard::shut(const Node& node) {
    if (std::find(shutNodes.begin(), shutNodes.end(), &node) == shutNodes.end()) {
        shutNodes.push_back(&node);
    }
}

void TouchGuard::endEvent(Node& root, Millis now) {
    std::erase_if(spots, [this, now](const Spot& spot) { return !fresh(spot, now); });
    if (spots.empty()) {
        shutNodes.clear();
        layout.reset();
    } else {
        std::erase_if(shutNodes,
                      [this, now](const Node* node) { return !nearAFinger(*node, now); });
        if (somethingChanged) {
            std::vector<Node*> controls;
            looksChanged(root, false, ended, controls);
            for (const Node* control : controls) {
                if (nearAFinger(*control, now)) shut(*control);
            }
        }
        if (layoutChanged || !layout) {
            std::vector<Node*> nodes;
            std::shared_ptr<const Layout> current = layOut(root, nodes);
            if (layout) {
                for (const Spot& spot : spots) shutUncovered(spot.point, *layout, *current, nodes);
            }
            layout = std::move(current);
        }
    }
    somethingChanged = false;
    layoutChanged = false;
    ++ended;
}

bool TouchGuard::looksChanged(Node& node, bool broughtUp, std::uint64_t since,
                              std::vector<Node*>& controls) {
    if (!node.shows()) return false;
    const bool up = broughtUp || node.cameUpIn >= since;
    const bool itself = up || node.changedIn >= since;
    bool looks = itself;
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
// grid tells what a touch anywhere in that cell lands on, before and now.
void TouchGuard::shutUncovered(Point point, const Layout& before, const Layout& now,
                               const std::vector<Node*>& nodes) {
    const Rect reach{point.x - kReach, point.y - kReach, 2 * kReach, 2 * kReach};
    std::vector<double> xs{reach.x, reach.right()};
    std::vector<double> ys{reach.y, reach.bottom()};
    const auto near = [&](const Layout& covers) {
        std::vector<std::size_t> found;
        for (std::size_t index = 0; index < covers.size(); ++index) {
            const Rect part = intersection(covers[index].box, reach);
            if (isEmpty(part)) continue;
            found.push_back(index);
            xs.insert(xs.end(), {part.x, part.right()});
            ys.insert(ys.end(), {part.y, part.bottom()});
        }
        return found;
    };
    const std::vector<std::size_t> nearBefore = near(before);
    const std::vector<std::size_t> nearNow = near(now);
    const auto same = [&](std::size_t was, std::size_t is) {
        return before[was].node == now[is].node && before[was].box == now[is].box;
    };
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
                return std::find_if(near.rbegin(), near.rend(), [&](std::size_t index) {
                    return covers[index].box.contains(middle);
                });
            };
            const auto top = topmostIn(now, nearNow);
            if (top == nearNow.rend()) continue;
            const std::uint64_t uncovered = now[*top].node;
            const auto wasTop = topmostIn(before, nearBefore);
            if (wasTop == nearBefore.rend() || before[*wasTop].node == uncovered) continue;
            // It lay beneath what a touch there reached before, which has gone or moved aside.
            if (std::any_of(wasTop, nearBefore.rend(), [&](std::size_t index) {
                    return before[index].node == uncovered && before[index].box.contains(middle);
                })) {
                shut(*nodes[*top]);
            }
        }
    }
}

std::shared_ptr<const TouchGuard::Layout> TouchGuard::layOut(Node& root,
                                                             std::vector<Node*>& nodes) {
    auto covers = std::make_shared<Layout>();
    addCovers(root, {}, 1, kStage, *covers, nodes);
    return covers;
}

// As `Node::reachAt` finds them, for the whole stage in one walk of the tree.
void TouchGuard::addCovers(Node& node, Point offset, double factor, Rect clip, Layout& layout,
                           std::vector<Node*>& nodes) {
    if (!node.shows()) return;
    const Point origin = offset + node.scaledOrigin() * factor;
    const double scale = factor * node.scale;
    const Rect box = intersection(
        {origin.x, origin.y, node.frame.width * scale, node.frame.height * scale}, clip);
    if (node.takesTouches() && !isEmpty(box)) {
        layout.push_back({node.serial, box});
        nodes.push_back(&node);
    }
    if (node.clipping) {
        if (isEmpty(box)) return;
        clip = box;
    }
    for (const auto& child : node.childNodes) {
        addCovers(*child, origin, scale, clip, layout, nodes);
    }
}

void TouchGuard::forget(const Node& node) {
    std::erase(shutNodes, &node);
}

void TouchGuard::forgetAll() {
    spots.clear();
    shutNodes.clear();
    layout.reset();
}

}  // namespace brivomar
