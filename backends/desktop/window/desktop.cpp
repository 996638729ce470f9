#include "backends/desktop/window/desktop.h"

#include <algorithm>
#include <random>

namespace brivomar {
namespace {

constexpr int kUntilAnEvent = -1;
/// Opening the sound card delays a sound a little, so it stays open through the gaps of a game.
constexpr Millis kSpeakerOpenInPlay = 10s;
/// Long enough for the card to play out what it has buffered.
constexpr Millis kSpeakerOpenAtRest = 500ms;

/// Ends the main thread's sleep; for any thread to call.
void wake() {
    SDL_Event event{.type = SDL_USEREVENT};
    SDL_PushEvent(&event);
}

std::uint64_t freshSeed() {
    std::random_device device;
    return std::uniform_int_distribution<std::uint64_t>()(device);
}

std::optional<Millis> sooner(std::optional<Millis> a, std::optional<Millis> b) {
    if (a && b) return std::min(*a, *b);
    return a ? a : b;
}

}  // namespace

Desktop::Desktop(const Options& options)
    : storage(options.dataDir),
      speaker(wake),
      http(wake),
      app({font, pictures, speaker, storage, assets, http, system},
          {.seed = freshSeed(), .server = options.server}) {}

void Desktop::run() {
    while (!system.exiting()) {
        if (wantsDraw() && stage.now() >= nextDraw) draw();
        window.showHand(input.wantsHand());

        SDL_Event event{};
        bool arrived = SDL_WaitEventTimeout(&event, sleepMillis()) != 0;
        catchUp();
        for (; arrived && !system.exiting(); arrived = SDL_PollEvent(&event) != 0) handle(event);
        for (const HttpOutcome& outcome : http.takeOutcomes()) stage.deliver(outcome);
    }
}

void Desktop::catchUp() {
    // Whole milliseconds only: the fraction stays for the next time, so the clocks never drift.
    const auto elapsed = std::chrono::floor<Millis>(Clock::now() - reached);
    reached += elapsed;
    stage.advance(elapsed);
}

void Desktop::handle(const SDL_Event& event) {
    catchUp();
    if (event.type == SDL_QUIT) system.exit();
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        exposed = true;
    }
    input.handle(event);
}

bool Desktop::wantsDraw() const {
    return (exposed || stage.needsDraw()) && !window.minimized();
}

void Desktop::draw() {
    window.present([this](const PixelBuffer& buffer) {
        renderer.render(buffer, [this](Canvas& canvas) { stage.draw(canvas); });
    });
    exposed = false;
    nextDraw = frameAfter(stage.now());
}

int Desktop::sleepMillis() {
    std::optional<Millis> sleep = stage.nextWake();
    sleep = sooner(sleep, speaker.rest(sleep ? kSpeakerOpenInPlay : kSpeakerOpenAtRest));
    if (wantsDraw()) sleep = sooner(sleep, nextDraw - stage.now());
    if (!sleep) return kUntilAnEvent;
    const auto left = std::chrono::ceil<Millis>(reached + *sleep - Clock::now());
    return static_cast<int>(std::max(left, 0ms).count());
}

}  // namespace brivomar
