// Measures the server over HTTP on loopback: what a table costs as posts pile up, how many durable
// posts it takes a second, how long a large file of the web page takes to download compressed, how
// many posts and tables it serves a second to crowds of clients, and its size beside many idle
// connections. Given another server program, it measures that one's rates too, side by side.
// Its databases lie in TMPDIR, which should be on a real disk.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <latch>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "server/bench/client.h"
#include "server/bench/scratch_folder.h"
#include "server/bench/server_process.h"
#include "server/command_line.h"
#include "server/server.h"

namespace brivomar::server {
namespace {

using namespace std::chrono_literals;
using Stopwatch = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kFewPosts = 1'000;
constexpr int kManyPosts = 1'000'000;
constexpr int kTableSamples = 1'500;
constexpr double kMaxTableRatio = 2;

constexpr std::size_t kWebFileBytes = 4 << 20;
constexpr int kWebFileSamples = 20;
constexpr double kMaxWebFileSeconds = 0.03;

constexpr int kConnections = 16;
constexpr int kPostsPerConnection = 300;
constexpr double kMinPostsPerSecond = 500;

constexpr std::array kCrowds = {1, 64, 256};
constexpr auto kRateTime = 500ms;
/// Each rate is the best of these, taken in turns with the other program's, each first in turn.
constexpr int kRateRounds = 6;
constexpr double kMinRateRatio = 0.95;

constexpr int kIdleConnections = 2'000;
/// Long enough for the server to take them all, well short of the silence that it allows.
constexpr auto kIdleSettling = 500ms;
constexpr std::size_t kMaxIdleResidentBytes = std::size_t{64} << 20;

/// Puts every post on the one board that is measured, over the last two days, with a new player
/// for about every fourth post.
Settings filled(const std::filesystem::path& database, int count) {
    constexpr int kMaxScore = 100'000;
    constexpr auto kSpread = std::chrono::seconds(std::chrono::days(2));
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    std::minstd_rand random;
    std::vector<Post> posts;
    posts.reserve(count);
    for (int i = 0; i < count; ++i) {
        posts.push_back({.board = {.game = 240, .mode = 2},
                         .nickname = "P" + std::to_string(random() % (count / 4)),
                         .score = static_cast<std::int64_t>(random() % kMaxScore),
                         .time = now - kSpread * (count - i) / count});
    }
    ScoreBook(database).record(posts);
    return {.database = database, .catalogue = shippedCatalogue()};
}

double secondsForTable(const Server& server, int sample) {
    const std::array days = {"", "&datum=1", "&datum=2"};
    BenchClient client(server.address());
    const auto start = Stopwatch::now();
    client.get(std::string("/loadAir.php?gameid=240&mod=2") + days[sample % days.size()]);
    return Seconds(Stopwatch::now() - start).count();
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

bool measureTables(const Server& small, const Server& large) {
    // In turns, so that other load on the machine weighs on both alike.
    std::vector<double> few;
    std::vector<double> many;
    for (int i = 0; i < kTableSamples; ++i) {
        few.push_back(secondsForTable(small, i));
        many.push_back(secondsForTable(large, i));
    }
    const double ratio = median(many) / median(few);
    std::printf("table: %.3f ms with %d posts, %.3f ms with %d: %.2f times (target: at most %g)\n",
                median(few) * 1000, kFewPosts, median(many) * 1000, kManyPosts, ratio,
                kMaxTableRatio);
    return ratio <= kMaxTableRatio;
}

std::string scoreForm(int client, int post) {
    return "nickname=N" + std::to_string(post) + "C" + std::to_string(client) +
           "&score=" + std::to_string(post * 331) + "&gameid=240&gameMode=2";
}

void postScores(const Server& server, int connection) {
    BenchClient client(server.address());
    for (int i = 0; i < kPostsPerConnection; ++i) {
        client.post("/submitAir.php", scoreForm(connection, i));
    }
}

bool measurePosts(const Server& server) {
    const auto start = Stopwatch::now();
    std::array<std::future<void>, kConnections> clients;
    for (int i = 0; i < kConnections; ++i) {
        clients[i] = std::async(std::launch::async, postScores, std::cref(server), i);
    }
    for (auto& client : clients) client.get();
    const double rate =
        kConnections * kPostsPerConnection / Seconds(Stopwatch::now() - start).count();
    std::printf("posts: %.0f a second from %d connections (target: at least %g)\n", rate,
                kConnections, kMinPostsPerSecond);
    return rate >= kMinPostsPerSecond;
}

/// Bytes that take about as long to compress as the page's WebAssembly does, byte for byte.
void writeWebFile(const std::filesystem::path& file) {
    constexpr int kLetters = 16;
    std::minstd_rand random;
    std::string bytes(kWebFileBytes, ' ');
    std::generate(bytes.begin(), bytes.end(),
                  [&] { return static_cast<char>('a' + random() % kLetters); });
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

bool measureWebFile(const std::filesystem::path& folder) {
    writeWebFile(folder / "web/app.wasm");
    const Server server(
        {.database = folder / "web.db", .catalogue = shippedCatalogue(), .web = folder / "web"});
    std::vector<double> samples;
    BenchClient client(server.address());
    for (int i = 0; i < kWebFileSamples; ++i) {
        const auto start = Stopwatch::now();
        client.get("/app.wasm", "gzip");
        samples.push_back(Seconds(Stopwatch::now() - start).count());
    }
    const double seconds = median(samples);
    std::printf(
        "web page: %.1f ms to download a file of %zu MiB, compressed (target: at most %g)\n",
        seconds * 1000, kWebFileBytes >> 20, kMaxWebFileSeconds * 1000);
    return seconds <= kMaxWebFileSeconds;
}

/// Answers a second that `clients` clients get at once, each asking again as soon as it has its
/// answer: posts if `posting`, otherwise tables.
double answersPerSecond(const std::string& address, int clients, bool posting) {
    std::atomic<long> answers = 0;
    std::latch ready(clients + 1);
    std::vector<std::future<void>> running;
    running.reserve(clients);
    for (int i = 0; i < clients; ++i) {
        running.push_back(std::async(std::launch::async, [&, i] {
            BenchClient client(address);
            ready.arrive_and_wait();
            const auto end = Stopwatch::now() + kRateTime;
            for (int post = 0; Stopwatch::now() < end; ++post) {
                if (posting) {
                    client.post("/submitAir.php", scoreForm(i, post));
                } else {
                    client.get("/loadAir.php?gameid=240&mod=2&datum=1");
                }
                ++answers;
            }
        }));
    }
    ready.arrive_and_wait();
    const auto start = Stopwatch::now();
    for (auto& client : running) client.get();
    return static_cast<double>(answers) / Seconds(Stopwatch::now() - start).count();
}

std::filesystem::path ownProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "brivomar-server";
}

/// This build's server beside `other`, if given, on databases of a thousand posts each. False if
/// this one answers fewer than 0.95 times as many as the other does.
bool measureRates(const std::filesystem::path& folder,
                  const std::optional<std::filesystem::path>& other) {
    filled(folder / "own.db", kFewPosts);
    const ServerProcess own(ownProgram(), folder / "own.db");
    std::optional<ServerProcess> theirs;
    if (other) theirs.emplace(*other, filled(folder / "other.db", kFewPosts).database);

    bool kept = true;
    for (const bool posting : {true, false}) {
        for (const int clients : kCrowds) {
            double ours = 0;
            double others = 0;
            for (int round = 0; round < kRateRounds; ++round) {
                const auto measureOurs = [&] {
                    ours = std::max(ours, answersPerSecond(own.address(), clients, posting));
                };
                if (round % 2 == 0) measureOurs();
                if (theirs) {
                    others =
                        std::max(others, answersPerSecond(theirs->address(), clients, posting));
                }
                if (round % 2 == 1) measureOurs();
            }
            std::printf("%s: %.0f a second from %d clients", posting ? "posts" : "tables", ours,
                        clients);
            if (theirs) {
                std::printf(", against %.0f: %.2f times (target: at least %g)", others,
                            ours / others, kMinRateRatio);
                kept = kept && ours >= kMinRateRatio * others;
            }
            std::printf("\n");
        }
    }
    return kept;
}

bool measureIdleConnections(const std::filesystem::path& folder) {
    filled(folder / "idle.db", kFewPosts);
    const ServerProcess server(ownProgram(), folder / "idle.db");
    BenchClient client(server.address());
    client.get("/loadAir.php?gameid=240&mod=2");
    const std::size_t alone = server.residentBytes();
    std::vector<boost::asio::ip::tcp::socket> idle;
    idle.reserve(kIdleConnections);
    for (int i = 0; i < kIdleConnections; ++i) idle.push_back(client.connect());
    std::this_thread::sleep_for(kIdleSettling);
    const std::size_t crowded = server.residentBytes();
    constexpr double kMebibyte = 1 << 20;
    std::printf(
        "idle: %.1f MiB resident beside %d idle connections, %.1f MiB alone (target: at most "
        "%zu)\n",
        crowded / kMebibyte, kIdleConnections, alone / kMebibyte, kMaxIdleResidentBytes >> 20);
    return crowded <= kMaxIdleResidentBytes;
}

bool meetsTargets(const std::optional<std::filesystem::path>& other) {
    const ScratchFolder folder;
    const Server small(filled(folder.path() / "few.db", kFewPosts));
    const Server large(filled(folder.path() / "many.db", kManyPosts));
    const bool tablesAreFast = measureTables(small, large);
    const bool webPageIsFast = measureWebFile(folder.path());
    const bool postsAreFast = measurePosts(large);
    const bool ratesKept = measureRates(folder.path(), other);
    return measureIdleConnections(folder.path()) && tablesAreFast && webPageIsFast &&
           postsAreFast && ratesKept;
}

}  // namespace
}  // namespace brivomar::server

int main(int argc, char** argv) {
    using namespace brivomar::server;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && (arguments.size() != 2 || arguments[0] != "--against")) {
        std::fprintf(stderr, "Usage: brivomar-server-bench [--against SERVER_PROGRAM]\n");
        return EXIT_FAILURE;
    }
    try {
        raiseDescriptorLimit();
        std::optional<std::filesystem::path> other;
        if (!arguments.empty()) other = arguments[1];
        return meetsTargets(other) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brivomar-server-bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
