#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "server/database.h"

namespace brivomar::server {

/// Each mode of each game has tables of its own.
struct Board {
    std::int64_t game = 0;
    std::int64_t mode = 0;
};

struct Post {
    Board board;
    std::string nickname;
    std::int64_t score = 0;
    std::chrono::sys_seconds time;
};

struct ScoreRow {
    std::int64_t serial = 0;  ///< The post's number; later posts have higher ones.
    std::string nickname;
    std::int64_t score = 0;
    std::string date;  ///< In UTC, such as "2024-02-29".
};

/// Every score ever posted, in one SQLite file. Safe to use from several threads.
class ScoreBook {
public:
    explicit ScoreBook(const std::filesystem::path& file);

    /// Returns once the posts are on disk. If it throws, none of them is stored.
    void record(std::span<const Post> posts);

    /// Each nickname's best score of one UTC day, or of all time: highest first, the earlier first
    /// among equals. Nicknames that differ only in case are one player.
    std::vector<ScoreRow> table(Board board, std::optional<std::chrono::sys_days> day, int rows);

    /// The last posts to any board, newest first.
    std::vector<ScoreRow> latest(int rows);

private:
    struct Pending {
        std::span<const Post> posts;
        std::promise<void> stored;
    };

    void commitPending();
    void insert(const Post& post);
    std::vector<ScoreRow> read(Statement& query, std::initializer_list<Statement::Value> values);

    std::mutex pendingMutex;
    std::vector<Pending> pending;

    std::mutex writerMutex;
    Database writer;
    Statement insertPost;
    Statement raiseBest;

    // A connection of its own, so that a table never waits for the disk behind a post.
    std::mutex readerMutex;
    Database reader;
    Statement selectTable;
    Statement selectLatest;
};

}  // namespace brivomar::server
