/*
 * Spells the name as one button per letter in a staggered row, taking the games' accent colours in
 * turn, so `games` must not be empty.
 */
#include "launcher/logo.h"

#include "ui/button.h"

namespace brivomar {
namespace {

constexpr std::string_view kName = "BRIVOMAR";

}  // namespace

Logo::Logo(Node& parent, const std::vector<GameModule>& games) : Node(parent, "", kBox) {
    for (std::size_t index = 0; index < kName.size(); ++index) {
        const ButtonStyle look{
            .face = games[index % games.size()].cover.accent, .textSize = 33, .radius = 11};
        tiles.push_back(&add<Button>("", placeOf(static_cast<int>(index)), look,
                                     std::string(kName.substr(index, 1))));
    }
}

Rect Logo::placeOf(int index) {
    // Letter 7 starts at 378 and ends at 426, the width of `kBox`; odd letters sit 5 lower.
    return {index * 54, index % 2 * 5, 48, 58};
}

}  // namespace brivomar
