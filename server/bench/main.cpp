// Measures the server over HTTP on loopback: what a table costs as posts pile up, how many durable
// posts it takes a second, how long a large file of the web page takes to download compressed, how
// many posts and tables it serves a second to crowds of clients and how long the slowest of them
// wait, and its size beside many idle connections and beside many clients that ask for a file of
// the web page and never read it, what a file of the page written a moment before costs, and its
// size as a file of the page is renamed over again and again, and once it is deleted.
// Given another server program, it measures that one's rates too, side by side. Its databases lie
// in TMPDIR, which should be on a real disk.

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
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
/// How many more rounds a figure that falls short of its target is given before it counts as short,
/// two at a time so that each program goes first in one, and a moment's load on the machine fails
/// nothing.
constexpr int kMostRepeatedRounds = 4;
constexpr double kMinRateRatio = 0.95;
/// Crowds of at least this many clients, whose tables the loops read side by side.
constexpr int kCrowd = 64;
constexpr double kMinCrowdTableRatio = 1.2;
/// Of posts, whose commits no thread waits for: from 64 clients, and from 256.
constexpr double kMinCrowdPostRatio = 1.2;
constexpr int kLargeCrowd = 256;
constexpr double kMinLargeCrowdPostRatio = 1.5;
/// How much larger the server may be once a crowd of posts has gone than before it came.
constexpr std::size_t kMaxResidentGrowthAfterPosts = std::size_t{8} << 20;
constexpr auto kPostingCrowdTime = 1s;
/// Of a lone client's table, which wakes the loop that takes its connection, reads its request and
/// sees it close: its threads may wait no more often than this for each.
constexpr double kMaxLoneTableSwitches = 4;
/// Long enough for the server to see the last client close.
constexpr auto kSwitchesSettling = 50ms;

constexpr int kIdleConnections = 2'000;
/// Long enough for the server to take them all, well short of the silence that it allows.
constexpr auto kIdleSettling = 500ms;
constexpr std::size_t kMaxIdleResidentBytes = std::size_t{64} << 20;

constexpr int kLargeFileStallers = 300;
constexpr int kWasmStallers = 2'000;
constexpr const char* kWasmName = "brivomar.wasm";
/// About the size of the page's WebAssembly, for when the page is not built.
constexpr std::size_t kStandInWasmBytes = 700'000;
/// Long enough for the server to begin every reply, well short of the time that a reply may wait.
constexpr auto kStallPatience = 3s;
constexpr std::size_t kMaxStalledResidentBytes = std::size_t{64} << 20;
constexpr double kMebibyte = 1 << 20;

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

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

/// Bytes that take about as long to compress as the page's WebAssembly does, byte for byte.
void writeWebFile(const std::filesystem::path& file) {
    constexpr int kLetters = 16;
    std::minstd_rand random;
    std::string bytes(kWebFileBytes, ' ');
    std::generate(bytes.begin(), bytes.end(),
                  [&] { return static_cast<char>('a' + random() % kLetters); });
    writeFile(file, bytes);
}

