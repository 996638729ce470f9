/*
 * Keeps the display tree: where nodes lie, whether they show, how they are drawn and what a touch
 * lands on. The setters of place and visibility store their value first, then, if it changed, tell
 * the stage's guard what that means for touches and ask for a frame. `draw` walks the children in
 * order and `visitCatchers` in reverse, so the last drawn is the first touched. A node leaves its
 * parent through `detach`, and `remove` hands it to the stage.
 */
#include "runtime/node.h"

#include <algorithm>

#include "runtime/stage.h"

namespace brivomar {
namespace {

/// How far outlines and shadows may reach beyond a node's box.
constexpr double kOverhang = 8;

Rect united(Rect a, Rect b) {
    const double left = std::min(a.x, b.x);
    const double top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left,
            std::max(a.bottom(), b.bottom()) - top};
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

Node::Node(Stage& stage) : home(stage), frame(kStage), serial(home.guard.nameNode()) {}

// The parent does not hold the node yet; `append` sees to that once construction is over. Until
// then the node can climb to its parent but is neither drawn nor touched.
Node::Node(Node& parent, std::string name, Rect box)
    : home(parent.home),
      parent(&parent),
      objectName(std::move(name)),
      frame(box),
      serial(home.guard.nameNode()),
      touchesBefore(home.touchCount) {
    reportComingUp();
}

Node::~Node() {
    stopAnswering();
    // Cleared directly, as `stopAnswering` would erase from `answerers` while this loop runs over
    // it.
    for (Node* answerer : answerers) answerer->question = nullptr;
    home.forget(*this);
}

void Node::append(std::unique_ptr<Node> child) {
    childNodes.push_back(std::move(child));
    redraw();
}

// The node must be in its parent's list. `parent` stays set, so that `bringToFront` and
// `sendToBack` can put the node back there; only `remove` clears it.
std::unique_ptr<Node> Node::detach() {
    auto& siblings = parent->childNodes;
    const auto place = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const auto& each) { return each.get() == this; });
    std::unique_ptr<Node> self = std::move(*place);
    siblings.erase(place);
    reportRearranging();
    redraw();
    return self;
}

void Node::remove() {
    if (parent == nullptr) return;
    home.removed.push_back(detach());
    parent = nullptr;
}

void Node::removeChildren() {
    while (!childNodes.empty()) childNodes.back()->remove();
}

void Node::bringToFront() {
    if (parent != nullptr) parent->append(detach());
}

void Node::sendToBack() {
    if (parent == nullptr) return;
    std::unique_ptr<Node> self = detach();
    parent->childNodes.insert(parent->childNodes.begin(), std::move(self));
}

bool Node::onStage() const {
    // A removed node has no parent and is not the root, so everything beneath it answers false
    // too.
    return parent != nullptr ? parent->onStage() : this == &home.root();
}

Point Node::scaledOrigin() const {
    // Keeps the pivot where it lies unscaled: with origin 100, pivot 20 and scale 0.5 the corner
    // moves to 110, and 110 + 20 * 0.5 is again 120.
    return frame.origin() + scalePivot * (1 - scale);
}

Rect Node::toParent(Rect own) const {
    const Point corner = scaledOrigin() + own.origin() * scale;
    return {corner.x, corner.y, own.width * scale, own.height * scale};
}

Rect Node::boxOnStage() const {
    Rect result = area();
    for (const Node* node = this; node != nullptr; node = node->parent) {
        result = node->toParent(result);
    }
    return result;
}

void Node::setBox(Rect box) {
    if (std::exchange(frame, box) == box) return;
    reportRearranging();
    redraw();
}

void Node::setScale(double factor, Point pivot) {
    // Read before the fields change, to tell whether a new pivot moves anything; at scale 1 none
    // does.
    const Point origin = scaledOrigin();
    const double was = std::exchange(scale, factor);
    scalePivot = pivot;
    // At no size, it shows nothing wherever its pivot lies.
    if (was == factor && (factor <= 0 || scaledOrigin() == origin)) return;
    if (was <= 0 && factor > 0) reportComingUp();
    reportRearranging();
    redraw();
}

void Node::setVisible(bool visible) {
    if (std::exchange(isVisible, visible) == visible) return;
    visible ? reportComingUp() : reportRearranging();
    redraw();
}

void Node::setAlpha(double alpha) {
    const double was = std::exchange(opacity, alpha);
    if (was == alpha) return;
    // Only crossing 0 matters to touches, as `shows` asks for more than 0; from 0.5 to 0.8 there
    // is just a redraw.
    if (was <= 0 && alpha > 0) reportComingUp();
    if (alpha <= 0) reportRearranging();
    redraw();
}

void Node::setStateNumber(int state) {
    if (std::exchange(currentState, state) == state) return;
    // Children tied to no state showed before as well, so only those of the new state come up.
    for (const auto& child : childNodes) {
        if (child->parentState == state) child->reportComingUp();
    }
    // A clip in another state does something else, and may hide what it showed.
    reportChange();
    reportRearranging();
    redraw();
}

