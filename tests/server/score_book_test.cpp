#include <gmock/gmock.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <latch>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "server/bench/scratch_folder.h"
#include "server/database.h"
#include "server/score_book.h"

namespace brivomar::server {
namespace {

using namespace std::chrono;

constexpr int kPlayers = 10;
constexpr int kRoundPoints = 100;
constexpr auto kDay = sys_days(year(2024) / March / 1);

/// One commit's posts to `board`: every player once more, each with a higher score than before.
std::vector<Post> round(Board board, int number) {
    std::vector<Post> posts;
    posts.reserve(kPlayers);
    for (int player = 0; player < kPlayers; ++player) {
        posts.push_back({.board = board,
                         .nickname = "P" + std::to_string(player),
                         .score = number * kRoundPoints + player,
                         .time = kDay + 12h});
    }
    return posts;
}

/// The round that a table or the latest posts show, as both list one round's posts in the same
/// order. Nothing unless they show a single round whole and in order; no rows are round 0.
std::optional<int> roundShown(const std::vector<ScoreRow>& rows) {
    if (rows.empty()) return 0;
    if (rows.size() != kPlayers) return std::nullopt;
    const auto number = static_cast<int>(rows.front().score / kRoundPoints);
    for (int i = 0; i < kPlayers; ++i) {
        const int player = kPlayers - 1 - i;
        const ScoreRow& row = rows[i];
        if (row.nickname != "P" + std::to_string(player) ||
            row.score != number * kRoundPoints + player || row.serial != rows.front().serial - i ||
            row.date != "2024-03-01") {
            return std::nullopt;
        }
    }
    return number;
}

std::size_t openFiles() {
    const std::filesystem::directory_iterator descriptors("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(descriptors), end(descriptors)));
}

TEST(ServerScoreBook, ThreadsReadingAtOnceSeeOnlyWholeCommitsAndOpenNoFile) {
    constexpr std::size_t kReaders = 3;
    // More threads read than there are readers, so that some wait their turn.
    constexpr int kReadingThreads = 8;
    constexpr int kRounds = 150;
    const std::array boards = {Board{.game = 240, .mode = 1}, Board{.game = 240, .mode = 2}};
    const ScratchFolder folder;
    ScoreBook book(folder.path() / "scores.db", kReaders);
    const std::size_t filesOpen = openFiles();

    std::atomic<bool> posting = true;
    std::atomic<int> readsDuringPosts = 0;
    std::latch started(kReadingThreads + 1);
    std::mutex faultsMutex;
    std::vector<std::string> faults;
    std::vector<std::thread> reading;
    reading.reserve(kReadingThreads);
    for (int thread = 0; thread < kReadingThreads; ++thread) {
        reading.emplace_back([&, thread] {
            const auto fault = [&](const std::string& what) {
                const std::lock_guard lock(faultsMutex);
                faults.push_back(what);
            };
            started.count_down();
            // How far each kind of read has come: tables by round, the latest posts by serial.
            std::array<std::int64_t, boards.size() + 1> reached{};
            for (int read = thread; posting; ++read) {
                const std::size_t kind = read % reached.size();
                const bool isLatest = kind == boards.size();
                const std::string name =
                    isLatest ? "the latest posts" : "table " + std::to_string(kind);
                const std::optional<sys_days> day = kind == 0 ? std::nullopt : std::optional(kDay);
                std::vector<ScoreRow> rows;
                try {
                    rows =
                        isLatest ? book.latest(kPlayers) : book.table(boards[kind], day, kPlayers);
                } catch (const std::exception& error) {
                    fault(name + ": " + error.what());
                    continue;
                }
                const std::optional<int> shown = roundShown(rows);
                if (!shown) {
                    fault(name + " not whole");
                    continue;
                }
                if (*shown > 0 && *shown < kRounds) ++readsDuringPosts;
                const std::int64_t progress = isLatest && *shown > 0 ? rows.front().serial : *shown;
                if (progress < reached[kind]) fault(name + " went back");
                reached[kind] = progress;
            }
        });
    }
    started.arrive_and_wait();
    std::vector<std::thread> posters;
    posters.reserve(boards.size());
    for (const Board board : boards) {
        posters.emplace_back([&book, board] {
            for (int number = 1; number <= kRounds; ++number) book.record(round(board, number));
        });
    }
    for (std::thread& poster : posters) poster.join();
    posting = false;
    for (std::thread& reader : reading) reader.join();

    EXPECT_THAT(faults, testing::IsEmpty());
    EXPECT_GT(readsDuringPosts, 0);
    for (const Board board : boards) {
        EXPECT_EQ(roundShown(book.table(board, std::nullopt, kPlayers)), kRounds);
    }
    EXPECT_EQ(openFiles(), filesOpen);
}

// A crowd's posts pile up behind each commit, and the news of each commit goes out beside the next.
TEST(ServerScoreBook, TellsOfEachPostOnlyOnceItIsStoredWhilePostsPileUpBehindCommits) {
    constexpr int kPosters = 16;
    constexpr int kPostsEach = 60;
    const ScratchFolder folder;
    ScoreBook book(folder.path() / "scores.db", kPosters);

    std::mutex faultsMutex;
    std::vector<std::string> faults;
    std::vector<std::thread> posters;
    posters.reserve(kPosters);
    for (int poster = 0; poster < kPosters; ++poster) {
        posters.emplace_back([&, poster] {
            // A board of its own, on which each post is the best so far.
            const Board board{.game = 240, .mode = poster};
            for (int score = 1; score <= kPostsEach; ++score) {
                const Post post{.board = board, .nickname = "P", .score = score, .time = kDay};
                book.record(std::span(&post, 1));
                const std::vector<ScoreRow> best = book.table(board, std::nullopt, 1);
                if (best.empty() || best.front().score != score) {
                    const std::lock_guard lock(faultsMutex);
                    faults.push_back("board " + std::to_string(poster) + ": post " +
                                     std::to_string(score) + " told before it was stored");
                }
            }
        });
    }
    for (std::thread& poster : posters) poster.join();

    EXPECT_THAT(faults, testing::IsEmpty());
    EXPECT_EQ(book.latest(kPosters * kPostsEach + 1).size(), kPosters * kPostsEach);
}

// The server reads tables on each of its loops, and a loop that waited for another's read would
// hold up every connection that it keeps.
TEST(ServerScoreBook, ReadsGoOnWhileAnotherThreadsLongReadIsUnderWay) {
    constexpr int kLongReadRows = 50'000;
    // Far fewer than fit in the long read, and more than may slip in before it begins.
    constexpr int kMinReadsBeside = 5;
    // Between the short reads, so that a lock that they shared with the long read would soon be
    // its.
    constexpr auto kPause = 1ms;
    const ScratchFolder folder;
    const std::filesystem::path file = folder.path() / "scores.db";
    ScoreBook book(file, 2);
    // Made by SQLite itself, as storing them one by one would take long.
    const std::string fill =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kLongReadRows) +
        ") INSERT INTO posts (game, mode, nickname, score, time) SELECT 240, 1, 'P' || i, i, 0 "
        "FROM n";
    { const Database filling(file, fill.c_str()); }

    std::atomic<bool> longReadBegun = false;
    std::atomic<bool> longReadEnded = false;
    std::vector<ScoreRow> longRead;
    std::thread reading([&] {
        longReadBegun = true;
        longRead = book.latest(kLongReadRows);
        longReadEnded = true;
    });
    while (!longReadBegun) std::this_thread::yield();
    int readsBeside = 0;
    while (!longReadEnded) {
        const std::vector<ScoreRow> rows = book.latest(1);
        EXPECT_EQ(rows.size(), 1);
        if (!longReadEnded) ++readsBeside;
        std::this_thread::sleep_for(kPause);
    }
    reading.join();

    EXPECT_EQ(longRead.size(), kLongReadRows);
    EXPECT_GE(readsBeside, kMinReadsBeside);
}

}  // namespace
}  // namespace brivomar::server