bool measureWebFile(const std::filesystem::path& folder, const std::filesystem::path& web) {
    const Server server(
        {.database = folder / "web.db", .catalogue = shippedCatalogue(), .web = web});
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

/// What a crowd of clients got: answers a second, the time within which 99 in 100 came, and how
/// many times the server's threads waited for each answer.
struct Rate {
    double perSecond = 0;
    double p99Seconds = 0;
    double switchesPerAnswer = 0;
};

/// What `clients` clients get at once, each asking again as soon as it has its answer: posts if
/// `posting`, otherwise tables.
Rate answerRate(const ServerProcess& server, int clients, bool posting) {
    const std::string& address = server.address();
    std::latch ready(clients + 1);
    std::vector<std::future<std::vector<double>>> running;
    running.reserve(clients);
    for (int i = 0; i < clients; ++i) {
        running.push_back(std::async(std::launch::async, [&, i] {
            BenchClient client(address);
            std::vector<double> waits;
            ready.arrive_and_wait();
            const auto end = Stopwatch::now() + kRateTime;
            for (int post = 0; Stopwatch::now() < end; ++post) {
                const auto asked = Stopwatch::now();
                if (posting) {
                    client.post("/submitAir.php", scoreForm(i, post));
                } else {
                    client.get("/loadAir.php?gameid=240&mod=2&datum=1");
                }
                waits.push_back(Seconds(Stopwatch::now() - asked).count());
            }
            return waits;
        }));
    }
    const std::size_t switchesBefore = server.voluntarySwitches();
    ready.arrive_and_wait();
    const auto start = Stopwatch::now();
    std::vector<double> waits;
    for (auto& client : running) {
        const std::vector<double> own = client.get();
        waits.insert(waits.end(), own.begin(), own.end());
    }
    const double seconds = Seconds(Stopwatch::now() - start).count();
    // Once the last connection has ended on the server's side too.
    std::this_thread::sleep_for(kSwitchesSettling);
    const auto switches = static_cast<double>(server.voluntarySwitches() - switchesBefore);
    constexpr double kPercentile = 0.99;
    const auto slowest =
        waits.begin() +
        static_cast<std::ptrdiff_t>(std::ceil(kPercentile * static_cast<double>(waits.size()))) - 1;
    std::nth_element(waits.begin(), slowest, waits.end());
    return {.perSecond = static_cast<double>(waits.size()) / seconds,
            .p99Seconds = *slowest,
            .switchesPerAnswer = switches / static_cast<double>(waits.size())};
}

std::filesystem::path ownFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::filesystem::path ownProgram() {
    return ownFolder() / "brivomar-server";
}

/// What this build must reach beside the other: a share of its rate and, for a crowd's tables, a
/// p99 no longer than its.
struct Target {
    double rateRatio = kMinRateRatio;
    bool p99NoLonger = false;

    static Target of(bool posting, int clients) {
        if (clients < kCrowd) return {};
        if (posting) {
            return {.rateRatio =
                        clients < kLargeCrowd ? kMinCrowdPostRatio : kMinLargeCrowdPostRatio};
        }
        return {.rateRatio = kMinCrowdTableRatio, .p99NoLonger = true};
    }

    bool isMet(const Rate& ours, const Rate& others) const {
        return ours.perSecond >= rateRatio * others.perSecond &&
               (!p99NoLonger || ours.p99Seconds <= others.p99Seconds);
    }
};

/// Prints what a lone client's request costs in switches of the server's threads, and whether a
/// table's stays within its target. A post is handed to the score book's writer, which waits for
/// the disk, and its reply handed back to the loop, so a post costs more than a table.
bool lonelySwitchesAreFew(bool posting, const Rate& ours, const Rate* others) {
    std::printf("%s: %.2f switches of the server's threads for each from 1 client",
                posting ? "posts" : "tables", ours.switchesPerAnswer);
    if (others != nullptr) std::printf(", against %.2f", others->switchesPerAnswer);
    const bool isMet = posting || ours.switchesPerAnswer <= kMaxLoneTableSwitches;
    if (!posting) std::printf(" (target: at most %g)", kMaxLoneTableSwitches);
    std::printf(isMet ? "\n" : ": short\n");
    return isMet;
}

/// Of rounds, the highest rate and the lowest p99 count, as the least disturbed by other load on
/// the machine, and the switches of the round with the highest rate.
void keepBest(Rate& kept, const Rate& measured) {
    const bool isFirst = kept.perSecond == 0;
    if (measured.perSecond > kept.perSecond) kept.switchesPerAnswer = measured.switchesPerAnswer;
    kept.perSecond = std::max(kept.perSecond, measured.perSecond);
    kept.p99Seconds =
        isFirst ? measured.p99Seconds : std::min(kept.p99Seconds, measured.p99Seconds);
}

/// This build's server beside `other`, if given, on databases of a thousand posts each. False if
/// any of this one's figures misses its target beside the other's.
bool measureRates(const std::filesystem::path& folder,
                  const std::optional<std::filesystem::path>& other) {
    filled(folder / "own.db", kFewPosts);
    const ServerProcess own(ownProgram(), folder / "own.db");
    std::optional<ServerProcess> theirs;
    if (other) theirs.emplace(*other, filled(folder / "other.db", kFewPosts).database);

    bool kept = true;
    for (const bool posting : {true, false}) {
        for (const int clients : kCrowds) {
            Rate ours;
            Rate others;
            const auto measureRound = [&](int round) {
                const auto measureOurs = [&] { keepBest(ours, answerRate(own, clients, posting)); };
                if (round % 2 == 0) measureOurs();
                if (theirs) keepBest(others, answerRate(*theirs, clients, posting));
                if (round % 2 == 1) measureOurs();
            };
            for (int round = 0; round < kRateRounds; ++round) measureRound(round);
            const Target target = Target::of(posting, clients);
            int repeated = 0;
            for (; theirs && !target.isMet(ours, others) && repeated < kMostRepeatedRounds;
                 repeated += 2) {
                measureRound(kRateRounds + repeated);
                measureRound(kRateRounds + repeated + 1);
            }
            std::printf("%s: %.0f a second from %d clients, p99 %.2f ms",
                        posting ? "posts" : "tables", ours.perSecond, clients,
                        ours.p99Seconds * 1000);
            if (theirs) {
                std::printf(
                    "; against %.0f, p99 %.2f ms: %.2f times as many (target: at least %g), p99 "
                    "%.2f times as long",
                    others.perSecond, others.p99Seconds * 1000, ours.perSecond / others.perSecond,
                    target.rateRatio, ours.p99Seconds / others.p99Seconds);
                if (target.p99NoLonger) std::printf(" (target: at most 1)");
                if (repeated > 0) std::printf(", after %d more rounds", repeated);
                if (!target.isMet(ours, others)) std::printf(": short");
                kept = kept && target.isMet(ours, others);
            }
            std::printf("\n");
            if (clients == 1)
                kept = lonelySwitchesAreFew(posting, ours, theirs ? &others : nullptr) && kept;
        }
    }
    return kept;
}

/// The server's size before and after a second of posts from a crowd, which it must give back.
bool measureSizeAfterPosts(const std::filesystem::path& folder) {
    const ServerProcess server(ownProgram(), filled(folder / "size.db", kFewPosts).database);
    BenchClient(server.address()).post("/submitAir.php", scoreForm(0, 0));
    const std::size_t before = server.residentBytes();
    for (auto end = Stopwatch::now() + kPostingCrowdTime; Stopwatch::now() < end;) {
        answerRate(server, kCrowd, true);
    }
    const std::size_t after = server.residentBytes();
    std::printf(
        "posts: %.1f MiB resident after a second of posts from %d clients, %.1f MiB before "
        "(target: within %zu of that)\n",
        after / kMebibyte, kCrowd, before / kMebibyte, kMaxResidentGrowthAfterPosts >> 20);
    return after <= before + kMaxResidentGrowthAfterPosts;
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
    std::printf(
        "idle: %.1f MiB resident beside %d idle connections, %.1f MiB alone (target: at most "
        "%zu)\n",
        crowded / kMebibyte, kIdleConnections, alone / kMebibyte, kMaxIdleResidentBytes >> 20);
    return crowded <= kMaxIdleResidentBytes;
}

/// How many of `sockets` have the start of a reply to read, once all have or `patience` is over.
int awaitReplies(std::vector<boost::asio::ip::tcp::socket>& sockets, Stopwatch::duration patience) {
    std::vector<pollfd> waiting;
    waiting.reserve(sockets.size());
    for (auto& socket : sockets) {
        waiting.push_back({.fd = socket.native_handle(), .events = POLLIN});
    }
    const auto end = Stopwatch::now() + patience;
    while (!waiting.empty() && Stopwatch::now() < end) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Stopwatch::now());
        poll(waiting.data(), waiting.size(), static_cast<int>(left.count()));
        std::erase_if(waiting, [](const pollfd& socket) { return socket.revents != 0; });
    }
    return static_cast<int>(sockets.size() - waiting.size());
}

