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

std::vector<Node*> Stage::reachAt(Point point) const {
    std::vector<Node*> reach;
    if (!kStage.contains(point)) return reach;
    tree->reachAt(point, reach, std::numeric_limits<std::size_t>::max());
    return reach;
}

void Stage::pointerDown(Point point, int finger) {
    endEvent();  // What changed outside an event changed before this touch.
    pointerCancel(finger);
    if (!kStage.contains(point)) return;
    std::vector<Node*> reach = reachAt(point);
    Node* const target = reach.empty() ? nullptr : reach.front();
    rested = lastRest();
    const bool swallowed = target != nullptr && !opens(*target);
    const bool taken = !swallowed && target != nullptr && target->pressable();
    const Touch touch = touches[finger] = {++touchCount, taken ? target : nullptr, swallowed};
    spots.push_back({point, finger, 0ms, {reach.begin(), reach.end()}});
    if (taken) changed = true;
    dispatch(touch, target, taken ? target->pressHandler : nullptr, &Node::stagePressHandler);
}

void Stage::pointerUp(Point point, int finger) {
    const auto found = touches.find(finger);
    if (found == touches.end()) return;
    endEvent();
    const Touch touch = found->second;
    std::vector<Node*> reach = reachAt(point);
    Node* const target = reach.empty() ? nullptr : reach.front();
    // What came up under the finger while it was down is not what it was pressing.
    const bool taken =
        target != nullptr && target == touch.held && target->pressable() && !target->shut;
    const bool moved = std::none_of(spots.begin(), spots.end(), [&](const Spot& spot) {
        return spot.finger == finger && spot.point == point;
    });
    pointerCancel(finger);
    if (moved && kStage.contains(point)) {
        spots.push_back({point, {}, now(), {reach.begin(), reach.end()}});
    }
    dispatch(touch, target, taken ? target->releaseHandler : nullptr, &Node::stageReleaseHandler);
}

void Stage::pointerCancel(int finger) {
    const auto ended = touches.extract(finger);
    if (!ended) return;
    lifted = now();
    for (Spot& spot : spots) {
        if (spot.finger != finger) continue;
        spot.finger.reset();
        spot.lifted = now();
    }
    if (ended.mapped().held != nullptr) changed = true;
}

std::optional<Millis> Stage::lastRest() const {
    if (touches.empty() && lifted && now() - *lifted >= kRest) return *lifted + kRest;
    return rested;
}

bool Stage::keepsShut(const Node& node) const {
    if (!node.shut) return false;
    const auto [in, at, spot] = *node.shut;
    // One that has since come up anew away from the fingers, or moved away from where it came up,
    // is not what a finger there was after.
    const bool renewed = node.lastRenewal() > in;
    const bool movedOff = spot && !node.boxOnStage().contains(*spot);
    const std::optional<Millis> rest = lastRest();
    return !renewed && !movedOff && !(rest && *rest > at);
}

bool Stage::opens(Node& node) {
    if (keepsShut(node)) return false;
    node.shut.reset();
    return true;
}

// Handlers are called on copies, since a handler may replace itself.
void Stage::dispatch(Touch touch, Node* target, Action handler,
                     Node::StageHandler Node::*stageHandler) {
    // A screen that this touch brings up must hear neither its press nor its release.
    std::vector<Node*> listeners;
    visitShowing(*tree, [&](Node& node) {
        if (node.*stageHandler && node.touchesBefore < touch.number && !touch.swallowed &&
            opens(node)) {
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
    // Its place stays, so that what it covered is seen to be uncovered.
    for (Spot& spot : spots) {
        std::replace(spot.reach.begin(), spot.reach.end(), &node,
                     static_cast<const Node*>(nullptr));
    }
}

void Stage::review() {
    std::erase_if(
        spots, [this](const Spot& spot) { return !spot.finger && now() - spot.lifted >= kRest; });
    if (!std::exchange(reshaped, false) || spots.empty()) return;
    for (Spot& spot : spots) {
        std::vector<Node*> reach = reachAt(spot.point);
        if (!reach.empty()) {
            Node& top = *reach.front();
            // It lay beneath what a touch there reached before, which has gone or moved aside.
            const bool uncovered =
                !spot.reach.empty() && spot.reach.front() != &top &&
                std::find(spot.reach.begin(), spot.reach.end(), &top) != spot.reach.end();
            if (top.lastRenewal() == events || uncovered) top.shut = {events, now(), spot.point};
        }
        spot.reach.assign(reach.begin(), reach.end());
    }
    // What hears the whole stage lies under every spot.
    visitShowing(*tree, [this](Node& node) {
        if (node.hearsStage() && node.lastRenewal() == events) {
            node.shut = {events, now(), std::nullopt};
        }
    });
}

void Stage::endEvent() {
    // Taken out before they die, since a destructor may remove further nodes.
    while (!removed.empty()) std::exchange(removed, {}).clear();
    review();
    ++events;
    network.startQueuedPictures();
}

}  // namespace brivomar
