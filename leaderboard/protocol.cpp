/*
 * Turns score posts and table requests into addresses and form fields, and a table reply into rows
 * of text.
 */
#include "leaderboard/protocol.h"

#include "runtime/text.h"

namespace brivomar {
namespace {

constexpr int kMostRows = 500;
constexpr std::size_t kLongestCell = 64;

}  // namespace

std::string ScoreSubmission::address(const std::string& server) {
    return server + "submitAir.php";
}

FormFields ScoreSubmission::fields() const {
    FormFields result{{"nickname", nickname},
                      {"score", std::to_string(score)},
                      {"gameid", std::to_string(gameID)}};
    if (gameMode != 0) result.emplace_back("gameMode", std::to_string(gameMode));
    return result;
}

std::string TableRequest::address(const std::string& server) const {
    FormFields query{{"gameid", std::to_string(gameID)}, {"mod", std::to_string(gameMode)}};
    // All-time tables are asked for by leaving `datum` out. Game 265 in mode 1 for today gives
    // `gameid=265&mod=1&datum=1`.
    if (period != Period::AllTime) {
        query.emplace_back("datum", std::to_string(static_cast<int>(period)));
    }
    return server + "loadAir.php?" + encodeForm(query);
}

TableReply readTable(const Variables& reply) {
    TableReply table;
    // Cells come in the order of the names asked for, so `row[0]` is the nick. The score stays
    // text and is never parsed.
    for (const auto& row : reply.rows({"nick", "score"}, kMostRows)) {
        table.push_back({std::string(firstCharacters(row[0], kLongestCell)),
                         std::string(firstCharacters(row[1], kLongestCell))});
    }
    return table;
}

}  // namespace brivomar
