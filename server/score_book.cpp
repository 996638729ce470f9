#include "server/score_book.h"

#include <future>
#include <limits>
#include <thread>

namespace brivomar::server {
namespace {

/// Stands in the `day` column for the all-time table.
constexpr std::int64_t kAllTime = std::numeric_limits<std::int64_t>::min();

// `bests` is kept up to date post by post, so that a table is the first few entries of an index
// however many posts there are.
constexpr const char* kSetUp = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = FULL;
    CREATE TABLE IF NOT EXISTS posts (
        serial INTEGER PRIMARY KEY,
        game INTEGER NOT NULL,
        mode INTEGER NOT NULL,
        nickname TEXT NOT NULL,
        score INTEGER NOT NULL,
        time INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS bests (
        game INTEGER NOT NULL,
        mode INTEGER NOT NULL,
        day INTEGER NOT NULL,
        nickname TEXT NOT NULL COLLATE NOCASE,
        score INTEGER NOT NULL,
        serial INTEGER NOT NULL,
        PRIMARY KEY (game, mode, day, nickname)) WITHOUT ROWID;
    CREATE INDEX IF NOT EXISTS ranking ON bests (game, mode, day, score DESC, serial);)";

constexpr const char* kInsertPost = R"(
    INSERT INTO posts (game, mode, nickname, score, time) VALUES (?, ?, ?, ?, ?))";

constexpr const char* kRaiseBest = R"(
    INSERT INTO bests (game, mode, day, nickname, score, serial) VALUES (?, ?, ?, ?, ?, ?)
    ON CONFLICT DO UPDATE SET score = excluded.score, serial = excluded.serial
    WHERE excluded.score > score)";

constexpr const char* kSelectTable = R"(
    SELECT serial, posts.nickname, posts.score, date(time, 'unixepoch')
    FROM bests JOIN posts USING (serial)
    WHERE bests.game = ? AND bests.mode = ? AND day = ?
    ORDER BY bests.score DESC, bests.serial LIMIT ?)";

constexpr const char* kSelectLatest = R"(
    SELECT serial, nickname, score, date(time, 'unixepoch')
    FROM posts ORDER BY serial DESC LIMIT ?)";

/// Lets go of a claimed reader on every way out of a read.
class Claim {
public:
    explicit Claim(std::atomic_flag& claimed) : claimed(claimed) {}
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    ~Claim() { claimed.clear(std::memory_order_release); }

private:
    std::atomic_flag& claimed;
};

std::int64_t dayNumber(std::chrono::sys_seconds time) {
    return std::chrono::floor<std::chrono::days>(time).time_since_epoch().count();
}

}  // namespace

// Preparing a statement reads the schema, which opens the log and the shared memory that WAL mode
// reads with, so that a reader opens nothing later.
ScoreBook::Reader::Reader(const std::filesystem::path& file)
    : connection(file, "PRAGMA query_only = ON"),
      selectTable(connection, kSelectTable),
      selectLatest(connection, kSelectLatest) {}

// The readers open after the writer, which makes the tables and turns WAL mode on.
ScoreBook::ScoreBook(const std::filesystem::path& file, std::size_t readerCount)
    : writer(file, kSetUp),
      insertPost(writer, kInsertPost),
      raiseBest(writer, kRaiseBest),
      spare(file) {
    for (std::size_t i = 0; i < readerCount; ++i) readers.emplace_back(file);
    telling = std::thread([this] { tell(); });
    writing = std::thread([this] { write(); });
}

ScoreBook::~ScoreBook() {
    {
        const std::lock_guard lock(pendingMutex);
        closing = true;
    }
    arrived.notify_one();
    writing.join();
    {
        const std::lock_guard lock(toldMutex);
        writerDone = true;
    }
    ended.notify_one();
    telling.join();
}

void ScoreBook::record(std::vector<Post> posts, Stored stored) {
    {
        const std::lock_guard lock(pendingMutex);
        pending.push_back({.posts = std::move(posts), .stored = std::move(stored)});
    }
    arrived.notify_one();
}

