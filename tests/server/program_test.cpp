#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "server/bench/scratch_folder.h"
#include "server/http_listener.h"
#include "server/score_book.h"
#include "tests/server/http.h"
#include "tests/server/slow_clients.h"
#include "tests/support/test_server.h"

namespace brivomar::server {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::MatchesRegex;

/// The real `brivomar-server` as a child process, with both its output streams in one pipe.
class Program {
public:
    explicit Program(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), BRIVOMAR_SERVER_PROGRAM);
        std::vector<char*> argv(arguments.size() + 1);
        for (std::size_t i = 0; i < arguments.size(); ++i) argv[i] = arguments[i].data();

        std::array<int, 2> ends{};
        if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        output = ends[0];
        if (error != 0) throw std::runtime_error("cannot start " + arguments[0]);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (pid != 0) stop(SIGKILL);
        close(output);
    }

    std::string readLine() const {
        std::string line;
        for (char c = 0; read(output, &c, 1) == 1 && c != '\n';) line += c;
        return line;
    }

    /// Each gives the exit code, or -1 if a signal ended the program.
    int wait() {
        int status = 0;
        waitpid(std::exchange(pid, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int stop(int signal) {
        kill(pid, signal);
        return wait();
    }
    /// Nothing if the program is still running after `patience`.
    std::optional<int> stopWithin(int signal, std::chrono::milliseconds patience) {
        kill(pid, signal);
        const auto end = std::chrono::steady_clock::now() + patience;
        for (int status = 0; std::chrono::steady_clock::now() < end;) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

private:
    pid_t pid = 0;
    int output = -1;
};

class ServerProgram : public testing::Test {
protected:
    ScratchFolder scratch;
    std::string database = scratch.path() / "scores.db";
};

TEST_F(ServerProgram, PrintsItsAddressStopsCleanlyAndRestartsOnTheSamePort) {
    Program first({"--db", database, "--listen", "127.0.0.1:0"});
    const std::string address = first.readLine();
    ASSERT_THAT(address, MatchesRegex(R"(http://127\.0\.0\.1:[1-9][0-9]*)"));
    EXPECT_THAT(fetch(address, "/promo/loadAndroidMore.php?typ=android").body, HasSubstr("cant=8"));
    EXPECT_EQ(fetch(address, "/").status, 404);
    EXPECT_EQ(submit(address, "nickname=Ann&score=7&gameid=265&gameMode=1").status, 200);
    EXPECT_EQ(first.stop(SIGTERM), 0);

    Program second({"--db", database, "--listen", address.substr(address.rfind('/') + 1)});
    ASSERT_EQ(second.readLine(), address);
    EXPECT_EQ(fetch(address, "/loadAir.php?gameid=265&mod=1").body, "cant=1&nick0=Ann&score0=7");
    EXPECT_EQ(second.stop(SIGINT), 0);
}

TEST_F(ServerProgram, SaysWhyItDoesNotStart) {
    const TestServer other;
    const std::string takenPort = other.address().substr(other.address().rfind('/') + 1);
    const std::string junk = scratch.path() / "junk";
    writeFile(junk, std::string(1000, '?'));

    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {{"--help"}, 0, "Usage: brivomar-server"},
        {{}, 2, "--db FILE is required"},
        {{"--db"}, 2, "--db needs a value"},
        {{"--db", database, "--port", "1"}, 2, "unknown option --port"},
        {{"--db", database, "--listen", "8080"}, 2, "HOST:PORT"},
        {{"--db", database, "--listen", "127.0.0.1:65536"}, 2, "HOST:PORT"},
        {{"--db", database, "--listen", takenPort}, 1, "cannot listen on " + takenPort},
        {{"--db", database, "--catalogue", junk}, 1, "catalogue " + junk},
        {{"--db", database, "--web", junk}, 1, "is not a folder"},
        {{"--db", junk}, 1, "not a database"},
        {{"--db", junk + "/scores.db"}, 1, "unable to open"},
    };
    for (const auto& expected : cases) {
        Program program(expected.arguments);
        ASSERT_THAT(program.readLine(), HasSubstr(expected.message));
        EXPECT_EQ(program.wait(), expected.exitCode) << expected.message;
    }
}

TEST_F(ServerProgram, StopsAtOnceBesideSlowClientsAndKeepsWhatItAcknowledged) {
    const auto web = scratch.path() / "web";
    writeFile(web / "big.data", std::string(std::size_t{32} << 20, 'x'));
    Program program({"--db", database, "--listen", "127.0.0.1:0", "--web", web});
    const std::string address = program.readLine();
    const Tricklers tricklers(address, 20);
    // One that takes in the start of a large file, and then nothing.
    const int staller = connectTo(address);
    const std::string_view request = "GET /big.data HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    send(staller, request.data(), request.size(), MSG_NOSIGNAL);
    pollfd replying{.fd = staller, .events = POLLIN};
    std::array<char, 100> start{};
    ASSERT_EQ(poll(&replying, 1, 10'000), 1);
    ASSERT_GT(recv(staller, start.data(), start.size(), 0), 0);
    // Workers take connections in turn, so these posts come after every trickler has one.
    constexpr std::size_t kPosts = 5;
    for (std::size_t i = 0; i < kPosts; ++i) {
        const std::string form =
            "gameid=240&score=" + std::to_string(i) + "&nickname=P" + std::to_string(i);
        ASSERT_EQ(submit(address, form).status, 200);
    }

    EXPECT_EQ(program.stopWithin(SIGTERM, 2s), 0);
    close(staller);
    const int allRows = static_cast<int>(kPosts) + 1;
    EXPECT_EQ(ScoreBook(database).table({.game = 240}, std::nullopt, allRows).size(), kPosts);
}

TEST_F(ServerProgram, AnswersAPlayerSoonBesideCrowdsOfBadClientsAndStopsAtOnceBesideThem) {
    raiseDescriptorLimit();
    std::signal(SIGPIPE, SIG_IGN);  // The server drops the clients that do not read.
    const auto web = scratch.path() / "web";
    writeFile(web / "app.wasm", std::string(std::size_t{4} << 20, 'x'));
    Program program({"--db", database, "--listen", "127.0.0.1:0", "--web", web});
    const std::string address = program.readLine();

    const std::string post =
        "POST /submitAir.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 32\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n\r\nnickname=Slow&score=1&gameid=240";
    const std::string table =
        "GET /loadAir.php?gameid=240&mod=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::string download = "GET /app.wasm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    using Gathering = std::function<std::shared_ptr<const void>()>;
    const std::vector<std::pair<std::string, Gathering>> crowds = {
        {"500 idle", [&] { return std::make_shared<const Crowd>(address, 500); }},
        {"200 sending a header line a second",
         [&] { return std::make_shared<const Tricklers>(address, 200, Pace::LineASecond); }},
        {"500 posting and never closing",
         [&] { return std::make_shared<const Crowd>(address, 500, post); }},
        {"64 never reading their reply",
         [&] { return std::make_shared<const Crowd>(address, 64, table); }},
        {"40 never reading a file of 4 MiB",
         [&] { return std::make_shared<const Crowd>(address, 40, download); }},
    };

    std::vector<std::string> acknowledged;
    const auto expectAPlayerAnsweredSoon = [&](const std::string& beside) {
        const std::string nickname = "Player" + std::to_string(acknowledged.size());
        const std::string form = "nickname=" + nickname + "&score=5&gameid=240";
        const std::string request =
            "POST /submitAir.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
            std::to_string(form.size()) + "\r\n\r\n" + form;
        const auto start = std::chrono::steady_clock::now();
        const std::string reply = exchange(address, request, 5s, "127.0.0.2");
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << beside;
        EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 200")) << beside;
        if (reply.starts_with("HTTP/1.1 200")) acknowledged.push_back(nickname);
    };
    for (const auto& [name, gather] : crowds) {
        const auto crowd = gather();
        expectAPlayerAnsweredSoon("beside " + name);
    }
    std::vector<std::shared_ptr<const void>> everyone;
    everyone.reserve(crowds.size());
    for (const auto& crowd : crowds) everyone.push_back(crowd.second());
    expectAPlayerAnsweredSoon("beside all the crowds");

    EXPECT_EQ(program.stopWithin(SIGTERM, 2s), 0);
    std::set<std::string> stored;
    const int allRows = std::numeric_limits<int>::max();
    for (const ScoreRow& row : ScoreBook(database).table({.game = 240}, std::nullopt, allRows)) {
        stored.insert(row.nickname);
    }
    for (const std::string& nickname : acknowledged) EXPECT_TRUE(stored.contains(nickname));
}

/// The nicknames whose posts the server has acknowledged.
struct Receipts {
    std::mutex mutex;
    std::condition_variable grown;
    std::set<std::string> nicknames;
};

void postUntilKilled(const std::string& address, int client, Receipts& receipts) {
    constexpr int kMaxPosts = 500;
    for (int i = 0; i < kMaxPosts; ++i) {
        const std::string nickname = std::to_string(client) + "N" + std::to_string(i);
        if (submit(address, "gameid=240&score=1&nickname=" + nickname).status != 200) return;
        const std::lock_guard lock(receipts.mutex);
        receipts.nicknames.insert(nickname);
        receipts.grown.notify_one();
    }
}

TEST_F(ServerProgram, LosesNoAcknowledgedPostWhenKilled) {
    constexpr int kKills = 50;
    constexpr int kClients = 4;
    std::signal(SIGPIPE, SIG_IGN);  // The clients are cut off in mid-request.
    Receipts receipts;
    for (int round = 0; round < kKills; ++round) {
        const std::size_t killAfter = receipts.nicknames.size() + round;
        std::array<std::future<void>, kClients> clients;
        Program program({"--db", database, "--listen", "127.0.0.1:0"});
        const std::string address = program.readLine();
        for (int i = 0; i < kClients; ++i) {
            clients[i] = std::async(std::launch::async, postUntilKilled, address,
                                    round * kClients + i, std::ref(receipts));
        }
        std::unique_lock lock(receipts.mutex);
        ASSERT_TRUE(receipts.grown.wait_for(lock, 60s,
                                            [&] { return receipts.nicknames.size() > killAfter; }));
        program.stop(SIGKILL);
    }

    std::set<std::string> lost = receipts.nicknames;
    const int allRows = std::numeric_limits<int>::max();
    for (const ScoreRow& row : ScoreBook(database).table({.game = 240}, std::nullopt, allRows)) {
        lost.erase(row.nickname);
    }
    EXPECT_THAT(lost, testing::IsEmpty());
}

}  // namespace
}  // namespace brivomar::server
