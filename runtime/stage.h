#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "runtime/node.h"
#include "runtime/random.h"
#include "runtime/sound.h"
#include "runtime/store.h"

namespace brivomar {

enum class Key { Back, Menu, Search, Backspace };

/// The root of the running app. A backend feeds it time and input, one event at a time, and draws
/// it; the display tree reaches the shared services through it.
class Stage {
public:
    Stage(const Platform& platform, std::uint64_t seed);
    ~Stage();

    // What a backend calls.

    /// Lets time pass and runs what falls due, in order. When the backend comes back more than
    /// 250 ms later than `nextWake` asked, the time that it overslept is dropped.
    void advance(Millis elapsed);
    /// How long the backend may sleep; nothing when only input can change anything.
    std::optional<Millis> nextWake() const;
    bool needsDraw() const { return changed; }
    /// Draws the whole stage, every unit of it opaque.
    void draw(Canvas& canvas);

    /// How long no finger must have been down before a node that came up under one takes touches.
    ///
    /// A node that comes up, or changes what it does, where a finger is down or was down less than
    /// this long ago was not what that finger was tapping at: it takes no touch until no finger has
    /// been down for this long, and a touch that lands on it until then reaches nothing at all. So
    /// a burst of taps, a held press or a double tap never sets off what it brought up. A node that
    /// comes up anywhere else, or that only moves, is live at once. Coming up includes being
    /// uncovered, as by a panel that closes.
    static constexpr Millis kRest = 400ms;

    /// `finger` tells touches apart that are down at the same time.
    void pointerDown(Point point, int finger = 0);
    void pointerUp(Point point, int finger = 0);
    /// The touch ended without a release.
    void pointerCancel(int finger = 0);
    /// The node that a touch there would land on; null for none.
    const Node* nodeAt(Point point) const;
    /// Whether a touch that began now would reach nothing on `node`, which came up under a finger
    /// (see `kRest`).
    bool keepsShut(const Node& node) const;

    void keyDown(Key key);
    /// Text from a hardware keyboard.
    void type(std::string_view text);
    /// The app goes to the background, or comes back.
    void setActive(bool active);
    void deliver(const HttpOutcome& outcome);

    // What the app uses.

    Node& root() const { return *tree; }
    /// The time since the app started.
    Millis now() const { return scheduler.now(); }
    bool inForeground() const { return foreground; }
    void onKeyDown(std::function<void(Key)> handler) { keyHandler = std::move(handler); }
    void onActiveChange(std::function<void(bool)> handler) { activeHandler = std::move(handler); }

    const Platform platform;
    Random random;
    Mixer mixer;
    Stores stores;

private:
    friend class Node;

    /// A finger that is down.
    struct Touch {
        /// Counted from 1.
        std::uint64_t number = 0;
        /// The node that took the press; null for none.
        Node* held = nullptr;
        /// It landed on a node that was shut, and reaches nothing.
        bool swallowed = false;
    };

    /// Where a finger is down, or was down less than `kRest` ago.
    struct Spot {
        Point point;
        /// While it is down.
        std::optional<int> finger;
        Millis lifted{0};
        /// What a touch there reached when the stage last looked, topmost first; null for a node
        /// that has gone since.
        std::vector<const Node*> reach;
    };

    void dispatch(Touch touch, Node* target, Action handler,
                  Node::StageHandler Node::*stageHandler);
    std::vector<Node*> reachAt(Point point) const;
    /// When the fingers last finished a rest of `kRest`.
    std::optional<Millis> lastRest() const;
    /// Whether a node takes a touch that begins now, which opens it if it was shut.
    bool opens(Node& node);
    /// Shuts what has come up where the fingers are or have just been, and forgets old spots.
    void review();
    Node* typingTarget() const;
    bool holds(const Node& node) const;
    void forget(const Node& node);
    void endEvent();

    Scheduler scheduler;
    Network network;
    std::function<void(Key)> keyHandler;
    std::function<void(bool)> activeHandler;
    std::map<int, Touch> touches;
    std::uint64_t touchCount = 0;
    std::optional<Millis> lifted;
    /// When the fingers last finished a rest of `kRest`, as the latest press found.
    std::optional<Millis> rested;
    std::vector<Spot> spots;
    /// How many events have ended.
    std::uint64_t events = 0;
    /// Whether anything that touches depend on may have changed in the current event.
    bool reshaped = false;
    bool changed = true;
    bool foreground = true;
    std::vector<std::unique_ptr<Node>> removed;
    std::unique_ptr<Node> tree;
};

}  // namespace brivomar
