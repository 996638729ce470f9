// Any reply, to the readers and then to every panel that shows one.

#include <array>

#include "app/settings.h"
#include "backends/desktop/renderer.h"
#include "leaderboard/protocol.h"
#include "promo/app_grid.h"
#include "promo/phone_more_button.h"
#include "promo/players_list.h"
#include "runtime/text.h"
#include "tools/driver/canned_http.h"
#include "tools/driver/driver.h"
#include "tools/fuzz/target.h"
#include "tools/random_player/memory_storage.h"

namespace brivomar {
namespace {

constexpr int kMostRows = 20;

void checkReaders(const Variables& reply) {
    const auto rows = reply.rows({"image", "link"}, kMostRows);
    require(rows.size() <= kMostRows);
    // Each row holds one text per name asked for, so row[1] is the link. Text that wellFormed
    // leaves unchanged was well formed already.
    for (const Texts& row : rows) require(row.size() == 2 && wellFormed(row[1]) == row[1]);
    for (const TableRow& row : readTable(reply)) {
        require(wellFormed(row.nick) == row.nick && wellFormed(row.score) == row.score);
    }
}

class Panels {
public:
    void show(std::string_view body) {
        http.requests.clear();
        // Answers every request with the same body, through a view that is good only while the
        // input lives.
        http.reply = [body](const HttpRequest&) { return std::string(body); };
        driver.restart();
        driver.wait(2s);
        driver.tap("btnRes");
        Node& page = driver.stage().root().add<Node>("");
        page.add<AppGrid>(kStage, settings, [] {});
        page.add<PlayersList>(settings, PlayersVariant(), kInk);
        page.add<PhoneMoreButton>(settings, PhoneMoreButton::WhenFailed::Dim);
        driver.settle();

        std::array<std::uint32_t, kWidth * kHeight> pixels{};
        driver.draw({pixels.data(), kWidth, kHeight, kWidth});
        driver.tap("btnPhoneMore");
        // Taking the events out also empties the list, so that they do not count against the next
        // input.
        for (const DeviceEvent& event : std::exchange(driver.device().events, {})) {
            const auto* opened = std::get_if<AddressOpened>(&event);
            // Whatever the reply holds, an address that gets opened must have the market scheme;
            // other events pass.
            require(opened == nullptr || hasScheme(opened->address, "market"));
        }
    }

private:
    static constexpr int kWidth = 48;
    static constexpr int kHeight = 80;

    const Settings settings = makeSettings("");
    MemoryStorage storage;
    CannedHttp http;
    // Last, as it points to the storage and http: they are built before it and destroyed after it.
    Driver driver{{.storage = &storage, .http = &http}};
};

}  // namespace

void fuzz(std::string_view input) {
    const std::optional<Variables> reply = Variables::decode(input);
    if (!reply) return;
    checkReaders(*reply);
    static Panels panels;
    // The panels get the raw text, not the decoded reply, so that it reaches them as the body of
    // an HTTP answer.
    panels.show(input);
}

}  // namespace brivomar