void ScoreBook::record(std::span<const Post> posts) {
    std::promise<void> done;
    record(std::vector<Post>(posts.begin(), posts.end()), [&done](std::exception_ptr failure) {
        if (failure) {
            done.set_exception(failure);
        } else {
            done.set_value();
        }
    });
    done.get_future().get();
}

// Waiting for the disk is the slow step, so all posts that arrive during one commit share the next,
// which begins as soon as the last has ended.
void ScoreBook::write() {
    std::unique_lock lock(pendingMutex);
    for (;;) {
        arrived.wait(lock, [this] { return closing || !pending.empty(); });
        if (pending.empty()) return;
        Outcome outcome;
        outcome.batch.swap(pending);
        lock.unlock();
        outcome.failure = commit(outcome.batch);
        lock.lock();
        if (pending.empty()) {
            // No post waits, so telling of this commit holds up none.
            lock.unlock();
            tellOf(outcome);
            lock.lock();
            continue;
        }
        {
            const std::lock_guard handing(toldMutex);
            untold.push_back(std::move(outcome));
        }
        ended.notify_one();
    }
}

std::exception_ptr ScoreBook::commit(const std::vector<Pending>& batch) {
    try {
        writer.transaction([&] {
            for (const Pending& entry : batch) {
                for (const Post& post : entry.posts) insert(post);
            }
        });
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

void ScoreBook::tell() {
    std::unique_lock lock(toldMutex);
    for (;;) {
        ended.wait(lock, [this] { return writerDone || !untold.empty(); });
        if (untold.empty()) return;
        std::vector<Outcome> outcomes;
        outcomes.swap(untold);
        lock.unlock();
        for (Outcome& outcome : outcomes) tellOf(outcome);
        lock.lock();
    }
}

void ScoreBook::tellOf(Outcome& outcome) {
    for (Pending& entry : outcome.batch) entry.stored(outcome.failure);
}

void ScoreBook::insert(const Post& post) {
    const auto [game, mode] = post.board;
    insertPost.run({game, mode, post.nickname, post.score, post.time.time_since_epoch().count()});
    const std::int64_t serial = writer.lastInsertedRow();
    for (const std::int64_t day : {kAllTime, dayNumber(post.time)}) {
        raiseBest.run({game, mode, day, post.nickname, post.score, serial});
    }
}

std::vector<ScoreRow> ScoreBook::table(Board board, std::optional<std::chrono::sys_days> day,
                                       int rows) {
    return read(&Reader::selectTable,
                {board.game, board.mode, day ? dayNumber(*day) : kAllTime, rows});
}

std::vector<ScoreRow> ScoreBook::latest(int rows) {
    return read(&Reader::selectLatest, {rows});
}

std::vector<ScoreRow> ScoreBook::read(Statement Reader::*query,
                                      std::initializer_list<Statement::Value> values) {
    const auto rowsOf = [&](Reader& reader) {
        Statement& statement = reader.*query;
        std::vector<ScoreRow> rows;
        statement.run(values, [&] {
            rows.push_back(
                {statement.number(0), statement.text(1), statement.number(2), statement.text(3)});
        });
        return rows;
    };

    // Each thread looks from a reader of its own first, so that threads seldom try the same one.
    const std::size_t first = std::hash<std::thread::id>{}(std::this_thread::get_id());
    for (std::size_t i = 0; i < readers.size(); ++i) {
        Reader& reader = readers[(first + i) % readers.size()];
        if (reader.claimed.test_and_set(std::memory_order_acquire)) continue;
        const Claim claim(reader.claimed);
        return rowsOf(reader);
    }

    // Only when more threads read at once than there are readers does a read wait, here. The server
    // never makes one wait: only its loops read, and it opens as many readers as it has loops.
    const std::lock_guard lock(spareMutex);
    return rowsOf(spare);
}

}  // namespace brivomar::server
