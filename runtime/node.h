#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "runtime/network.h"
#include "runtime/timer.h"
#include "runtime/tween.h"

namespace brivomar {

class Stage;

/// The states of a clip: an enumeration whose values count from 1.
template <class T>
concept ClipState = std::is_enum_v<T>;

/// An object of the display tree. It owns its children, which are drawn above it in the order
/// added and are placed from its top left corner. As it stands it is an invisible container.
///
/// A removed node stays in memory until the current event is over and is then destroyed with its
/// timers, tweens and requests. So a handler may remove its own node, and nothing fires later.
class Node {
public:
    /// An unnamed node does not appear in object paths.
    Node(Node& parent, std::string name, Rect box = kStage);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    /// Builds a child on top of the others, from this node and `arguments`.
    template <class Child, class... Arguments>
    Child& add(Arguments&&... arguments) {
        return adopt(std::make_unique<Child>(*this, std::forward<Arguments>(arguments)...));
    }
    /// Takes over a node that was built with this one as its parent.
    template <class Child>
    Child& adopt(std::unique_ptr<Child> child) {
        Child& adopted = *child;
        append(std::move(child));
        return adopted;
    }
    void remove();
    void removeChildren();
    void bringToFront();
    void sendToBack();

    Stage& stage() const { return home; }
    const std::string& name() const { return objectName; }
    void setName(std::string name) { objectName = std::move(name); }
    /// Null for the root, and once it is removed.
    const Node* parentNode() const { return parent; }
    const std::vector<std::unique_ptr<Node>>& children() const { return childNodes; }

    /// The unscaled box, in the parent's units.
    Rect box() const { return frame; }
    /// The same box in the node's own units.
    Rect area() const { return {0, 0, frame.width, frame.height}; }
    Rect boxOnStage() const;
    void setBox(Rect box);
    void moveTo(Point origin) { setBox({origin.x, origin.y, frame.width, frame.height}); }
    void moveBy(double dx, double dy) { setBox(frame.moved(dx, dy)); }
    /// Scales the node and its children; `pivot`, in its own units, stays where it is.
    void setScale(double factor, Point pivot = {});
    /// Keeps the children's pictures and touches inside this node's box.
    void clipChildren() { clipping = true; }
    bool clipsChildren() const { return clipping; }

    bool visible() const { return isVisible; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    double alpha() const { return opacity; }
    void setAlpha(double alpha);
    /// Whether it is drawn when its parent is. A node that is not takes no touches either.
    bool shows() const;

    void setState(ClipState auto state) { setStateNumber(static_cast<int>(state)); }
    bool inState(ClipState auto state) const { return currentState == static_cast<int>(state); }
    /// From 1; 0 for a node without states.
    int stateNumber() const { return currentState; }
    /// Lets this node show only while its parent is in `state`.
    void onlyIn(ClipState auto state) { parentState = static_cast<int>(state); }
    /// What it reads, for a node that shows text.
    virtual std::optional<std::string> shownText() const { return std::nullopt; }

    /// A touch goes to the topmost node under it that has a handler or blocks touches.
    void onPress(Action handler);
    /// A release counts only on the node that took the press.
    void onRelease(Action handler);
    /// Keeps touches inside its box from whatever lies beneath.
    void blockTouches();
    bool blocksTouches() const { return blocking; }
    /// A disabled node still catches the touches on it, and ignores them.
    void setEnabled(bool enabled);
    bool pressable() const { return isEnabled && (pressHandler || releaseHandler); }
    /// Whether a finger is down on it.
    bool held() const;
    /// Whether a mouse pointer turns into a hand over it.
    virtual bool wantsHand() const { return pressable(); }

    /// Hears every touch on the stage, with the node that it landed on (null for none). A node
    /// hears nothing of a touch that began before it was built.
    using StageHandler = std::function<void(const Node* target)>;
    void onStagePress(StageHandler handler) { stagePressHandler = std::move(handler); }
    void onStageRelease(StageHandler handler) { stageReleaseHandler = std::move(handler); }

    /// Names the text that this control answers, as YES answers the word that it judges: a new
    /// question changes what a tap on it does.
    void answers(Node& question);

    /// Takes the hardware keyboard while this is the topmost showing node that wants it.
    void onTyping(std::function<void(char)> character, Action backspace);

protected:
    /// Draws the node itself, in its own units, beneath its children.
    virtual void paint(Canvas& /*canvas*/) const {}
    /// Asks for a new frame. Every setter here does; call it when anything else `paint` reads
    /// changes.
    void redraw() const;

    /// A stopped timer, an idle tween, an empty request slot: each to be kept as a member.
    Timer timer(Millis period, Action action) const;
    Tween tween() const;
    Request request() const;
    /// Runs `action` once, `delay` from now, unless the node is gone by then.
    void after(Millis delay, Action action);
    /// Says that what the node shows has changed in another way than through a setter here: another
    /// text, icon or list. A control whose face changes does something else, so this tells the
    /// stage's `TouchGuard` too.
    void contentChanged();

private:
    friend class Stage;
    friend class TouchGuard;

    explicit Node(Stage& stage);

    void append(std::unique_ptr<Node> child);
    std::unique_ptr<Node> detach();
    bool onStage() const;
    void setStateNumber(int state);
    Point scaledOrigin() const;
    Rect toParent(Rect own) const;
    Rect paintedArea() const;
    void draw(Canvas& canvas) const;
    /// Where a touch may land in the tree under the root, for the hit test and the stage's guard
    /// alike: each node that takes touches, with its box on the stage cut to the clips of the
    /// nodes that hold it, topmost first, as long as `visit` answers false. A touch at a point
    /// lands on the first whose box holds it. Given `at`, it visits only those.
    using CatcherVisit = std::function<bool(Node& node, Rect box)>;
    void visitCatchers(const CatcherVisit& visit, std::optional<Point> at = std::nullopt);
    bool visitCatchers(Point offset, double factor, Rect clip, std::optional<Point> at,
                       const CatcherVisit& visit);
    /// The node that a touch at a point of the stage lands on, under the root; null for none.
    Node* hitTest(Point point);
    bool takesTouches() const { return blocking || pressHandler || releaseHandler; }
    bool hearsStage() const { return stagePressHandler || stageReleaseHandler; }
    /// Tell the stage's guard that what a tap on it does may have changed, that it has come up with
    /// all it holds, and that it may have moved off what it covered.
    void reportChange();
    void reportComingUp();
    void reportRearranging();
    void stopAnswering();

    Stage& home;
    Node* parent = nullptr;
    std::string objectName;
    std::vector<std::unique_ptr<Node>> childNodes;

    Rect frame;
    double scale = 1;
    Point scalePivot;
    double opacity = 1;
    bool isVisible = true;
    bool clipping = false;
    int currentState = 0;
    int parentState = 0;

    /// What its stage's guard calls it.
    std::uint64_t serial;
    /// How many touches had begun when the node was built.
    std::uint64_t touchesBefore = 0;
    /// The stage's events in which what a tap on it does last changed, and in which it last came
    /// up, as its guard counts them.
    std::uint64_t changedIn = 0;
    std::uint64_t cameUpIn = 0;
    /// The text that it answers, and the controls that answer it.
    Node* question = nullptr;
    std::vector<Node*> answerers;
    bool isEnabled = true;
    bool blocking = false;
    Action pressHandler;
    Action releaseHandler;
    StageHandler stagePressHandler;
    StageHandler stageReleaseHandler;
    std::function<void(char)> characterHandler;
    Action backspaceHandler;
    std::vector<std::unique_ptr<Alarm>> delays;
};

}  // namespace brivomar
