/*
 * Turns the two leaderboard requests into calls on the score book. Both read their fields through
 * the same helpers, which throw a Refusal at the first bad one, before the score book is asked for
 * anything. A post is answered later, from a callback that the score book runs; a table is
 * answered in the call itself, as form variables.
 */
#include "server/leaderboard.h"

#include <algorithm>
#include <array>

#include "server/request_rules.h"
#include "server/text.h"

namespace brivomar::server {
namespace {

constexpr int kTableRows = 10;
constexpr std::size_t kMaxNicknameLength = 20;
/// The launcher's overall board, then games 1 to 8.
constexpr std::array kGameIds = {265, 240, 256, 218, 244, 202, 220, 268, 211};

std::int64_t readNumber(const Request& request, const std::string& name) {
    const auto number = parseWholeNumber(request.field(name));
    if (!number) throw Refusal(Status::BadRequest, name + " must be a whole number from 0 up");
    return *number;
}

Board readBoard(const Request& request, const std::string& modeField) {
    const std::int64_t game = readNumber(request, "gameid");
    if (std::find(kGameIds.begin(), kGameIds.end(), game) == kGameIds.end()) {
        throw Refusal(Status::BadRequest, "gameid names no known game");
    }
    // The app leaves a mode of 0 out.
    return {game, request.fields.contains(modeField) ? readNumber(request, modeField) : 0};
}

std::string readNickname(const Request& request) {
    std::string nickname = request.field("nickname");
    if (!isAlphanumeric(nickname) || nickname.size() > kMaxNicknameLength) {
        throw Refusal(Status::BadRequest, "nickname must be 1 to 20 letters and digits");
    }
    return nickname;
}

// Days are cut at midnight UTC, not in the player's time zone: at 00:30 UTC, "2" covers the day
// that ended half an hour ago. Without the field no day is given, which asks for the all-time
// table.
std::optional<std::chrono::sys_days> readDay(const Request& request, std::chrono::sys_seconds now) {
    if (!request.fields.contains("datum")) return std::nullopt;
    const auto today = std::chrono::floor<std::chrono::days>(now);
    if (request.field("datum") == "1") return today;
    if (request.field("datum") == "2") return today - std::chrono::days(1);
    throw Refusal(Status::BadRequest, "datum must be 1 (today) or 2 (yesterday)");
}

}  // namespace

Reply submitScore(const Request& request, ScoreBook& scores, std::chrono::sys_seconds now) {
    Post post{.board = readBoard(request, "gameMode"),
              .nickname = readNickname(request),
              .score = readNumber(request, "score"),
              .time = now};
    // The post has been read in full by now, so a bad field throws from the call itself, not from
    // the callback. The callback holds `scores` by reference, so the score book must outlive it.
    return {.later = [&scores, post = std::move(post)](std::function<void(Reply)> reply) {
        scores.record({post}, [reply = std::move(reply)](const std::exception_ptr& failure) {
            reply(replyOrExcuse([&] {
                // Rethrown inside the callable, so that replyOrExcuse meets the failure as an
                // exception.
                if (failure) std::rethrow_exception(failure);
                return Reply{};
            }));
        });
    }};
}

Reply loadTable(const Request& request, ScoreBook& scores, std::chrono::sys_seconds now) {
    const Board board = readBoard(request, "mod");
    const std::vector<ScoreRow> rows = scores.table(board, readDay(request, now), kTableRows);
    FormReply form;
    // With two rows the names run cant, nick0, score0, nick1, score1; an empty table sends cant=0
    // alone.
    form.add("cant", std::to_string(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        form.add("nick", i, rows[i].nickname);
        form.add("score", i, std::to_string(rows[i].score));
    }
    return form.reply();
}

}  // namespace brivomar::server
