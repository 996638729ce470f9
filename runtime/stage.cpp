#include "runtime/stage.h"

#include <algorithm>
#include <limits>

namespace brivomar {
namespace {

constexpr Millis kLongestStall = 250ms;

/// Visits the nodes that show, bottom to top.
void visitShowing(Node& node, const std::function<void(Node&)>& visit) {
    if (!node.shows()) return;
    visit(node);
    for (const auto& child : node.children()) visitShowing(*child, visit);
}

}  // namespace

Stage::Stage(const Platform& platform, std::uint64_t seed)
    : platform(platform),
      random(seed),
      mixer(platform.audio),
      stores(platform.storage, platform.system),
      network(platform.http, platform.pictures),
      tree(new Node(*this)) {}

Stage::~Stage() = default;

void Stage::advance(Millis elapsed) {
    endEvent();  // What the app removed while it was being built must not fire either.
    if (const auto wake = nextWake(); wake && elapsed > *wake + kLongestStall) elapsed = *wake;
    const Millis limit = now() + elapsed;
    while (scheduler.runNext(limit)) endEvent();
}

std::optional<Millis> Stage::nextWake() const {
    const std::optional<Millis> due = scheduler.nextDue();
    if (!due) return std::nullopt;
    return *due - now();
}

void Stage::draw(Canvas& canvas) {
    tree->draw(canvas);
    changed = false;
}

const Node* Stage::nodeAt(Point point) const {
    return kStage.contains(point) ? tree->hitTest(point) : nullptr;
}

void Stage::pointerDown(Point point, int finger) {
    endEvent();  // What changed outside an event changed before this touch.
    pointerCancel(finger);
    // A touch while the app is away reaches nothing, and so is nothing to let go of on its return.
    if (!foreground || !kStage.contains(point)) return;
    Node* const target = tree->hitTest(point);
    guard.fingerDown(finger, point, *tree, now());
    const bool swallowed = target != nullptr && !guard.openForTouch(*target, now());
    const bool taken = !swallowed && target != nullptr && target->pressable();
    const Touch touch = touches[finger] = {++touchCount, taken ? target : nullptr, swallowed};
    if (taken) changed = true;
    dispatch(touch, target, taken ? target->pressHandler : nullptr, &Node::stagePressHandler);
}

void Stage::pointerUp(Point point, int finger) {
    const auto found = touches.find(finger);
    if (found == touches.end()) return;
    endEvent();
    const Touch touch = found->second;
    Node* const target = kStage.contains(point) ? tree->hitTest(point) : nullptr;
    guard.fingerUp(finger, point, *tree, now());
    // What came up or changed under the finger while it was down is not what it was pressing.
    const bool taken = target != nullptr && target == touch.held && target->pressable() &&
                       guard.openForTouch(*target, now());
    touches.erase(found);
    if (touch.held != nullptr) changed = true;
    dispatch(touch, target, taken ? target->releaseHandler : nullptr, &Node::stageReleaseHandler);
}

void Stage::pointerCancelAll() {
    while (!touches.empty()) pointerCancel(touches.begin()->first);
}

void Stage::pointerCancel(int finger) {
    const auto ended = touches.extract(finger);
    if (!ended) return;
    guard.fingerUp(finger, std::nullopt, *tree, now());
    if (ended.mapped().held != nullptr) changed = true;
}

// Handlers are called on copies, since a handler may replace itself.
void Stage::dispatch(Touch touch, Node* target, Action handler,
                     Node::StageHandler Node::*stageHandler) {
    // A screen that this touch brings up must hear neither its press nor its release.
    std::vector<Node*> listeners;
    visitShowing(*tree, [&](Node& node) {
        if (node.*stageHandler && node.touchesBefore < touch.number && !touch.swallowed &&
            guard.openForTouch(node, now())) {
            listeners.push_back(&node);
        }
    });
    if (const Action own = std::move(handler)) own();
    for (Node* listener : listeners) {
        const Node::StageHandler hear = listener->*stageHandler;
        if (hear && listener->onStage()) hear(target);
    }
    endEvent();
}

Node* Stage::typingTarget() const {
    Node* target = nullptr;
    visitShowing(*tree, [&target](Node& node) {
        // What covers a field against touches covers it against typing too.
        if (node.blocking && target != nullptr &&
            node.boxOnStage().contains(target->boxOnStage().centre())) {
            target = nullptr;
        }
        if (node.characterHandler) target = &node;
    });
    return target;
}

void Stage::keyDown(Key key) {
    if (key != Key::Backspace) {
        if (keyHandler) keyHandler(key);
    } else if (const Node* target = typingTarget()) {
        const Action erase = target->backspaceHandler;
        erase();
    }
    endEvent();
}

void Stage::type(std::string_view text) {
    for (const char character : text) {
        const Node* target = typingTarget();
        if (target == nullptr) return;
        const auto write = target->characterHandler;
        write(character);
        endEvent();
    }
}

void Stage::setActive(bool active) {
    // Whatever lifts while the app is away, its releases go elsewhere. The time away is more than
    // the stage lets pass, so no finger from before it keeps anything shut once the app is back.
    if (!active) pointerCancelAll();
    if (active && !foreground) guard.forgetAll();
    foreground = active;
    if (activeHandler) activeHandler(active);
    endEvent();
}

void Stage::deliver(const HttpOutcome& outcome) {
    network.deliver(outcome);
    endEvent();
}

bool Stage::holds(const Node& node) const {
    return std::any_of(touches.begin(), touches.end(),
                       [&node](const auto& each) { return each.second.held == &node; });
}

void Stage::forget(const Node& node) {
    for (auto& [finger, touch] : touches) {
        if (touch.held == &node) touch.held = nullptr;
    }
    guard.forget(node);
}

void Stage::endEvent() {
    // Taken out before they die, since a destructor may remove further nodes.
    while (!removed.empty()) std::exchange(removed, {}).clear();
    guard.endEvent(*tree, now());
    network.startQueuedPictures();
}

}  // namespace brivomar
