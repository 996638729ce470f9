/*
 * Runs the server's executable as a child process and checks from outside how it starts, answers,
 * spends memory, threads and descriptors, and stops. A test starts a Program, reads the address
 * from its first line of output, talks to that address over sockets or through the HTTP helpers,
 * and ends the process with a signal. Tests about stored scores then read the database file
 * directly, or ask a second process that was started on it. The fixture holds the folder and the
 * database path, which outlive the Program objects in a test's body.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <utility>

#include "server/bench/scratch_folder.h"
#include "server/database.h"
#include "server/http_listener.h"
#include "server/score_book.h"
#include "tests/server/http.h"
#include "tests/server/sanitizers.h"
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
    /// With `descriptors`, the system lets it open no more files than that.
    explicit Program(std::vector<std::string> arguments, std::optional<int> descriptors = {}) {
        // With `descriptors` 256 the command becomes prlimit --nofile=256:256 -- followed by the
        // server and its own arguments. prlimit then replaces itself with the server under the
        // same process id, so signals and reads of /proc reach the server in both cases.
        arguments.insert(arguments.begin(), BRIVOMAR_SERVER_PROGRAM);
        if (descriptors) {
            const std::string limit = std::to_string(*descriptors);
            arguments.insert(arguments.begin(),
                             {"prlimit", "--nofile=" + limit + ':' + limit, "--"});
        }
        // The one extra element stays null and ends the list for posix_spawnp. The pointers lead
        // into the strings of `arguments`, so that vector must not change between here and the
        // spawn.
        std::vector<char*> argv(arguments.size() + 1);
        for (std::size_t i = 0; i < arguments.size(); ++i) argv[i] = arguments[i].data();

        // O_CLOEXEC keeps both original ends out of the started program, while the copies made by
        // adddup2 as its standard output and error stay open.
        std::array<int, 2> ends{};
        if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        // The variant that searches PATH is needed because prlimit is named without a folder. It
        // returns its error instead of setting errno, and the check waits until the file actions
        // and the write end are released.
        const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its own write end: while one is open, read() never reports the end
        // of the output, and readLine() would hang on a program that ended without a newline.
        close(ends[1]);
        output = ends[0];
        if (error != 0) throw std::runtime_error("cannot start " + arguments[0]);
    }
    // A copy would hold the same child and descriptor, and both destructors would then kill the
    // one and close the other.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        // After the child has been reaped, pid is 0, and kill(0, SIGKILL) would hit the test's own
        // process group. A test that returns early through an ASSERT has its server killed and
        // reaped here.
        if (pid != 0) stop(SIGKILL);
        close(output);
    }

    /// How much of its memory is resident, in bytes.
    std::size_t residentBytes() const {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);) {
            // From a line such as "VmRSS:   20480 kB" this skips the six characters of the label;
            // stoull passes over the blanks and stops before the unit, giving 20480 * 1024 =
            // 20971520 bytes.
            if (line.starts_with("VmRSS:")) return std::stoull(line.substr(6)) * 1024;
        }
        // Reached when the status has no such line, as for a process that has ended but is not yet
        // reaped.
        return 0;
    }

    /// How many threads it runs.
    int threads() const {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("Threads:")) return std::stoi(line.substr(8));
        }
        return 0;
    }

    // Takes one byte at a time, so that nothing after the newline is lost to a later call. It
    // blocks until a newline or the end of the output, and at the end returns what it has: an
    // empty text may be an empty line or a program that said nothing.
    std::string readLine() const {
        std::string line;
        for (char c = 0; read(output, &c, 1) == 1 && c != '\n';) line += c;
        return line;
    }

    /// Each gives the exit code, or -1 if a signal ended the program.
    int wait() {
        int status = 0;
        // Setting pid to 0 marks the child as reaped, so that the destructor does not signal a
        // process id that the system may have given to another process. The wait itself has no
        // time limit.
        waitpid(std::exchange(pid, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Needs a child that has not been reaped: with pid 0 the signal would go to the caller's own
    // process group.
    int stop(int signal) {
        kill(pid, signal);
        return wait();
    }
    /// Nothing if the program is still running after `patience`.
    std::optional<int> stopWithin(int signal, std::chrono::milliseconds patience) {
        kill(pid, signal);
        const auto end = std::chrono::steady_clock::now() + patience;
        // waitpid takes no timeout, so this asks every 10 ms without blocking. A child found ended
        // is reaped by that same call, hence pid becomes 0 here as in wait().
        for (int status = 0; std::chrono::steady_clock::now() < end;) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // pid is left as it was, so the destructor still kills the program. Compared with an
        // expected exit code, the empty result fails the check.
        return std::nullopt;
    }

private:
    // 0 means that there is no child to signal or to wait for.
    pid_t pid = 0;
    int output = -1;
};

class ServerProgram : public testing::Test {
protected:
    // Must stay above `database`, whose initialiser asks it for the path.
    ScratchFolder scratch;
    std::string database = scratch.path() / "scores.db";
};

TEST_F(ServerProgram, PrintsItsAddressStopsCleanlyAndRestartsOnTheSamePort) {
    // Port 0 lets the system choose a free port, so the test learns the real one from the printed
    // line; the pattern refuses a port that starts with 0.
    Program first({"--db", database, "--listen", "127.0.0.1:0"});
    const std::string address = first.readLine();
    ASSERT_THAT(address, MatchesRegex(R"(http://127\.0\.0\.1:[1-9][0-9]*)"));
    EXPECT_THAT(fetch(address, "/promo/loadAndroidMore.php?typ=android").body, HasSubstr("cant=8"));
    EXPECT_EQ(fetch(address, "/").status, 404);
    EXPECT_EQ(submit(address, "nickname=Ann&score=7&gameid=265&gameMode=1").status, 200);
    EXPECT_EQ(first.stop(SIGTERM), 0);

    Program second({"--db", database, "--listen", address.substr(address.rfind('/') + 1)});
    ASSERT_EQ(second.readLine(), address);
    // The score was posted to the first process, so finding it here shows that it went through the
    // file.
    EXPECT_EQ(fetch(address, "/loadAir.php?gameid=265&mod=1").body, "cant=1&nick0=Ann&score0=7");
    EXPECT_EQ(second.stop(SIGINT), 0);
}

TEST_F(ServerProgram, SaysWhyItDoesNotStart) {
    // Holds its port until the test ends, so that the case with `takenPort` finds it in use.
    const TestServer other;
    const std::string takenPort = other.address().substr(other.address().rfind('/') + 1);
    const std::string junk = scratch.path() / "junk";
    writeFile(junk, std::string(1000, '?'));

    // Expected exit codes are 0 for help, 2 for arguments that are wrong in themselves, and 1 for
    // a start that fails on a port, file or folder. The last case puts the database beneath a
    // regular file, where nothing can be opened.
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
        // Checked before the wait on purpose: a server that started after all would print its
        // address, fail here and be killed by the destructor, whereas wait() would block on it for
        // good.
        ASSERT_THAT(program.readLine(), HasSubstr(expected.message));
        EXPECT_EQ(program.wait(), expected.exitCode) << expected.message;
    }
}

/// Text of `size` bytes that takes zlib some seconds to compress, as words do: unlike one letter
/// over and over, it finds few long matches.
std::string words(std::size_t size) {
    std::string text(size, ' ');
    // The fixed seed gives the same text in each run, so the work of compressing it does not vary.
    // Letters are drawn from 13 characters, the blank among them.
    std::minstd_rand next(1);
    constexpr std::string_view kLetters = "etaoinshrdlu ";
    for (char& letter : text) letter = kLetters[next() % kLetters.size()];
    return text;
}

// Gathers four kinds of client that could hold up a stop: one whose file is being compressed,
// twenty slow senders, one that stops reading, and one that waits for a changing file. Posts are
// acknowledged beside them, then the server must exit with 0 within two seconds.
TEST_F(ServerProgram, StopsAtOnceBesideSlowClientsAndKeepsWhatItAcknowledged) {
    constexpr std::size_t kHugeBytes = std::size_t{128} << 20;
    const auto web = scratch.path() / "web";
    writeFile(web / "big.data", std::string(std::size_t{32} << 20, 'x'));
    writeFile(web / "huge.js", words(kHugeBytes));
    Program program({"--db", database, "--listen", "127.0.0.1:0", "--web", web});
    const std::string address = program.readLine();
    // One whose file is being compressed: it has been read once the server holds its bytes.
    const std::size_t alone = program.residentBytes();
    const int packing = connectTo(address);
    const std::string_view packRequest =
        "GET /huge.js HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: gzip\r\n\r\n";
    send(packing, packRequest.data(), packRequest.size(), MSG_NOSIGNAL);
    const auto readBy = std::chrono::steady_clock::now() + 30s;
    // The mark lies 128 MiB * 3 / 4 = 96 MiB above the size measured before the request, so the
    // loop cannot pass on the server's own start.
    while (program.residentBytes() < alone + kHugeBytes * 3 / 4) {
        ASSERT_LT(std::chrono::steady_clock::now(), readBy) << "the large file was never read";
        std::this_thread::yield();
    }
    const Tricklers tricklers(address, 20);
    // One that takes in the start of a large file, and then nothing.
    const int staller = connectTo(address);
    const std::string_view request = "GET /big.data HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    send(staller, request.data(), request.size(), MSG_NOSIGNAL);
    pollfd replying{.fd = staller, .events = POLLIN};
    std::array<char, 100> start{};
    // Waiting for the first bytes makes sure that the reply is under way when the signal comes. At
    // most 100 bytes are then taken of a 32 MiB file.
    ASSERT_EQ(poll(&replying, 1, 10'000), 1);
    ASSERT_GT(recv(staller, start.data(), start.size(), 0), 0);
    // One that asks for a file that a writer never stops writing, and so waits for it to settle.
    std::atomic<bool> writing = true;
    std::thread writer([&] {
        std::ofstream restless(web / "restless.js");
        // Each round flushes two bytes to the file, about every 2 ms, so its size and time keep
        // changing until `writing` is cleared.
        for (; writing; std::this_thread::sleep_for(2ms)) restless << "x;" << std::flush;
    });
    const int settling = connectTo(address);
    const std::string_view restlessRequest = "GET /restless.js HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    send(settling, restlessRequest.data(), restlessRequest.size(), MSG_NOSIGNAL);
    // Notes when the waiting client's socket becomes readable, by a reply or by the connection's
    // end. It runs on its own thread because the main one is posting and stopping the server
    // meanwhile; without any event it gives up after ten seconds.
    auto answered = std::async(std::launch::async, [&] {
        pollfd ready{.fd = settling, .events = POLLIN};
        poll(&ready, 1, 10'000);
        return std::chrono::steady_clock::now();
    });
    constexpr std::size_t kPosts = 5;
    for (std::size_t i = 0; i < kPosts; ++i) {
        const std::string form =
            "gameid=240&score=" + std::to_string(i) + "&nickname=P" + std::to_string(i);
        ASSERT_EQ(submit(address, form).status, 200);
    }

    // Taken before the signal, so that the difference below covers the whole stop.
    const auto stopped = std::chrono::steady_clock::now();
    EXPECT_EQ(program.stopWithin(SIGTERM, 2s), 0);
    // The wait for the file ended with the stop.
    EXPECT_LT(answered.get() - stopped, 1s);
    writing = false;
    writer.join();
    close(packing);
    close(settling);
    close(staller);
    // Asking for six rows where five were posted lets a surplus row show up too, instead of being
    // cut off by the limit.
    const int allRows = static_cast<int>(kPosts) + 1;
    EXPECT_EQ(ScoreBook(database).table({.game = 240}, std::nullopt, allRows).size(), kPosts);
}

TEST_F(ServerProgram, StopsWithinItsGraceBesideAClientThatTakesALargeFileSteadilyButSlowly) {
    // At 16 KiB every 16 ms the client takes about 1 MiB a second, so the 64 MiB would last about
    // 64 seconds, far beyond the two seconds allowed for the stop.
    constexpr std::size_t kFileBytes = std::size_t{64} << 20;
    const auto web = scratch.path() / "web";
    writeFile(web / "large.data", std::string(kFileBytes, 'x'));
    Program program({"--db", database, "--listen", "127.0.0.1:0", "--web", web});
    const std::string address = program.readLine();
    const int reader = connectTo(address);
    const std::string_view request = "GET /large.data HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    send(reader, request.data(), request.size(), MSG_NOSIGNAL);
    std::promise<void> begun;
    // About a megabyte a second, as a slow phone takes it, until the server ends the reply.
    std::future<std::size_t> received = std::async(std::launch::async, [&] {
        std::array<char, 16 * 1024> bytes{};
        std::size_t total = 0;
        for (pollfd ready{.fd = reader, .events = POLLIN}; poll(&ready, 1, 10'000) == 1;) {
            const ssize_t size = recv(reader, bytes.data(), bytes.size(), 0);
            if (size <= 0) break;
            // A promise may be fulfilled once; `total` is 0 just for the first piece, since a size
            // of 0 or less has already left the loop.
            if (total == 0) begun.set_value();
            total += size;
            std::this_thread::sleep_for(16ms);
        }
        return total;
    });
    // Without this wait the signal could arrive before the reply has begun, and the test would not
    // meet the case it is for.
    ASSERT_EQ(begun.get_future().wait_for(10s), std::future_status::ready);

    // It would otherwise wait a minute for the reply.
    EXPECT_EQ(program.stopWithin(SIGTERM, 2s), 0);
    // The count includes the reply's headers, so a total below the file's size proves that the
    // body was cut short.
    EXPECT_LT(received.get(), kFileBytes);
    close(reader);
}

TEST_F(ServerProgram, AnswersAPlayerSoonBesideCrowdsOfBadClientsAndStopsAtOnceBesideThem) {
    // Comes before the start of the server, as a child inherits its parent's descriptor limit.
    // Together the crowds come to 500 + 200 + 500 + 64 + 40 = 1304 connections, each with a
    // descriptor at both ends.
    raiseDescriptorLimit();
    std::signal(SIGPIPE, SIG_IGN);  // The server drops the clients that do not read.
    const auto web = scratch.path() / "web";
    writeFile(web / "app.wasm", std::string(std::size_t{4} << 20, 'x'));
    Program program({"--db", database, "--listen", "127.0.0.1:0", "--web", web});
    const std::string address = program.readLine();

    // Content-Length must match the form exactly: 13 + 1 + 7 + 1 + 10 = 32 bytes. Change the two
    // together, or the server would wait for more bytes or see left-over ones.
    const std::string post =
        "POST /submitAir.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 32\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n\r\nnickname=Slow&score=1&gameid=240";
    const std::string table =
        "GET /loadAir.php?gameid=240&mod=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::string download = "GET /app.wasm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    using Gathering = std::function<std::shared_ptr<const void>()>;
    // Holds functions and not crowds, so that nothing connects until its turn and each can be
    // gathered a second time. shared_ptr<const void> lets Crowd and Tricklers share one type and
    // still runs the right destructor.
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
        // Allows five seconds although one is demanded, so a reply after two seconds still counts
        // as acknowledged and is looked for in the database, while the time check reports it as
        // late.
        const std::string reply = exchange(address, request, 5s, "127.0.0.2");
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << beside;
        EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 200")) << beside;
        if (reply.starts_with("HTTP/1.1 200")) acknowledged.push_back(nickname);
    };
    for (const auto& [name, gather] : crowds) {
        // The crowd is destroyed at the end of each round, so the next one is met alone.
        const auto crowd = gather();
        expectAPlayerAnsweredSoon("beside " + name);
    }
    // Stays in scope past the stop below, which therefore happens with the five crowds still held.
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
    // Checks the direction that matters: an acknowledged post must be stored. The names of the
    // crowd that posts as Slow may be there as well.
    for (const std::string& nickname : acknowledged) EXPECT_TRUE(stored.contains(nickname));
}

/// Whether each of `sockets` has had the first of its reply within `patience`.
bool allAnswered(const std::vector<int>& sockets, std::chrono::milliseconds patience) {
    // One deadline serves the whole list, so the patience is not granted anew to each socket.
    const auto end = std::chrono::steady_clock::now() + patience;
    for (const int socket : sockets) {
        // Rounding up keeps a last fraction of a millisecond usable: 0.4 ms left becomes 1, where
        // cutting it off would give 0 and count as too late.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd ready{.fd = socket, .events = POLLIN};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1) return false;
    }
    return true;
}

TEST_F(ServerProgram, HoldsAPageFileOnceForAllTheClientsThatNeverReadIt) {
    if (kUnderThreadSanitizer) GTEST_SKIP() << "its shadow of every byte is resident too";
    constexpr int kClients = 300;
    const struct {
        std::string name;
        std::size_t fileBytes;
        std::chrono::hours age;
    } cases[] = {
        {"as a page that was built a while before", std::size_t{4} << 20, 1h},
        {"written a moment before", std::size_t{1} << 20, 0h},
    };
    for (const auto& [name, fileBytes, age] : cases) {
        const auto web = scratch.path() / "web";
        std::string bytes(fileBytes, ' ');
        // Random bytes hardly compress, so the gzip copy is about as large as the file and a copy
        // kept per client would show in either coding.
        std::minstd_rand random;
        std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(random()); });
        writeFile(web / "app.wasm", bytes);
        // Must follow the write, which sets the time to now. The two cases differ in age as well
        // as in size.
        std::filesystem::last_write_time(web / "app.wasm",
                                         std::filesystem::file_time_type::clock::now() - age);
        Program program({"--db", database, "--listen", "127.0.0.1:0", "--web", web});
        const std::string address = program.readLine();
        // Asks for both codings before measuring, so that `alone` already includes what the server
        // keeps of the file and the growth below comes from the clients.
        for (const char* coding : {"identity", "gzip"}) {
            ASSERT_EQ(fetch(address, "/app.wasm", {{"Accept-Encoding", coding}}).status, 200);
        }
        const std::size_t alone = program.residentBytes();

        std::vector<int> sockets;
        for (int i = 0; i < kClients; ++i) {
            const std::string request = "GET /app.wasm HTTP/1.1\r\nHost: x\r\nAccept-Encoding: " +
                                        std::string(i % 2 == 0 ? "gzip" : "identity") + "\r\n\r\n";
            sockets.push_back(connectTo(address));
            send(sockets.back(), request.data(), request.size(), MSG_NOSIGNAL);
        }
        // Memory is measured once the 300 clients have had the start of their replies, when copies
        // made for them would exist.
        EXPECT_TRUE(allAnswered(sockets, 5s)) << name;
        // Each reply would otherwise keep a copy of the file until its client took it, or each
        // read leave one behind: the connections and the threads that served them come to far
        // less than these copies would.
        EXPECT_LT(program.residentBytes(), alone + fileBytes * kClients / 16) << name;
        for (const int socket : sockets) close(socket);
    }
}

TEST_F(ServerProgram, HoldsACompressedPageFileInNoMoreRoomThanItsBytes) {
    if (kUnderThreadSanitizer) GTEST_SKIP() << "its shadow of every byte is resident too";
    // Shared by the files of the second case, so that their contents differ.
    std::minstd_rand random;
    const struct {
        std::string name;
        std::size_t fileBytes;
        int files;
        std::function<char()> fill;
    } cases[] = {
        {"text that packs to almost nothing", std::size_t{32} << 20, 1, [] { return ';'; }},
        {"bytes that pack to as many", std::size_t{1} << 20, 32,
         [&] { return static_cast<char>(random()); }},
    };
    for (const auto& [name, fileBytes, files, fill] : cases) {
        const auto web = scratch.path() / name;
        for (int i = 0; i < files; ++i) {
            std::string bytes(fileBytes, ' ');
            std::generate(bytes.begin(), bytes.end(), fill);
            writeFile(web / (std::to_string(i) + ".js"), bytes);
        }
        Program program({"--db", database, "--listen", "127.0.0.1:0", "--web", web});
        const std::string address = program.readLine();
        // Measured before the first fetch, unlike in the test above, because here the files and
        // their packed copies are themselves what is weighed.
        const std::size_t alone = program.residentBytes();
        std::size_t packedBytes = 0;
        for (int i = 0; i < files; ++i) {
            const httplib::Response packed =
                fetch(address, '/' + std::to_string(i) + ".js", {{"Accept-Encoding", "gzip"}});
            ASSERT_EQ(packed.status, 200) << name;
            packedBytes += packed.body.size();
        }
        // The files and their compressed copies, and little besides: no room for as much again.
        const std::size_t held = fileBytes * files + packedBytes;
        // Half of the expected amount is left as slack. For the file that packs to almost nothing
        // that is about 32 + 16 = 48 MiB, so a buffer kept at the size of the unpacked file,
        // another 32 MiB, would break the bound.
        EXPECT_LT(program.residentBytes(), alone + held + held / 2) << name;
    }
}

TEST_F(ServerProgram, ReadsAPageFileBesideAsManyConnectionsAsItKeeps) {
    constexpr int kDescriptors = 256;
    const auto web = scratch.path() / "web";
    writeFile(web / "index.html", "<p>Hello");
    Program program({"--db", database, "--listen", "127.0.0.1:0", "--web", web}, kDescriptors);
    const std::string address = program.readLine();
    // Both output streams share the pipe, so a complaint from prlimit would arrive as this line;
    // stopping here shows it.
    ASSERT_THAT(address, testing::StartsWith("http://"));

    // More than it may keep: it closes those over its limit at once, and keeps the others idle.
    std::vector<int> sockets;
    sockets.reserve(kDescriptors);
    for (int i = 0; i < kDescriptors; ++i) sockets.push_back(connectTo(address));
    std::vector<pollfd> closing;
    // POLLRDHUP reports a connection that the server has closed, and leaves an idle one with no
    // event.
    for (const int socket : sockets) closing.push_back({.fd = socket, .events = POLLRDHUP});
    ASSERT_GT(poll(closing.data(), closing.size(), 5000), 0);
    // The first came when the server had room, and so is kept.
    ASSERT_EQ(closing.front().revents, 0);
    // Room for one connection, once the server has seen this one go, whose file needs a
    // descriptor too.
    close(sockets.front());
    std::string reply;
    // The server may not yet have noticed the close, and then turns the new connection away too,
    // so the request is repeated for up to two seconds.
    for (const auto end = std::chrono::steady_clock::now() + 2s;
         !reply.starts_with("HTTP/1.1 200") && std::chrono::steady_clock::now() < end;) {
        reply = exchange(address, "GET / HTTP/1.1\r\nHost: x\r\n\r\n", 1s);
    }
    EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(reply, testing::EndsWith("<p>Hello"));
    // Starts at 1 because the first socket was closed above; its number may belong to another
    // descriptor by now.
    for (std::size_t i = 1; i < sockets.size(); ++i) close(sockets[i]);
}

TEST_F(ServerProgram, AnswersWhileMorePostsThanItHasThreadsWaitForTheDisk) {
    const auto web = scratch.path() / "web";
    writeFile(web / "index.html", "<p>Hello");
    Program program({"--db", database, "--listen", "127.0.0.1:0", "--web", web});
    const std::string address = program.readLine();
    ASSERT_EQ(fetch(address, "/").status, 200);
    // hardware_concurrency() may return 0 when it cannot tell, which would leave no posts to send
    // below.
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    // Two threads a core, and a few besides.
    EXPECT_LE(program.threads(), 2 * cores + 4);

    // Another writer holds the database, so that every post waits for it.
    std::promise<void> locked;
    // The two promises order the threads: `locked` tells the test that the transaction has begun,
    // and `release` lets the transaction end after the checks.
    std::promise<void> release;
    std::thread locker([&] {
        Database other(database, "");
        other.transaction([&] {
            locked.set_value();
            release.get_future().wait();
        });
    });
    locked.get_future().wait();
    const std::string form = "nickname=Ann&score=7&gameid=240";
    const std::string post = "POST /submitAir.php HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                             std::to_string(form.size()) + "\r\n\r\n" + form;
    std::vector<int> posts;
    // With 8 cores this sends 32 posts, while the bound allows 2 * 8 + 4 = 20 threads, so they
    // cannot each hold a thread while they wait.
    for (int i = 0; i < 4 * cores; ++i) {
        posts.push_back(connectTo(address));
        send(posts.back(), post.data(), post.size(), MSG_NOSIGNAL);
    }
    // Keep the checks from here to the join as EXPECT: an ASSERT would return with the locker
    // still waiting, and destroying a thread that was not joined ends the whole test program.
    EXPECT_THAT(exchange(address, "GET / HTTP/1.1\r\nHost: x\r\n\r\n", 2s),
                testing::EndsWith("<p>Hello"));
    // No post can have been stored while the lock is held, hence the empty table.
    EXPECT_THAT(exchange(address, "GET /loadAir.php?gameid=240 HTTP/1.1\r\nHost: x\r\n\r\n", 2s),
                testing::EndsWith("cant=0"));
    EXPECT_LE(program.threads(), 2 * cores + 4);
    release.set_value();
    locker.join();

    for (const int socket : posts) {
        std::string reply(4096, '\0');
        pollfd ready{.fd = socket, .events = POLLIN};
        // recv fills the buffer before resize cuts it to the bytes received. A timeout or a failed
        // recv gives length 0, so the check below fails on an empty reply.
        reply.resize(poll(&ready, 1, 5000) == 1
                         ? std::max<ssize_t>(recv(socket, reply.data(), reply.size(), 0), 0)
                         : 0);
        EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 200"));
        close(socket);
    }
}

/// The nicknames whose posts the server has acknowledged.
struct Receipts {
    // Guards `nicknames` while clients are running.
    std::mutex mutex;
    std::condition_variable grown;
    std::set<std::string> nicknames;
};

void postUntilKilled(const std::string& address, int client, Receipts& receipts) {
    constexpr int kMaxPosts = 500;
    for (int i = 0; i < kMaxPosts; ++i) {
        // The N keeps the two numbers apart: client 1 with post 12 gives "1N12" and client 11 with
        // post 2 gives "11N2", which would both read 112 without it.
        const std::string nickname = std::to_string(client) + "N" + std::to_string(i);
        if (submit(address, "gameid=240&score=1&nickname=" + nickname).status != 200) return;
        // Locked after the reply has come, so the clients post at the same time and a name is
        // recorded once its post was acknowledged.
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
        // The kill waits for round + 1 new receipts, one in the first round and fifty in the last,
        // so it strikes at varying points of the work. No lock is needed, as the clients of the
        // round before have ended.
        const std::size_t killAfter = receipts.nicknames.size() + round;
        // Declared before `program` and `lock`, and so destroyed after them: these futures wait
        // for their threads, which need the mutex free and the server gone to finish soon.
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
        // The lock is still held, so a client whose reply came just before the kill records it
        // afterwards; it counts in the final check all the same.
        program.stop(SIGKILL);
    }

    // Every client has ended by now. Erasing each stored name leaves those acknowledged but
    // missing; a stored name without a receipt is no fault, as its reply may have been cut off.
    std::set<std::string> lost = receipts.nicknames;
    const int allRows = std::numeric_limits<int>::max();
    for (const ScoreRow& row : ScoreBook(database).table({.game = 240}, std::nullopt, allRows)) {
        lost.erase(row.nickname);
    }
    EXPECT_THAT(lost, testing::IsEmpty());
}

}  // namespace
}  // namespace brivomar::server
