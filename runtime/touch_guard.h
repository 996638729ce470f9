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
/// each control that comes up or changes with its box within kReach of a spot's point, near that
/// spot. A touch is judged by where it lands: it reaches nothing at all when it lands on a control
/// within kReach of a spot near which that control is shut, and it then shuts the control near
/// itself too, so that the wait starts again. A touch farther than kReach from every such spot
/// reaches what it lands on, whatever the size of that control's box, and so does any touch once
/// those spots have gone. So a resting thumb leaves the rest of the glass alone, a second finger
/// far from the first is heard, and a control that only moves is live.
///
/// A control comes up when it is built, shown, faded in from nothing, scaled up from nothing, shown
/// by its parent's state, or uncovered: when any part of it within kReach of a spot comes out from
/// under something that went, hid or moved aside. It changes when it is enabled, given a handler,
/// put in another state, or when what it shows changes: its text, its icon or the text of one of
/// its parts. A control that answers a question (`Node::answers`) also changes with the question.
///
/// Where a finger lifted after it moved, it counts as having been down there since it went down:
/// what came up, changed or was uncovered near that point meanwhile is shut too. A finger that
/// lifts past the stage's edge counts at the nearest point of the stage.
class TouchGuard {
public:
    /// A finger's reach, in stage units: the size of the smallest target, about 7 mm on a phone. A
    /// drifting second tap lands 8 to 20 units from the first.
    static constexpr double kReach = 44;
    /// How long a spot lasts once its finger has lifted: the longest gap between the two taps of a
    /// double tap. Two taps further apart are meant one at a time.
    static constexpr Millis kWait = 300ms;

    /// A new name for a node, never given before, so that a layout taken earlier tells the nodes
    /// apart even once some have gone.
    std::uint64_t nameNode() { return ++named; }
    /// Called by the node whenever what a tap on it does may have changed.
    void changed(Node& node);
    /// Called by the node when it comes up with all that it holds.
    void cameUp(Node& node);
    /// Called by a node that has gone, hidden itself, moved, changed places with another, or
    /// begun or stopped taking touches, and so may have covered or uncovered what lay beneath it.
    void rearranged() { layoutChanged = true; }

    /// A finger went down at `point`, over the tree under `root`. It is the touch in hand until
    /// the next call of this, or of `fingerUp` with a point, which makes the lift the touch in
    /// hand.
    void fingerDown(int finger, Point point, Node& root, Millis now);
    /// The finger lifted at `point`, or was cancelled.
    void fingerUp(int finger, std::optional<Point> point, Node& root, Millis now);
    /// Whether a touch at `point` that began now would reach nothing on `node`.
    bool keepsShut(const Node& node, Point point, Millis now) const;
    /// Answers whether the touch in hand reaches `node`; one that does not starts the node's wait
    /// again.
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
    /// Every node that takes touches at a moment, topmost first, as a touch finds them.
    using Layout = std::vector<Cover>;
    /// Where a finger is down, or was down less than kWait ago.
    struct Spot {
        /// Counted from 1, never given twice.
        std::uint64_t number = 0;
        Point point;
        /// While it is down.
        std::optional<int> finger;
        Millis lifted{0};
        /// While it is down: the event in which it went down, and what lay on the stage then.
        std::uint64_t downIn = 0;
        std::shared_ptr<const Layout> atPress;
    };
    /// A control that a touch near some spots reaches nothing on.
    struct Shut {
        const Node* node = nullptr;
        /// The numbers of those spots.
        std::vector<std::uint64_t> spots;
    };

    bool fresh(const Spot& spot, Millis now) const;
    const Spot* findSpot(std::uint64_t number) const;
    Spot& addSpot(Point point, std::optional<int> finger, Millis lifted);
    /// Shuts each control in `controls` whose box lies within reach of `spot`.
    void shutNear(const std::vector<Node*>& controls, const Spot& spot);
    /// Answers whether `node` looks changed since the event `since`: whether it, or a part of it,
    /// came up or changed. Adds each control in its tree that does to `controls`. `broughtUp` says
    /// that a node that holds it came up.
    static bool looksChanged(Node& node, bool broughtUp, std::uint64_t since,
                             std::vector<Node*>& controls);
    /// Shuts, near `spot`, each control of `now` that has come out within reach of it from under
    /// something that covered it in `before`. `nodes` are those of `now`, in its order.
    void shutUncovered(const Spot& spot, const Layout& before, const Layout& now,
                       const std::vector<Node*>& nodes);
    void shut(const Node& node, std::uint64_t spot);
    /// What lies on the stage now; adds its nodes to `nodes`, in its order.
    static std::shared_ptr<const Layout> layOut(Node& root, std::vector<Node*>& nodes);
    /// Where a finger must be to be near it: a node that hears the whole stage lies under every
    /// finger.
    static Rect reachedBox(const Node& node);

    std::vector<Spot> spots;
    std::vector<Shut> shutNodes;
    /// What lay on the stage when it was last laid out: at the end of each event that may have
    /// changed it, at the first finger down after none was fresh, and as a finger lifts after
    /// moving. Null while no spot is fresh.
    std::shared_ptr<const Layout> layout;
    std::uint64_t named = 0;
    std::uint64_t ended = 1;
    std::uint64_t spotsMade = 0;
    /// Where the touch in hand lands, and its spot; 0 for none.
    Point touchPoint;
    std::uint64_t touching = 0;
    /// Whether anything changed or came up in this event, and whether what a touch lands on may
    /// have changed.
    bool somethingChanged = false;
    bool layoutChanged = false;
};

}  // namespace brivomar
