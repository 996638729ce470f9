#pragma once

#include "tests/support/player.h"

namespace brivomar {

inline constexpr const char* kStorePage =
    "https://store.example.com/store/apps/details?id=com.example.brivomar";

/// A player for lists, whose entries share one name.
class PromoPlayer : public Player {
protected:
    /// The objects of that name that show, bottom to top.
    std::vector<StageObject> all(const std::string& name) {
        std::vector<StageObject> found = listObjects(driver().stage());
        std::erase_if(found, [&name](const auto& each) { return each.node->name() != name; });
        return found;
    }

    void tapEach(const std::string& name) {
        for (const StageObject& each : all(name)) tapAt(each.node->boxOnStage().centre());
    }

    /// The addresses opened since the last call.
    Texts newlyOpened() {
        Texts addresses = opened();
        const auto seenBefore = std::exchange(seen, std::ssize(addresses));
        addresses.erase(addresses.begin(), addresses.begin() + seenBefore);
        return addresses;
    }

    void answerAllWith(std::optional<std::string> body) {
        network().reply = [body = std::move(body)](const HttpRequest&) { return body; };
    }

private:
    std::ptrdiff_t seen = 0;
};

}  // namespace brivomar