/// The server's size while `clients` clients ask for `file` of the web page in `web` and read none
/// of it, so that the server keeps every reply until it gives up on them.
bool measureStalledDownloads(const std::filesystem::path& folder, const std::filesystem::path& web,
                             const std::string& file, int clients) {
    const ServerProcess server(ownProgram(), folder / (file + ".db"), {"--web", web.string()});
    BenchClient client(server.address());
    client.get('/' + file);
    const std::size_t alone = server.residentBytes();
    std::vector<boost::asio::ip::tcp::socket> stalled;
    stalled.reserve(clients);
    for (int i = 0; i < clients; ++i) stalled.push_back(client.askAndStall('/' + file));
    const int answered = awaitReplies(stalled, kStallPatience);
    const std::size_t crowded = server.residentBytes();
    std::printf(
        "stalled: %.1f MiB resident beside %d clients that never read %s of %.1f MiB, %.1f MiB "
        "alone (target: at most %zu)\n",
        crowded / kMebibyte, clients, file.c_str(),
        static_cast<double>(std::filesystem::file_size(web / file)) / kMebibyte, alone / kMebibyte,
        kMaxStalledResidentBytes >> 20);
    if (answered < clients) {
        std::printf("stalled: only %d of the %d had the start of a reply within %lld s\n", answered,
                    clients, static_cast<long long>(Seconds(kStallPatience).count()));
    }
    return crowded <= kMaxStalledResidentBytes && answered == clients;
}

