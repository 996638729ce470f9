#pragma once

#include <optional>
#include <string_view>

#include "promo/players_variant.h"

namespace brivomar {

/// The board mode of a game's overall total.
inline constexpr int kTotalsMode = 100;

/// How one module's leaderboard differs from the others'.
struct BoardVariant {
    /// The module's number on the server.
    int gameID = 0;

    /// The panel's scale, and its left edge on the stage.
    double scale = 0.85;
    double left = 0;

    bool asksConsent = false;
    /// The field that tells of a failed post; "" for none.
    std::string_view failureField = "tf_info";
    std::string_view failureText = "CONNECTION FAILED";
    /// Whether sending an empty name puts "GUEST" into the field.
    bool refillsEmptyName = false;
    /// A post under this mode also becomes the store's `best`.
    int totalsMode = kTotalsMode;
    bool hasBadge = false;
    bool hasShareButton = false;

    std::string_view rowClip = "Entry";
    bool upperCasesNames = true;
    double rowOverlap = 0;

    /// The third page, on a board that has one.
    std::optional<PlayersVariant> players;
};

namespace boards {
inline constexpr BoardVariant kLauncher{.gameID = 265,
                                        .asksConsent = true,
                                        .failureField = "tf",
                                        .refillsEmptyName = true,
                                        .totalsMode = 1,
                                        .hasShareButton = true,
                                        .rowClip = "EntryMain"};
inline constexpr BoardVariant kYesNo{
    .gameID = 240,
    .refillsEmptyName = true,
    .players = PlayersVariant{.path = "promo/loadScoresIOS.php",
                              .target = PlayersVariant::Target::PictureAndButton}};
inline constexpr BoardVariant kEightMode{
    .gameID = 256, .asksConsent = true, .failureField = "tf", .refillsEmptyName = true};
inline constexpr BoardVariant kBlankLetters{
    .gameID = 218, .left = -5, .failureField = "TF", .hasBadge = true};
inline constexpr BoardVariant kTickWords{
    .gameID = 244,
    .left = -5,
    .players = PlayersVariant{.path = "promo/loadScoresAmazon.php",
                              .linkPrefix = "amzn://apps/android?p="}};
inline constexpr BoardVariant kLevelJudge{
    .gameID = 202,
    .left = -5,
    .refillsEmptyName = true,
    .players = PlayersVariant{.path = "promo/loadScores.php"}};
inline constexpr BoardVariant kLetterMemory{
    .gameID = 220, .left = -5, .failureField = "tf_error", .failureText = "ERROR", .rowOverlap = 1};
inline constexpr BoardVariant kTimeBar{
    .gameID = 268, .left = -5, .asksConsent = true, .refillsEmptyName = true};
inline constexpr BoardVariant kFallingTiles{
    .gameID = 211, .scale = 0.83, .failureField = "", .upperCasesNames = false};
}  // namespace boards

}  // namespace brivomar
