#pragma once

#include <cstdint>
#include <memory>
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
/// by its parent's state, or uncovered: when any part of it within kReach of a spot comes out from
/// under something that went, hid or moved aside. It changes when it is enabled, given a handler,
/// put in another state, or when what it shows changes: its text, its icon or the text of one of
/// its parts. A control that answers a question (`Node::answers`) also changes with the question.
///
/// Where a finger lifted after it moved, it counts as having been down there since it went down:
/// what came up, changed or was uncovered near that point meanwhile is shut too.
class TouchGuard {
public:
    /// A finger's reach, in stage units: the size of the smallest target, about 7 mm on a phone. A
    /// drifting second tap lands 8 to 20 units from the first.
    static constexpr double kReach = 44;
    /// How long no finger may have been down near a shut control before it opens: the longest gap
    /// between the two taps of a double tap. Two taps further apart are meant one at a time.
    static constexpr Millis kWait = 300ms;

    /// A new name for a node, never given before, so that a layout taken earlier tells the nodes
    /// apart even once some have gone.
    std::uint64_t nameNode() { return ++named; }
    /// Counts the events that have ended; a change is stamped with the event it happens in.
    std::uint64_t event() const { return ended; }
    /// Called by the node whenever what a tap on it does may have changed.
    void changed(Node& node);
    /// Called by the node when it comes up with all that it holds.
    void cameUp(Node& node);
    /// Called by a node that has gone, hidden itself, moved, changed places with another, or
    /// begun or stopped taking touches, and so may have covered or uncovered what lay beneath it.
    void rearranged() { layoutChanged = true; }

    /// A finger went down at `point`, over the tree under `root`.
    void fingerDown(int finger, Point point, Node& root, Millis now);
    /// The finger lifted at `point`, or was cancelled.
    void fingerUp(int finger, std::optional<Point> point, Node& root, Millis now);
    /// Whether a touch that began now would reach nothing on `node`.
    bool keepsShut(const Node& node, Millis now) const;
    /// Forgets that `node` was shut once no finger holds it shut any more, and answers whether it
    /// takes a touch that begins now.
    bool openForTouch(const Node& node, Millis now);
    /// Shuts what has come up, changed or been uncovered near the fingers in the event that ends
    /// now.
    void endEvent(Node& root, Millis now);
    /// Drops all that it knows of a node that is being destroyed.
    void forget(const Node& node);
    /// Drops every spot and every shut control: what was touched before the app left the screen
    /// holds nothing shut once it is back, however short the time that the stage saw pass.
    void forgetAll();

private:
    /// Where a node that takes touches catches them, on the stage.
    struct Cover {
        /// The node's name from `nameNode`.
        std::uint64_t node = 0;
        Rect box;
    };
    /// Every node that takes touches at a moment, bottom to top, as a touch would find them.
    using Layout = std::vector<Cover>;
    /// Where a finger is down, or was down less than kWait ago.
    struct Spot {
        Point point;
        /// While it is down.
        std::optional<int> finger;
        Millis lifted{0};
        /// While it is down: the event in which it went down, and what lay on the stage then.
        std::uint64_t downIn = 0;
        std::shared_ptr<const Layout> atPress;
    };

    bool fresh(const Spot& spot, Millis now) const;
    bool nearAFinger(const Node& node, Millis now) const;
    /// Answers whether `node` looks changed since the event `since`: whether it, or a part of it,
    /// came up or changed. Adds each control in its tree that does to `controls`. `broughtUp` says
    /// that a node that holds it came up.
    static bool looksChanged(Node& node, bool broughtUp, std::uint64_t since,
                             std::vector<Node*>& controls);
    /// Shuts each control of `now` that has come out within reach of `point` from under something
    /// that covered it in `before`. `nodes` are those of `now`, in its order.
    void shutUncovered(Point point, const Layout& before, const Layout& now,
                       const std::vector<Node*>& nodes);
    void shut(const Node& node);
    /// What lies on the stage now; adds its nodes to `nodes`, in its order.
    static std::shared_ptr<const Layout> layOut(Node& root, std::vector<Node*>& nodes);
    /// Adds what takes touches in `node`'s tree, whose parent's units are `factor` stage units from
    /// `offset`, and which shows only inside `clip`.
    static void addCovers(Node& node, Point offset, double factor, Rect clip, Layout& layout,
                          std::vector<Node*>& nodes);
    /// Where a finger must be to be near it: a node that hears the whole stage lies under every
    /// finger.
    static Rect reachedBox(const Node& node);

    std::vector<Spot> spots;
    std::vector<const Node*> shutNodes;
    /// What lay on the stage at the end of the last event while a spot was fresh; null while none
    /// is.
    std::shared_ptr<const Layout> layout;
    std::uint64_t named = 0;
    std::uint64_t ended = 1;
    /// Whether anything changed or came up in this event, and whether what a touch lands on may
    /// have changed.
    bool somethingChanged = false;
    bool layoutChanged = false;
};

}  // namespace brivomar
