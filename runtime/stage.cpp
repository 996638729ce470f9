#include "runtime/stage.h"

#include <algorithm>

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
    pointerCancel(finger);
    if (!kStage.contains(point)) return;
    Node* const target = tree->hitTest(point);
    const bool taken = target != nullptr && target->pressable();
    if (taken) {
        heldByFinger[finger] = target;
        changed = true;
    }
    touch(target, taken ? target->pressHandler : nullptr, &Node::stagePressHandler);
}

void Stage::pointerUp(Point point, int finger) {
    Node* const target = kStage.contains(point) ? tree->hitTest(point) : nullptr;
    const auto held = heldByFinger.find(finger);
    const bool taken = held != heldByFinger.end() && held->second == target && target->pressable();
    pointerCancel(finger);
    touch(target, taken ? target->releaseHandler : nullptr, &Node::stageReleaseHandler);
}

void Stage::pointerCancel(int finger) {
    if (heldByFinger.erase(finger) > 0) changed = true;
}

// Handlers are called on copies, since a handler may replace itself.
void Stage::touch(Node* target, Action handler, Node::StageHandler Node::*stageHandler) {
    // The listeners are chosen first: a screen that this touch brings up must not hear it.
    std::vector<Node*> listeners;
    visitShowing(*tree, [&](Node& node) {
        if (node.*stageHandler) listeners.push_back(&node);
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
    if (activeHandler) activeHandler(active);
    endEvent();
}

void Stage::deliver(const HttpOutcome& outcome) {
    network.deliver(outcome);
    endEvent();
}

bool Stage::holds(const Node& node) const {
    return std::any_of(heldByFinger.begin(), heldByFinger.end(),
                       [&node](const auto& held) { return held.second == &node; });
}

void Stage::forget(const Node& node) {
    std::erase_if(heldByFinger, [&node](const auto& held) { return held.second == &node; });
}

}  // namespace brivomar