/// The built web page's folder, as given or beside this program. Without one, a folder with a
/// stand-in for the page's WebAssembly, of the same kind and about the same size.
std::filesystem::path webPage(const std::optional<std::filesystem::path>& given,
                              const std::filesystem::path& scratch) {
    if (given) {
        if (!std::filesystem::is_regular_file(*given / kWasmName)) {
            throw std::runtime_error(given->string() + " holds no " + kWasmName);
        }
        return *given;
    }
    std::filesystem::path built = ownFolder() / "web";
    if (std::filesystem::is_regular_file(built / kWasmName)) return built;

    std::printf("stalled: the web page is not built, so a stand-in %s is served\n", kWasmName);
    constexpr std::string_view kWasmHeader("\0asm\1\0\0\0", 8);
    constexpr int kByteValues = 64;
    std::minstd_rand random;
    std::string bytes(kWasmHeader);
    bytes.resize(kStandInWasmBytes);
    std::generate(bytes.begin() + kWasmHeader.size(), bytes.end(),
                  [&] { return static_cast<char>(random() % kByteValues); });
    writeFile(scratch / "page" / kWasmName, bytes);
    return scratch / "page";
}

constexpr std::size_t kFreshFileBytes = std::size_t{1} << 20;
constexpr int kFreshFileStallers = 5'000;
constexpr int kFreshFileSamples = 21;
constexpr double kMaxFreshFileRatio = 1.5;
constexpr std::size_t kLargeFreshFileBytes = std::size_t{32} << 20;
constexpr int kLargeFreshFileAskers = 200;
constexpr int kLargeFreshFileRounds = 3;
/// Long enough for the server to take every request, short of the time that compressing takes.
constexpr auto kAskersSettling = 100ms;
constexpr double kMaxPostSecondsBesideAskers = 0.05;

/// `bytes` letters of `kinds` kinds, at random from `seed`.
std::string letters(std::size_t bytes, int kinds, unsigned seed) {
    std::minstd_rand random(seed);
    std::string text(bytes, ' ');
    std::generate(text.begin(), text.end(),
                  [&] { return static_cast<char>('a' + random() % kinds); });
    return text;
}

/// The name of the `i`th file of the page written long before the files that are compared with it.
std::string oldFileName(int i) {
    return "old" + std::to_string(i) + ".js";
}

/// Writes the files of the page that `measureFreshFiles` compares new ones with into `web`, long
/// before it runs, and answers when: a change time cannot be set back.
Stopwatch::time_point writeOldFiles(const std::filesystem::path& web) {
    constexpr int kLetters = 16;
    for (int i = 0; i < kFreshFileSamples; ++i) {
        writeFile(web / oldFileName(i), letters(kWebFileBytes, kLetters, i));
    }
    return Stopwatch::now();
}

