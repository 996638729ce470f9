// Any text, as every one of the stores. A game is then opened on them and played a little.

#include <array>

#include "backends/desktop/renderer.h"
#include "runtime/text.h"
#include "tools/fuzz/target.h"
#include "tools/random_player/memory_storage.h"
#include "tools/random_player/speller.h"

namespace brivomar {
namespace {

class AnyStorage : public MemoryStorage {
public:
    std::optional<std::string> read(const std::string& name) override {
        return MemoryStorage::read(name).value_or(unwritten);
    }

    /// What every store holds until it is written.
    std::string unwritten;
};

class Game {
public:
    void play(std::string_view stored) {
        Random random(std::hash<std::string_view>()(stored));
        storage.contents.clear();
        storage.unwritten = stored;
        driver.restart();
        driver.wait(2s);
        driver.tap(numbered("g", 1 + random.below(kGames)));
        for (int step = 0; step < kSteps; ++step) touch(random);
        driver.device() = DeviceLog();
    }

private:
    static constexpr int kGames = 8;
    static constexpr int kSteps = 12;
    static constexpr int kWidth = 24;
    static constexpr int kHeight = 40;

    void touch(Random& random) {
        driver.wait(800ms);
        std::array<std::uint32_t, kWidth * kHeight> pixels{};
        if (random.below(4) == 0) driver.draw({pixels.data(), kWidth, kHeight, kWidth});
        const View view(driver);
        if (view.controls.empty()) return;
        speller.watch(view);
        const StageObject* control = random.coin() ? speller.bestMove(view) : nullptr;
        if (control == nullptr) control = &random.pick(view.controls);
        const Point centre = control->node->boxOnStage().centre();
        driver.stage().pointerDown(centre);
        driver.stage().pointerUp(centre);
    }

    AnyStorage storage;
    Driver driver{{.storage = &storage}};
    Speller speller;
};

void checkReader(std::string_view stored) {
    MemoryStorage storage;
    storage.contents["store"] = stored;
    DeviceLog log;
    const StoreLayout layout{"store", {{FirstRun::Empty, {{"score", 0}, {"nick", "GUEST"}}}}};
    GameStore before(storage, log, layout);
    before.open();
    before.save("added", before.number("score") + 1);

    // Whatever was read is written so that it reads the same.
    log.traces.clear();
    GameStore after(storage, log, layout);
    after.open();
    require(log.traces.empty() && after.number("added") == before.number("added"));
    require(after.text("nick") == before.text("nick"));
    require(after.numbers("progress1") == before.numbers("progress1"));
}

}  // namespace

void fuzz(std::string_view input) {
    checkReader(input);
    if (!input.starts_with('{') || input.find('}') == std::string_view::npos) return;
    static Game game;
    game.play(input);
}

}  // namespace brivomar
