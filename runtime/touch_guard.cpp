#include "runtime/touch_guard.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>

#include "runtime/node.h"

namespace brivomar {
namespace {

/// The points around a spot at which the guard looks for what is uncovered: its own, and a grid
/// half a reach apart within a reach of it, so that no target of the smallest size slips between.
constexpr TouchGuard::ProbePoints kProbes{{{0, 0},
                                           {-22, 0},
                                           {22, 0},
                                           {0, -22},
                                           {0, 22},
                                           {-22, -22},
                                           {22, -22},
                                           {-22, 22},
                                           {22, 22},
                                           {-44, 0},
                                           {44, 0},
                                           {0, -44},
                                           {0, 44}}};

double distance(Rect box, Point point) {
    const double dx = std::max({box.x - point.x, 0.0, point.x - box.right()});
    const double dy = std::max({box.y - point.y, 0.0, point.y - box.bottom()});
    return std::hypot(dx, dy);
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
    hitsMoved = true;
}

void TouchGuard::fingerDown(int finger, Point point, Node& root, Millis now) {
    std::erase_if(spots, [this, now](const Spot& spot) { return !fresh(spot, now); });
    spots.push_back({point, finger, 0ms, probe(point, root)});
}

void TouchGuard::fingerUp(int finger, std::optional<Point> point, Node& root, Millis now) {
    bool moved = point.has_value();
    for (Spot& spot : spots) {
        if (spot.finger != finger) continue;
        moved = moved && spot.point != *point;
        spot.finger.reset();
        spot.lifted = now;
    }
    // Where a finger lifted after it moved, it was down too.
    if (moved && kStage.contains(*point)) spots.push_back({*point, {}, now, probe(*point, root)});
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

bool TouchGuard::opens(const Node& node, Millis now) {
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
    } else {
        std::erase_if(shutNodes,
                      [this, now](const Node* node) { return !nearAFinger(*node, now); });
        if (somethingChanged) shutChanged(root, false, now);
        if (hitsMoved) {
            for (Spot& spot : spots) shutUncovered(spot, root);
        }
    }
    somethingChanged = false;
    hitsMoved = false;
    ++ended;
}

bool TouchGuard::shutChanged(Node& node, bool broughtUp, Millis now) {
    if (!node.shows()) return false;
    const bool up = broughtUp || node.cameUpIn == ended;
    const bool itself = up || node.changedIn == ended;
    bool looks = itself;
    for (const auto& child : node.children()) {
        // A part that takes touches of its own is a control of its own.
        if (shutChanged(*child, up, now) && !child->takesTouches()) looks = true;
    }
    // What hears the whole stage changes only with itself: its parts are the whole screen.
    const bool counts = node.takesTouches() ? looks : node.hearsStage() && itself;
    if (counts && nearAFinger(node, now)) shut(node);
    return looks;
}

void TouchGuard::shutUncovered(Spot& spot, Node& root) {
    std::vector<std::vector<const Node*>> now = probe(spot.point, root);
    for (std::size_t index = 0; index < now.size(); ++index) {
        const std::vector<const Node*>& was = spot.underProbes[index];
        if (now[index].empty() || was.empty() || was.front() == now[index].front()) continue;
        // It lay beneath what a touch there reached before, which has gone or moved aside.
        if (std::find(was.begin(), was.end(), now[index].front()) != was.end()) {
            shut(*now[index].front());
        }
    }
    spot.underProbes = std::move(now);
}

std::vector<std::vector<const Node*>> TouchGuard::probe(Point point, Node& root) {
    std::vector<std::vector<const Node*>> probes(kProbes.size());
    ProbePoints points{};
    std::bitset<kProbeCount> onStage;
    for (std::size_t index = 0; index < kProbes.size(); ++index) {
        points[index] = point + kProbes[index];
        onStage[index] = kStage.contains(points[index]);
    }
    reachAll(root, points, onStage, probes);
    return probes;
}

// As `Node::reachAt`, for all the probes in one walk of the tree.
void TouchGuard::reachAll(const Node& node, ProbePoints inParent, std::bitset<kProbeCount> open,
                          std::vector<std::vector<const Node*>>& probes) {
    if (!node.shows()) return;
    std::bitset<kProbeCount> inside;
    for (std::size_t index = 0; index < kProbes.size(); ++index) {
        if (!open[index]) continue;
        inParent[index] = (inParent[index] - node.scaledOrigin()) * (1 / node.scale);
        inside[index] = node.area().contains(inParent[index]);
    }
    const std::bitset<kProbeCount> below = node.clipping ? open & inside : open;
    if (below.any()) {
        for (auto child = node.childNodes.rbegin(); child != node.childNodes.rend(); ++child) {
            reachAll(**child, inParent, below, probes);
        }
    }
    if (!node.takesTouches()) return;
    for (std::size_t index = 0; index < kProbes.size(); ++index) {
        if (open[index] && inside[index]) probes[index].push_back(&node);
    }
}

void TouchGuard::forget(const Node& node) {
    std::erase(shutNodes, &node);
    // Its place stays, so that what it covered is seen to be uncovered.
    for (Spot& spot : spots) {
        for (std::vector<const Node*>& reach : spot.underProbes) {
            std::replace(reach.begin(), reach.end(), &node, static_cast<const Node*>(nullptr));
        }
    }
}

}  // namespace brivomar
