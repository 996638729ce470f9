#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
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
///
/// Posts are stored by a thread of its own, the writer, so that no other thread waits for the disk:
/// all posts handed to it while it commits share its next commit. Telling of a commit wakes a
/// thread for each post, so when posts wait for the next commit, the writer hands the telling to a
/// thread of its own, the teller, and begins that commit at once; when none waits, the writer tells
/// itself, which spares a lone post a switch of threads. Tables and lists are read through
/// connections of their own, which read side by side and beside a commit, each from the last commit
/// that had ended when its read began.
class ScoreBook {
public:
    /// Called once, on the writer's or the teller's thread, with nothing once the posts are on
    /// disk, or with what kept them off it, and then none of them is stored. It must not throw.
    using Stored = std::function<void(std::exception_ptr failure)>;

    /// Opens `readerCount` connections for reading, so that as many threads read at once without
    /// waiting for each other. Each is ready when this returns: none opens a file later.
    explicit ScoreBook(const std::filesystem::path& file, std::size_t readerCount = 1);
    ScoreBook(const ScoreBook&) = delete;
    ScoreBook& operator=(const ScoreBook&) = delete;
    /// Once every post handed to the writer is stored, or has failed.
    ~ScoreBook();

    /// Hands `posts` to the writer, and returns at once; `stored` is called once they are on disk.
    void record(std::vector<Post> posts, Stored stored);

    /// Returns once the posts are on disk. If it throws, none of them is stored.
    void record(std::span<const Post> posts);

    /// Each nickname's best score of one UTC day, or of all time: highest first, the earlier first
    /// among equals. Nicknames that differ only in case are one player.
    std::vector<ScoreRow> table(Board board, std::optional<std::chrono::sys_days> day, int rows);

    /// The last posts to any board, newest first.
    std::vector<ScoreRow> latest(int rows);

private:
    struct Pending {
        std::vector<Post> posts;
        Stored stored;
    };

    /// Apart in memory from the others, so that claiming one slows no thread that uses the next.
    static constexpr std::size_t kCacheLineBytes = 64;

    /// A connection for reading, with statements of its own.
    struct alignas(kCacheLineBytes) Reader {
        explicit Reader(const std::filesystem::path& file);

        Database connection;
        Statement selectTable;
        Statement selectLatest;
        std::atomic_flag claimed;  ///< While a thread reads with it.
    };

    /// A commit's posts, once it has ended, and what kept them off the disk if anything did.
    struct Outcome {
        std::vector<Pending> batch;
        std::exception_ptr failure;
    };

    /// The writer's thread: commits what is pending, until the book closes and none is.
    void write();
    std::exception_ptr commit(const std::vector<Pending>& batch);
    /// The teller's thread: tells of the commits handed to it, until the book closes and none is.
    void tell();
    static void tellOf(Outcome& outcome);
    void insert(const Post& post);
    std::vector<ScoreRow> read(Statement Reader::*query,
                               std::initializer_list<Statement::Value> values);

    // Only the writer's thread uses these once it runs.
    Database writer;
    Statement insertPost;
    Statement raiseBest;

    std::mutex pendingMutex;
    std::condition_variable arrived;
    std::vector<Pending> pending;
    bool closing = false;

    std::mutex toldMutex;
    std::condition_variable ended;
    std::vector<Outcome> untold;
    bool writerDone = false;

    // Connections of their own, so that a table never waits for the disk behind a post.
    std::deque<Reader> readers;
    std::mutex spareMutex;
    Reader spare;  ///< For a thread that finds every reader claimed.

    // Last, as they use all of the above; the teller first, as the writer hands work to it.
    std::thread telling;
    std::thread writing;
};

}  // namespace brivomar::server