bool Node::shows() const {
    const bool inItsState =
        parentState == 0 || (parent != nullptr && parent->currentState == parentState);
    return isVisible && opacity > 0 && scale > 0 && inItsState;
}

void Node::onPress(Action handler) {
    const bool took = takesTouches();
    pressHandler = std::move(handler);
    reportChange();
    // What touches land on has changed: it now covers what lies beneath it, or no longer does.
    if (took != takesTouches()) reportRearranging();
}

void Node::onRelease(Action handler) {
    const bool took = takesTouches();
    releaseHandler = std::move(handler);
    reportChange();
    // Adding a second handler changes what a tap does, but not what the node covers.
    if (took != takesTouches()) reportRearranging();
}

void Node::blockTouches() {
    if (std::exchange(blocking, true)) return;
    reportRearranging();
}

void Node::setEnabled(bool enabled) {
    if (std::exchange(isEnabled, enabled) == enabled) return;
    // Disabling is not reported: the node goes on catching touches, so nothing beneath it is
    // uncovered.
    if (enabled) reportChange();
    redraw();
}

bool Node::held() const {
    return home.holds(*this);
}

void Node::answers(Node& newQuestion) {
    stopAnswering();
    question = &newQuestion;
    question->answerers.push_back(this);
}

void Node::stopAnswering() {
    if (question != nullptr) std::erase(question->answerers, this);
    question = nullptr;
}

void Node::onTyping(std::function<void(char)> character, Action backspace) {
    characterHandler = std::move(character);
    backspaceHandler = std::move(backspace);
}

void Node::redraw() const {
    home.changed = true;
}

void Node::reportChange() {
    home.guard.changed(*this);
}

void Node::reportComingUp() {
    home.guard.cameUp(*this);
}

void Node::reportRearranging() {
    home.guard.rearranged();
}

void Node::contentChanged() {
    reportChange();
    redraw();
}

Timer Node::timer(Millis period, Action action) const {
    return {home.scheduler, period, std::move(action)};
}

Tween Node::tween() const {
    return Tween(home.scheduler);
}

Request Node::request() const {
    return Request(home.network);
}

void Node::after(Millis delay, Action action) {
    std::erase_if(delays, [](const auto& alarm) { return !alarm->isSet(); });
    delays.push_back(std::make_unique<Alarm>(home.scheduler));
    delays.back()->set(home.now() + delay, std::move(action));
}

Rect Node::paintedArea() const {
    Rect result = area().inset(-kOverhang, -kOverhang);
    // Children cannot paint beyond a clip, so the node's own box with its overhang is enough.
    if (clipping) return result;
    for (const auto& child : childNodes) {
        if (child->shows()) result = united(result, child->toParent(child->paintedArea()));
    }
    return result;
}

void Node::draw(Canvas& canvas) const {
    if (!shows()) return;
    canvas.save();
    canvas.transform(scaledOrigin(), scale);
    // A translucent node and its children are drawn as one group and faded together, so that they
    // do not shine through one another.
    if (opacity < 1) canvas.beginGroup(paintedArea());
    paint(canvas);
    // The clip comes after `paint`, so it cuts the children but not the node's own outline.
    if (clipping) {
        canvas.save();
        canvas.clip(area());
    }
    for (const auto& child : childNodes) {
        if (!clipping || child->toParent(child->area()).y < frame.height) child->draw(canvas);
    }
    if (clipping) canvas.restore();
    if (opacity < 1) canvas.endGroup(opacity);
    canvas.restore();
}

void Node::visitCatchers(const CatcherVisit& visit, std::optional<Point> at) {
    visitCatchers({}, 1, kStage, at, visit);
}

bool Node::visitCatchers(Point offset, double factor, Rect clip, std::optional<Point> at,
                         const CatcherVisit& visit) {
    if (!shows()) return false;
    // `offset` and `factor` are the parent's corner and scale on the stage: with 100 and 0.5, a
    // child at 40 lands on 120.
    const Point origin = offset + scaledOrigin() * factor;
    const double factorHere = factor * scale;
    const Rect box = intersection(
        {origin.x, origin.y, frame.width * factorHere, frame.height * factorHere}, clip);
    const bool holds = !at || box.contains(*at);
    if (clipping) {
        // Only a clip may end the walk here; the children of other nodes can lie outside their
        // parent's box and still take the touch.
        if (isEmpty(box) || !holds) return false;
        clip = box;
    }
    // Children lie above their node, so they are asked before it, topmost first; true ends the
    // whole walk.
    for (auto child = childNodes.rbegin(); child != childNodes.rend(); ++child) {
        if ((*child)->visitCatchers(origin, factorHere, clip, at, visit)) return true;
    }
    return holds && takesTouches() && !isEmpty(box) && visit(*this, box);
}

Node* Node::hitTest(Point point) {
    Node* found = nullptr;
    // The visitor stops at the first node it gets, which is the topmost.
    visitCatchers(
        [&found](Node& node, Rect /*box*/) {
            found = &node;
            return true;
        },
        point);
    return found;
}

}  // namespace brivomar