/// What a file of the page costs that was written a moment before, as after a deploy: its size
/// beside clients that never read it, the time that its first download takes against the first of
/// a file of the same size written long before, minutes before the server started, whether a file
/// replaced by one of the same size and time is served anew, and how long a player's post waits
/// beside a crowd that asks for a large file at once.
bool measureFreshFiles(const std::filesystem::path& folder, Stopwatch::time_point oldWritten) {
    constexpr int kLetters = 16;
    const std::filesystem::path web = folder / "fresh";
    const Stopwatch::duration oldAge = Stopwatch::now() - oldWritten;
    writeFile(web / "fresh.wasm", letters(kFreshFileBytes, kLetters, 1));
    const bool stallersAreSmall =
        measureStalledDownloads(folder, web, "fresh.wasm", kFreshFileStallers);

    const ServerProcess server(ownProgram(), folder / "fresh.db", {"--web", web.string()});
    BenchClient client(server.address());
    const auto longAgo = std::filesystem::file_time_type::clock::now() - 1h;
    std::vector<double> fresh;
    std::vector<double> old;
    const auto firstRequest = [&](const std::string& name, std::vector<double>& samples) {
        const auto start = Stopwatch::now();
        client.get('/' + name, "gzip");
        samples.push_back(Seconds(Stopwatch::now() - start).count());
    };
    // The first request of each file, which reads and compresses it, in turns, so that other load
    // on the machine weighs on both alike.
    for (int i = 0; i < kFreshFileSamples; ++i) {
        const std::string name = "new" + std::to_string(i) + ".js";
        writeFile(web / name, letters(kWebFileBytes, kLetters, kFreshFileSamples + i));
        firstRequest(name, fresh);
        firstRequest(oldFileName(i), old);
    }
    const double ratio = median(fresh) / median(old);
    std::printf(
        "fresh: %.2f ms for the first download of a file of %zu MiB written a moment before, "
        "%.2f ms for one written %.0f s before the server started: %.2f times (target: at most "
        "%g)\n",
        median(fresh) * 1000, kWebFileBytes >> 20, median(old) * 1000, Seconds(oldAge).count(),
        ratio, kMaxFreshFileRatio);

    // In place, as `cp -p` does, and renamed into place, as `tar x` and `rsync -t` do.
    bool replacedAreServed = true;
    for (const bool renamed : {false, true}) {
        const std::string before = letters(kFreshFileBytes, kLetters, 4);
        const std::string after = letters(kFreshFileBytes, kLetters, 5);
        writeFile(web / "page.js", before);
        std::filesystem::last_write_time(web / "page.js", longAgo);
        client.get("/page.js");
        const auto written = web / (renamed ? "page.js.new" : "page.js");
        writeFile(written, after);
        std::filesystem::last_write_time(written, longAgo);
        if (renamed) std::filesystem::rename(written, web / "page.js");
        const bool served = client.get("/page.js").body() == after;
        std::printf("replaced: a file %s by one of the same size and time is %s (target: served)\n",
                    renamed ? "renamed over" : "copied over", served ? "served" : "not served");
        replacedAreServed = replacedAreServed && served;
    }

    std::vector<double> waits;
    for (int round = 0; round < kLargeFreshFileRounds; ++round) {
        writeFile(web / "large.js", letters(kLargeFreshFileBytes, kLetters, 6 + round));
        // Else the post's commit would wait for the file to reach the disk, as the file system
        // writes what came before it first.
        sync();
        std::vector<boost::asio::ip::tcp::socket> askers;
        askers.reserve(kLargeFreshFileAskers);
        for (int i = 0; i < kLargeFreshFileAskers; ++i) {
            askers.push_back(client.connect());
            boost::asio::write(askers.back(), boost::asio::buffer(std::string_view(
                                                  "GET /large.js HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                  "Accept-Encoding: gzip\r\n\r\n")));
        }
        std::this_thread::sleep_for(kAskersSettling);
        const auto start = Stopwatch::now();
        client.post("/submitAir.php", scoreForm(0, round));
        waits.push_back(Seconds(Stopwatch::now() - start).count());
        awaitReplies(askers, kStallPatience);
    }
    std::printf(
        "fresh: a post answered in %.1f ms beside %d clients that ask at once for a file of %zu "
        "MiB written a moment before, the median of %d (target: at most %g)\n",
        median(waits) * 1000, kLargeFreshFileAskers, kLargeFreshFileBytes >> 20,
        kLargeFreshFileRounds, kMaxPostSecondsBesideAskers * 1000);
    return stallersAreSmall && ratio <= kMaxFreshFileRatio && replacedAreServed &&
           median(waits) <= kMaxPostSecondsBesideAskers;
}

constexpr int kVersions = 150;
constexpr auto kVersionInterval = 500ms;
constexpr int kVersionReaders = 8;
constexpr std::size_t kMaxVersionsResidentBytes = std::size_t{64} << 20;
constexpr std::size_t kMaxResidentBytesAfterDeletion = std::size_t{16} << 20;

/// The server's size while a file of the page of 4 MiB is renamed over every half second beside
/// clients that read it without pause, and once the file is deleted and a request comes a second
/// later: each version's memory must go back to the system once no reply holds it.
bool measureVersions(const std::filesystem::path& folder) {
    constexpr int kLetters = 16;
    const std::filesystem::path web = folder / "versions";
    writeFile(web / "app.js", letters(kWebFileBytes, kLetters, 0));
    // Asked for once the other has gone: only a request for a file of the page lets go of files.
    writeFile(web / "index.html", "<p>");
    const ServerProcess server(ownProgram(), folder / "versions.db", {"--web", web.string()});
    BenchClient client(server.address());
    client.get("/loadAir.php?gameid=240&mod=2");
    const std::size_t alone = server.residentBytes();

    std::atomic<bool> reading = true;
    std::vector<std::future<void>> readers;
    readers.reserve(kVersionReaders);
    for (int i = 0; i < kVersionReaders; ++i) {
        readers.push_back(std::async(std::launch::async, [&, i] {
            BenchClient reader(server.address());
            while (reading) reader.get("/app.js", i % 2 == 0 ? "gzip" : "");
        }));
    }
    std::size_t most = 0;
    for (int version = 1; version <= kVersions; ++version) {
        writeFile(web / "app.js.new", letters(kWebFileBytes, kLetters, version));
        std::filesystem::rename(web / "app.js.new", web / "app.js");
        std::this_thread::sleep_for(kVersionInterval);
        most = std::max(most, server.residentBytes());
    }
    reading = false;
    for (auto& reader : readers) reader.get();

    std::filesystem::remove(web / "app.js");
    std::this_thread::sleep_for(1s);
    client.get("/index.html");
    const std::size_t after = server.residentBytes();
    std::printf(
        "versions: at most %.1f MiB resident through %d versions of a file of %zu MiB beside %d "
        "readers (target: under %zu), %.1f MiB once it was deleted and a request came a second "
        "later, %.1f MiB alone (target: within %zu of that)\n",
        most / kMebibyte, kVersions, kWebFileBytes >> 20, kVersionReaders,
        kMaxVersionsResidentBytes >> 20, after / kMebibyte, alone / kMebibyte,
        kMaxResidentBytesAfterDeletion >> 20);
    return most < kMaxVersionsResidentBytes && after <= alone + kMaxResidentBytesAfterDeletion;
}

constexpr std::size_t kDownloadBytes = std::size_t{64} << 20;
constexpr int kDownloaders = 4;
constexpr double kMinTableRatioBesideDownloads = 0.9;
constexpr double kMinTableRatioBesideIdle = 0.95;

/// Clients that download `target` over and over, as fast as they can, for as long as this object
/// lives.
class Downloaders {
public:
    Downloaders(const std::string& address, const std::string& target, int count) {
        for (int i = 0; i < count; ++i) {
            running.push_back(std::async(std::launch::async, [this, address, target] {
                BenchClient client(address);
                std::vector<char> bytes(std::size_t{1} << 20);
                const std::string request =
                    "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
                while (going) {
                    boost::asio::ip::tcp::socket socket = client.connect();
                    boost::asio::write(socket, boost::asio::buffer(request));
                    boost::system::error_code error;
                    while (!error) socket.read_some(boost::asio::buffer(bytes), error);
                }
            }));
        }
    }
    Downloaders(const Downloaders&) = delete;
    Downloaders& operator=(const Downloaders&) = delete;
    ~Downloaders() {
        going = false;
        for (auto& downloader : running) downloader.wait();
    }

private:
    std::atomic<bool> going = true;
    std::vector<std::future<void>> running;
};

/// A lone client's tables beside clients that download a large file as fast as they can, and beside
/// a connection that sends nothing, against `other`'s, if given. False if one misses its target.
bool measureLoneTablesBesideOthers(const std::filesystem::path& folder,
                                   const std::optional<std::filesystem::path>& other) {
    constexpr int kLetters = 16;
    const std::filesystem::path web = folder / "downloads";
    writeFile(web / "large.data", letters(kDownloadBytes, kLetters, 0));
    const std::vector<std::string> options = {"--web", web.string()};
    const ServerProcess own(ownProgram(), filled(folder / "own-beside.db", kFewPosts).database,
                            options);
    std::optional<ServerProcess> theirs;
    if (other) {
        theirs.emplace(*other, filled(folder / "other-beside.db", kFewPosts).database, options);
    }
    BenchClient(own.address()).get("/large.data");
    if (theirs) BenchClient(theirs->address()).get("/large.data");

    bool kept = true;
    for (const bool besideDownloads : {true, false}) {
        const auto measure = [&](const ServerProcess& server) {
            std::optional<Downloaders> downloaders;
            std::optional<boost::asio::ip::tcp::socket> idle;
            BenchClient client(server.address());
            if (besideDownloads) {
                downloaders.emplace(server.address(), "/large.data", kDownloaders);
            } else {
                idle.emplace(client.connect());
            }
            return answerRate(server, 1, false);
        };
        Rate ours;
        Rate others;
        for (int round = 0; round < kRateRounds; ++round) {
            if (round % 2 == 0) keepBest(ours, measure(own));
            if (theirs) keepBest(others, measure(*theirs));
            if (round % 2 == 1) keepBest(ours, measure(own));
        }
        const double target =
            besideDownloads ? kMinTableRatioBesideDownloads : kMinTableRatioBesideIdle;
        std::printf(
            "tables: %.0f a second from 1 client beside %s, p99 %.2f ms, %.2f switches each",
            ours.perSecond,
            besideDownloads ? "4 clients that download 64 MiB as fast as they can"
                            : "1 idle connection",
            ours.p99Seconds * 1000, ours.switchesPerAnswer);
        bool isMet = besideDownloads || ours.switchesPerAnswer <= kMaxLoneTableSwitches;
        if (!besideDownloads) std::printf(" (target: at most %g)", kMaxLoneTableSwitches);
        if (theirs) {
            std::printf("; against %.0f, p99 %.2f ms: %.2f times as many (target: at least %g)",
                        others.perSecond, others.p99Seconds * 1000,
                        ours.perSecond / others.perSecond, target);
            isMet = isMet && ours.perSecond >= target * others.perSecond;
        }
        std::printf(isMet ? "\n" : ": short\n");
        kept = kept && isMet;
    }
    return kept;
}

struct Options {
    std::optional<std::filesystem::path> against;
    std::optional<std::filesystem::path> web;
};

bool meetsTargets(const Options& options) {
    const ScratchFolder folder;
    const Stopwatch::time_point oldWritten = writeOldFiles(folder.path() / "fresh");
    const Server small(filled(folder.path() / "few.db", kFewPosts));
    const Server large(filled(folder.path() / "many.db", kManyPosts));
    const std::filesystem::path web = folder.path() / "web";
    writeWebFile(web / "app.wasm");
    const bool tablesAreFast = measureTables(small, large);
    const bool webPageIsFast = measureWebFile(folder.path(), web);
    const bool postsAreFast = measurePosts(large);
    const bool ratesKept = measureRates(folder.path(), options.against);
    const bool loneTablesKept = measureLoneTablesBesideOthers(folder.path(), options.against);
    const bool postsAreGivenBack = measureSizeAfterPosts(folder.path());
    const bool idleAreSmall = measureIdleConnections(folder.path());
    const bool largeFileStallersAreSmall =
        measureStalledDownloads(folder.path(), web, "app.wasm", kLargeFileStallers);
    const bool wasmStallersAreSmall = measureStalledDownloads(
        folder.path(), webPage(options.web, folder.path()), kWasmName, kWasmStallers);
    const bool freshFilesAreCheap = measureFreshFiles(folder.path(), oldWritten);
    const bool versionsAreLetGo = measureVersions(folder.path());
    return tablesAreFast && webPageIsFast && postsAreFast && ratesKept && loneTablesKept &&
           postsAreGivenBack && idleAreSmall && largeFileStallersAreSmall && wasmStallersAreSmall &&
           freshFilesAreCheap && versionsAreLetGo;
}

/// Each option at most once; nothing if the arguments are not understood.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments) {
    if (arguments.size() % 2 != 0) return std::nullopt;
    Options options;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& name = arguments[i];
        auto& option = name == "--web" ? options.web : options.against;
        if ((name != "--against" && name != "--web") || option) return std::nullopt;
        option = arguments[i + 1];
    }
    return options;
}

}  // namespace
}  // namespace brivomar::server

int main(int argc, char** argv) {
    using namespace brivomar::server;
    const std::optional<Options> options =
        parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        std::fprintf(
            stderr,
            "Usage: brivomar-server-bench [--against SERVER_PROGRAM] [--web WEB_PAGE_DIR]\n");
        return EXIT_FAILURE;
    }
    try {
        raiseDescriptorLimit();
        return meetsTargets(*options) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brivomar-server-bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
