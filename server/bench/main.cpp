// Measures the server over HTTP on loopback: what a table costs as posts pile up, how many durable
// posts it takes a second, and how long a large file of the web page takes to download compressed.
// Its databases lie in TMPDIR, which should be on a real disk.

#include <httplib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <random>
#include <vector>

#include "server/bench/scratch_folder.h"
#include "server/command_line.h"
#include "server/server.h"

namespace brivomar::server {
namespace {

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

void requireOk(const httplib::Result& result) {
    if (!result || result->status != static_cast<int>(Status::Ok)) {
        throw std::runtime_error("a request failed");
    }
}

double secondsForTable(const Server& server, int sample) {
    const std::array days = {"", "&datum=1", "&datum=2"};
    const auto start = Stopwatch::now();
    requireOk(httplib::Client(server.address())
                  .Get(std::string("/loadAir.php?gameid=240&mod=2") + days[sample % days.size()]));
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

void postScores(const Server& server, int connection) {
    httplib::Client client(server.address());
    client.set_tcp_nodelay(true);
    for (int i = 0; i < kPostsPerConnection; ++i) {
        const std::string nickname = "N" + std::to_string(i) + "C" + std::to_string(connection);
        requireOk(client.Post("/submitAir.php", httplib::Params{{"nickname", nickname},
                                                                {"score", std::to_string(i * 331)},
                                                                {"gameid", "240"},
                                                                {"gameMode", "2"}}));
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
    for (int i = 0; i < kWebFileSamples; ++i) {
        httplib::Client client(server.address());
        client.set_decompress(false);
        const auto start = Stopwatch::now();
        requireOk(client.Get("/app.wasm", {{"Accept-Encoding", "gzip"}}));
        samples.push_back(Seconds(Stopwatch::now() - start).count());
    }
    const double seconds = median(samples);
    std::printf(
        "web page: %.1f ms to download a file of %zu MiB, compressed (target: at most %g)\n",
        seconds * 1000, kWebFileBytes >> 20, kMaxWebFileSeconds * 1000);
    return seconds <= kMaxWebFileSeconds;
}

bool meetsTargets() {
    const ScratchFolder folder;
    const Server small(filled(folder.path() / "few.db", kFewPosts));
    const Server large(filled(folder.path() / "many.db", kManyPosts));
    const bool tablesAreFast = measureTables(small, large);
    const bool webPageIsFast = measureWebFile(folder.path());
    return measurePosts(large) && tablesAreFast && webPageIsFast;
}

}  // namespace
}  // namespace brivomar::server

int main() {
    try {
        return brivomar::server::meetsTargets() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brivomar-server-bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
