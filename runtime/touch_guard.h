#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "runtime/time.h"

namespace brivomar {

class Node;

/// Keeps what comes up or changes under a finger from taking the taps that were meant for what was
/// there before, so that a burst of taps, a held press or a double tap never sets off what it
/// brought up.
///
/// A finger covers an area and drifts: a child's second tap lands a few units from the first. So
/// the guard keeps a spot for each finger that is down, and for kWait after it lifts, and shuts
/// each control that comes up or changes with its box within kReach of a spot's point. A touch
/// that lands on a shut control reaches nothing at all. The control opens once no finger has been
/// down within kReach of its box for kWait, and a touch near it meanwhile starts that wait again.
/// Fingers farther off, resting or tapping, leave it alone, and so does a control that only moves.
///
/// A control comes up when it is built, shown, faded in from nothing, scaled up from nothing, shown
/// by its parent's state, or uncovered. It changes when it is enabled, given a handler, put in
/// another state, or when what it shows changes: its text, its icon or the text of one of its
/// parts. A control that answers a question (`Node::answers`) also changes with the question.
class TouchGuard {
public:
    /// A finger's reach, in stage units: the size of the smallest target, about 7 mm on a phone. A
    /// drifting second tap lands 8 to 20 units from the first.
    static constexpr double kReach = 44;
    /// How long no finger may have been down near a shut control before it opens: the longest gap
    /// between the two taps of a double tap. Two taps further apart are meant one at a time.
    static constexpr Millis kWait = 300ms;

    /// How many points near a spot are looked at for what is uncovered there.
    static constexpr std::size_t kProbeCount = 13;
    using ProbePoints = std::array<Point, kProbeCount>;

    /// Counts the events that have ended; a change is stamped with the event it happens in.
    std::uint64_t event() const { return ended; }
    /// Called by the node whenever what a tap on it does may have changed.
    void changed(Node& node);
    /// Called by the node when it comes up with all that it holds.
    void cameUp(Node& node);
    /// Called by a node that has gone, hidden itself, moved or changed places with another, and so
    /// may have uncovered what lay beneath it.
    void rearranged() { hitsMoved = true; }

    /// A finger went down at `point`, over the tree under `root`.
    void fingerDown(int finger, Point point, Node& root, Millis now);
    /// The finger lifted at `point`, or was cancelled.
    void fingerUp(int finger, std::optional<Point> point, Node& root, Millis now);
    /// Whether a touch that began now would reach nothing on `node`.
    bool keepsShut(const Node& node, Millis now) const;
    /// Whether `node` takes a touch that begins now; a shut node that may open again does.
    bool opens(const Node& node, Millis now);
    /// Shuts what has come up or changed near the fingers in the event that ends now.
    void endEvent(Node& root, Millis now);
    /// Drops all that it knows of a node that is being destroyed.
    void forget(const Node& node);

private:
    /// Where a finger is down, or was down less than kWait ago.
    struct Spot {
        Point point;
        /// While it is down.
        std::optional<int> finger;
        Millis lifted{0};
        /// For each of `kProbes` around the point, what a touch there reached when the guard last
        /// looked, topmost first; null for a node that has gone since. So it sees what is
        /// uncovered.
        std::vector<std::vector<const Node*>> underProbes;
    };

    bool fresh(const Spot& spot, Millis now) const;
    bool nearAFinger(const Node& node, Millis now) const;
    /// Answers whether `node`, or a part of it, changed in this event; shuts it if it takes touches
    /// and a finger is near. `broughtUp` says that a node that holds it changed.
    bool shutChanged(Node& node, bool broughtUp, Millis now);
    /// Shuts what has come out from under something that went or moved aside near `spot`.
    void shutUncovered(Spot& spot, Node& root);
    void shut(const Node& node);
    static std::vector<std::vector<const Node*>> probe(Point point, Node& root);
    static void reachAll(const Node& node, ProbePoints inParent, std::bitset<kProbeCount> open,
                         std::vector<std::vector<const Node*>>& probes);
    /// Where a finger must be to be near it: a node that hears the whole stage lies under every
    /// finger.
    static Rect reachedBox(const Node& node);

    std::vector<Spot> spots;
    std::vector<const Node*> shutNodes;
    std::uint64_t ended = 1;
    /// Whether anything changed or came up in this event, and whether what a touch lands on may
    /// have changed.
    bool somethingChanged = false;
    bool hitsMoved = false;
};

}  // namespace brivomar
