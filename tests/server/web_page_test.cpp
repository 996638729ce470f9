#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "server/bench/scratch_folder.h"
#include "server/bench/server_process.h"
#include "server/server.h"
#include "server/web_page.h"
#include "tests/server/http.h"
#include "tests/server/leases.h"
#include "tests/server/slow_clients.h"

namespace brivomar::server {
namespace {

using Stopwatch = std::chrono::steady_clock;

class ServerWebPage : public testing::Test {
protected:
    Settings settings() const {
        writeFile(web / "index.html", "<p>Hello");
        return {
            .database = scratch.path() / "scores.db", .catalogue = BRIVOMAR_CATALOGUE, .web = web};
    }

    httplib::Response get(const std::string& target, const httplib::Headers& headers = {}) const {
        return fetch(server.address(), target, headers);
    }

    ScratchFolder scratch;
    std::filesystem::path web = scratch.path() / "web";
    Server server{settings()};
};

TEST_F(ServerWebPage, ServesFilesUnderTheMediaTypesThatBrowsersInsistOn) {
    EXPECT_EQ(get("/?from=homescreen").body, "<p>Hello");
    EXPECT_EQ(get("http://scores.example.com/?from=homescreen").body, "<p>Hello");
    EXPECT_EQ(get("/").get_header_value("Content-Type"), "text/html; charset=utf-8");
    for (const auto& [name, mediaType] : Variables{{"app.wasm", "application/wasm"},
                                                   {"worker.js", "text/javascript; charset=utf-8"},
                                                   {"app.webmanifest", "application/manifest+json"},
                                                   {"fonts/text.woff2", "font/woff2"},
                                                   {"app.data", "application/octet-stream"}}) {
        const std::string bytes = name + '\0' + "\r\n\xFF";
        writeFile(web / name, bytes);
        const httplib::Response reply = get("/" + name);
        EXPECT_EQ(reply.body, bytes);
        EXPECT_EQ(reply.get_header_value("Content-Type"), mediaType);
    }
}

TEST_F(ServerWebPage, ACachedFileIsGoodUntilItsContentChanges) {
    const httplib::Response first = get("/");
    EXPECT_EQ(first.get_header_value("Cache-Control"), "no-cache");
    const httplib::Headers cached = {{"If-None-Match", first.get_header_value("ETag")}};
    EXPECT_EQ(get("/", cached).status, 304);

    writeFile(web / "index.html", "<p>Howdy");
    EXPECT_EQ(get("/", cached).body, "<p>Howdy");
}

/// Counts the times that any process opens a file, as the system tells.
class Opens {
public:
    // With its closes, or the system would tell of opens in a row as one.
    explicit Opens(const std::filesystem::path& file)
        : watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (watch < 0 || inotify_add_watch(watch, file.c_str(), IN_OPEN | IN_CLOSE) < 0) {
            throw std::runtime_error("cannot watch " + file.string());
        }
    }
    Opens(const Opens&) = delete;
    Opens& operator=(const Opens&) = delete;
    ~Opens() { close(watch); }

    /// Since it was made, or since the last count.
    int count() const {
        int opens = 0;
        alignas(inotify_event) std::array<char, 4096> events{};
        for (ssize_t size = 0; (size = read(watch, events.data(), events.size())) > 0;) {
            // A watch on a file gives events without names: each is of the one size.
            for (ssize_t at = 0; at < size; at += sizeof(inotify_event)) {
                inotify_event event{};
                std::memcpy(&event, events.data() + at, sizeof event);
                if ((event.mask & IN_OPEN) != 0) ++opens;
            }
        }
        return opens;
    }

private:
    int watch;
};

/// A script that takes a good part of a second to compress.
std::string slowToCompress() {
    constexpr std::size_t kBytes = std::size_t{32} << 20;
    constexpr int kLetters = 16;
    std::minstd_rand random;
    std::string bytes(kBytes, ' ');
    std::generate(bytes.begin(), bytes.end(),
                  [&] { return static_cast<char>('a' + random() % kLetters); });
    return bytes;
}

/// How many of this process's descriptors are open on `file`, as the system tells.
int descriptorsOpenOn(const std::filesystem::path& file) {
    const std::filesystem::path wanted = std::filesystem::canonical(file);
    std::error_code error;
    int open = 0;
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
        open += static_cast<int>(std::filesystem::read_symlink(descriptor, error) == wanted);
    }
    return open;
}

/// Whether any of `sockets` has a reply to read.
bool anyAnswered(const std::vector<int>& sockets) {
    return std::any_of(sockets.begin(), sockets.end(), [](int socket) {
        pollfd ready{.fd = socket, .events = POLLIN};
        return poll(&ready, 1, 0) == 1;
    });
}

TEST_F(ServerWebPage, ReadsAFileOnceForEachVersionHoweverLittleAgoItWasWritten) {
    const std::string first = slowToCompress();
    writeFile(web / "app.js", first);
    const Opens opens(web / "app.js");
    std::vector<int> together;
    for (const char* coding : {"gzip", "identity", "gzip", "identity", "gzip", "identity"}) {
        together.push_back(connectTo(server.address()));
        const std::string request =
            "GET /app.js HTTP/1.1\r\nHost: x\r\nAccept-Encoding: " + std::string(coding) +
            "\r\n\r\n";
        send(together.back(), request.data(), request.size(), MSG_NOSIGNAL);
    }
    // All asked while the first was still being read and compressed.
    ASSERT_FALSE(anyAnswered(together));
    // The system tells of opens in a row as one, so those that overlap are counted as they hold
    // the file open.
    int mostOpen = 0;
    for (const int socket : together) {
        pollfd ready{.fd = socket, .events = POLLIN};
        for (int waits = 0; poll(&ready, 1, 5) == 0 && waits < 12'000; ++waits) {
            mostOpen = std::max(mostOpen, descriptorsOpenOn(web / "app.js"));
        }
        std::array<char, 12> status{};
        ASSERT_EQ(recv(socket, status.data(), status.size(), MSG_WAITALL), 12);
        EXPECT_EQ(std::string_view(status.data(), status.size()), "HTTP/1.1 200");
        close(socket);
    }
    EXPECT_EQ(mostOpen, 1);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(get("/app.js").body == first);
    EXPECT_EQ(opens.count(), 1);

    // Written again in place a moment later, with the same size and time, as `cp -p` does.
    const auto time = std::filesystem::last_write_time(web / "app.js");
    const std::string second(first.size(), ' ');
    writeFile(web / "app.js", second);
    std::filesystem::last_write_time(web / "app.js", time);
    opens.count();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(get("/app.js").body == second);
    EXPECT_EQ(opens.count(), 1);
}

TEST_F(ServerWebPage, AFileReplacedByOneOfTheSameSizeAndTimeIsServedAnew) {
    // As a build of a while ago would have left them.
    const auto built = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const auto inPlace = [&](const std::filesystem::path& file, const std::string& bytes) {
        writeFile(file, bytes);
        std::filesystem::last_write_time(file, built);
    };
    const auto renamed = [&](const std::filesystem::path& file, const std::string& bytes) {
        const auto beside = file.parent_path() / ".new";
        inPlace(beside, bytes);
        std::filesystem::rename(beside, file);
    };
    const struct {
        std::string name;
        std::function<void(const std::filesystem::path&, const std::string&)> replace;
    } cases[] = {{"copied over it, as cp -p does", inPlace},
                 {"renamed into its place, as tar and rsync do", renamed}};
    const httplib::Headers browser = {{"Accept-Encoding", "gzip"}};
    for (const auto& [name, replace] : cases) {
        const std::string before(10'000, ';');
        const std::string after(before.size(), ' ');
        inPlace(web / "app.js", before);
        ASSERT_TRUE(get("/app.js").body == before) << name;
        const std::string packed = get("/app.js", browser).body;

        replace(web / "app.js", after);
        EXPECT_TRUE(get("/app.js").body == after) << name;
        EXPECT_TRUE(get("/app.js", browser).body != packed) << name;
    }
}

/// Whether `body` is one of the versions that `versionOf` makes: all of one letter, and whole.
bool isOneWholeVersion(std::string_view body, std::size_t size) {
    return body.size() == size && body.find_first_not_of(body.front()) == std::string_view::npos;
}

/// A version of a file of the page: `size` bytes of the `i`th letter.
std::string versionOf(int i, std::size_t size) {
    return std::string(size, static_cast<char>('a' + i % 26));
}

/// Runs `command` through the shell, as an operator would type it.
void runInShell(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

/// What clients that ask for a file of the page again and again were given.
struct Tally {
    int whole = 0;
    std::vector<std::string> faults;  ///< Each reply that was neither whole nor a 503 to retry.
};

/// Asks for `target` again and again from `readers` clients at once, half of them for it
/// compressed, until `done` ends, and tallies the replies: each must be a whole version of `size`
/// bytes, or a 503 to ask again.
Tally readWhile(const std::string& address, const std::string& target, std::size_t size,
                int readers, const std::function<void()>& done) {
    std::atomic<bool> reading = true;
    std::vector<std::future<Tally>> running;
    running.reserve(readers);
    for (int i = 0; i < readers; ++i) {
        running.push_back(std::async(std::launch::async, [&, i] {
            const httplib::Headers coding = {{"Accept-Encoding", i % 2 == 0 ? "gzip" : "identity"}};
            Tally tally;
            httplib::Client client(address);
            while (reading) {
                const httplib::Result reply = client.Get(target, coding);
                if (!reply) continue;
                if (reply->status == 503 && reply->get_header_value("Retry-After") == "1") continue;
                if (reply->status == 200 && isOneWholeVersion(reply->body, size)) {
                    ++tally.whole;
                } else {
                    tally.faults.push_back(std::to_string(reply->status) + " of " +
                                           std::to_string(reply->body.size()) + " bytes");
                }
            }
            return tally;
        }));
    }
    done();
    reading = false;
    Tally all;
    for (auto& reader : running) {
        Tally tally = reader.get();
        all.whole += tally.whole;
        all.faults.insert(all.faults.end(), tally.faults.begin(), tally.faults.end());
    }
    return all;
}

TEST_F(ServerWebPage, ServesOnlyWholeVersionsOfAFileThatCpCopiesOverInPlace) {
    constexpr std::size_t kBytes = 200'000;
    constexpr int kCopies = 8;
    // Long enough for a file to count as at rest by its times: cp cuts it to nothing before it
    // marks the change, so for a moment it looks empty and unchanged.
    constexpr auto kRest = std::chrono::milliseconds(1100);
    const auto copy = [&](int i) {
        return "cp " + (scratch.path() / std::to_string(i)).string() + ' ' +
               (web / "style.css").string();
    };
    for (int i = 0; i <= kCopies; ++i) {
        writeFile(scratch.path() / std::to_string(i), versionOf(i, kBytes));
    }
    runInShell(copy(0));
    const Tally tally = readWhile(server.address(), "/style.css", kBytes, 4, [&] {
        for (int i = 1; i <= kCopies; ++i) {
            std::this_thread::sleep_for(kRest);
            runInShell(copy(i));
        }
    });
    EXPECT_GT(tally.whole, 0);
    EXPECT_THAT(tally.faults, testing::IsEmpty());
    EXPECT_TRUE(get("/style.css").body == versionOf(kCopies, kBytes));
}

TEST_F(ServerWebPage, ServesNoPartThatAWriterLeavesWhileItPausesOrThatATruncationLeaves) {
    constexpr std::size_t kBytes = 100'000;
    const struct {
        std::string name;
        bool servedBefore;
        bool truncatedOnly;
    } cases[] = {{"paused-served-before", true, false},
                 {"paused-never-served", false, false},
                 {"truncated-served-before", true, true}};
    for (const auto& [name, servedBefore, truncatedOnly] : cases) {
        const std::string target = "/" + name + ".js";
        const auto file = web / target.substr(1);
        writeFile(file, versionOf(0, kBytes));
        if (servedBefore) {
            ASSERT_TRUE(get(target).body == versionOf(0, kBytes)) << name;
        }
        const std::string next = versionOf(1, kBytes);
        // Cut to nothing by a path, or cut and half written by a writer that holds it open while
        // a client asks.
        std::optional<std::ofstream> writer;
        if (truncatedOnly) {
            std::filesystem::resize_file(file, 0);
        } else {
            writer.emplace(file, std::ios::binary | std::ios::trunc);
            writer->write(next.data(), static_cast<std::streamsize>(next.size() / 2));
            writer->flush();
        }
        const httplib::Response meanwhile = get(target);
        if (servedBefore) {
            EXPECT_EQ(meanwhile.status, 200) << name;
            EXPECT_TRUE(meanwhile.body == versionOf(0, kBytes))
                << name << ": " << meanwhile.body.size() << " bytes";
        } else {
            EXPECT_EQ(meanwhile.status, 503) << name << ": " << meanwhile.body.size() << " bytes";
        }
        if (writer) {
            writer->write(next.data() + next.size() / 2,
                          static_cast<std::streamsize>(next.size() - next.size() / 2));
            writer.reset();
        } else {
            writeFile(file, next);
        }
        EXPECT_TRUE(get(target).body == next) << name;
    }
}

TEST_F(ServerWebPage, AnswersARequestForAFileThatNeverRestsWithinTwoSeconds) {
    constexpr std::size_t kBytes = 100'000;
    const struct {
        std::string name;
        bool servedBefore;
    } cases[] = {{"served-before", true}, {"never-served", false}};
    for (const auto& [name, servedBefore] : cases) {
        const auto file = web / (name + ".js");
        writeFile(file, std::string(kBytes, 'a'));
        if (servedBefore) {
            ASSERT_TRUE(get('/' + file.filename().string()).body == std::string(kBytes, 'a'));
        }
        std::atomic<bool> writing = true;
        // Renamed over without pause, each a new version.
        auto writer = std::async(std::launch::async, [&] {
            for (int i = 0; writing; ++i) {
                writeFile(web / ".new", std::string(kBytes, static_cast<char>('a' + i % 26)));
                std::filesystem::rename(web / ".new", file);
            }
        });
        const auto asked = Stopwatch::now();
        const httplib::Response reply = get('/' + file.filename().string());
        const auto waited = Stopwatch::now() - asked;
        writing = false;
        writer.get();
        EXPECT_LT(waited, std::chrono::seconds(2)) << name;
        if (reply.status == 503) {
            EXPECT_EQ(reply.get_header_value("Retry-After"), "1") << name;
        } else {
            ASSERT_EQ(reply.status, 200) << name;
            EXPECT_TRUE(isOneWholeVersion(reply.body, kBytes)) << name;
        }
        // A version that was still is served before any is turned away.
        EXPECT_TRUE(!servedBefore || reply.status == 200) << name;
    }
}

TEST_F(ServerWebPage, ATagListOrAStarSparesTheClientTheFile) {
    const std::string tag = get("/").get_header_value("ETag");
    const std::string strong = tag.substr(2);
    const struct {
        std::string ifNoneMatch;
        int status;
    } cases[] = {
        {tag, 304},           {strong, 304},
        {"*", 304},           {"\"other\", " + tag + " ,W/\"more\"", 304},
        {"\"other\"", 200},   {tag + "x", 200},
        {"bad, " + tag, 200}, {"", 200},
    };
    for (const auto& [ifNoneMatch, status] : cases) {
        const httplib::Response reply = get("/", {{"If-None-Match", ifNoneMatch}});
        EXPECT_EQ(reply.status, status) << ifNoneMatch;
        // A 304 stands for the body that the client keeps, so it gives no length.
        EXPECT_EQ(reply.has_header("Content-Length"), status == 200) << ifNoneMatch;
        EXPECT_EQ(reply.body, status == 200 ? "<p>Hello" : "") << ifNoneMatch;
    }
}

TEST_F(ServerWebPage, CompressesOnlyForClientsThatTakeGzipByTheirWeights) {
    writeFile(web / "app.js", std::string(10'000, ';'));
    const struct {
        std::string acceptEncoding;
        bool packed;
    } cases[] = {
        {"gzip", true},          {"GZIP", true},   {"x-gzip", true},       {"br, gzip;q=0.5", true},
        {"gzip;q=0.001", true},  {"*", true},      {"gzip ; q=1", true},   {"gzip;q=0", false},
        {"gzip;Q=0.000", false}, {"*;q=0", false}, {"gzip;q=0, *", false}, {"deflate, br", false},
        {"identity", false},     {"", false},
    };
    for (const auto& [acceptEncoding, packed] : cases) {
        const httplib::Response reply = get("/app.js", {{"Accept-Encoding", acceptEncoding}});
        EXPECT_EQ(reply.get_header_value("Content-Encoding"), packed ? "gzip" : "")
            << acceptEncoding;
        EXPECT_EQ(reply.body.size() < 10'000, packed) << acceptEncoding;
    }
}

TEST_F(ServerWebPage, CompressesOnceForClientsThatAskForIt) {
    const std::string script(100'000, ';');
    writeFile(web / "app.js", script);
    const httplib::Headers browser = {{"Accept-Encoding", "gzip, deflate, br"}};
    EXPECT_LT(get("/app.js", browser).body.size(), script.size() / 10);

    const httplib::Result unpacked = httplib::Client(server.address()).Get("/app.js", browser);
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(unpacked->body, script);
}

TEST_F(ServerWebPage, ACompressedFileKeepsUpWithItsContent) {
    const httplib::Headers browser = {{"Accept-Encoding", "gzip"}};
    httplib::Client client(server.address());
    for (const char fill : {';', ' ', ';'}) {
        const std::string script(100'000, fill);
        writeFile(web / "app.js", script);
        const std::string packed = get("/app.js", browser).body;
        EXPECT_EQ(get("/app.js", browser).body, packed);
        const httplib::Result unpacked = client.Get("/app.js", browser);
        ASSERT_TRUE(unpacked);
        EXPECT_EQ(unpacked->body, script);
    }
}

TEST_F(ServerWebPage, CompressesEachContentOnlyOnce) {
    writeFile(web / "app.js", slowToCompress());
    const httplib::Headers browser = {{"Accept-Encoding", "gzip"}};
    std::vector<Stopwatch::duration> times;
    for (int i = 0; i < 2; ++i) {
        const auto start = Stopwatch::now();
        EXPECT_EQ(get("/app.js", browser).status, 200);
        times.push_back(Stopwatch::now() - start);
    }
    // Reading and sending the file again is all that the second request costs.
    EXPECT_LT(times[1], times[0] / 3);
}

TEST_F(ServerWebPage, ServesACompressedFileWhileCompressingAnother) {
    writeFile(web / "small.js", std::string(1000, ';'));
    writeFile(web / "large.js", slowToCompress());
    const httplib::Headers browser = {{"Accept-Encoding", "gzip"}};
    ASSERT_EQ(get("/small.js", browser).status, 200);

    const auto start = Stopwatch::now();
    auto large = std::async(std::launch::async, [&] { return get("/large.js", browser).status; });
    Stopwatch::duration longestSmall{};
    while (large.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        const auto asked = Stopwatch::now();
        EXPECT_EQ(get("/small.js", browser).status, 200);
        longestSmall = std::max(longestSmall, Stopwatch::now() - asked);
    }
    EXPECT_EQ(large.get(), 200);
    EXPECT_LT(longestSmall, (Stopwatch::now() - start) / 4);
}

/// How many connections to the server at `address` on this machine have had all that came on them
/// read by the server, as the system tells.
int requestsTakenBy(const std::string& address) {
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    int taken = 0;
    constexpr unsigned kEstablished = 1;
    while (std::getline(table, line)) {
        // Such as "0: 0100007F:1F90 0100007F:D2A4 01 00000000:00000000 ...": the local address
        // and port, the other end's, the state, and the bytes waiting to be sent and to be read.
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues;
        fields >> slot >> local >> remote >> state >> queues;
        taken += static_cast<int>(
            std::stoi(local.substr(local.find(':') + 1), nullptr, 16) == port &&
            std::stoul(state, nullptr, 16) == kEstablished && queues.ends_with(":00000000"));
    }
    return taken;
}

TEST_F(ServerWebPage, AnswersAPlayerWhileACrowdWaitsForOneCompression) {
    constexpr int kCrowd = 200;
    writeFile(web / "large.js", slowToCompress());
    // Else the post's commit would wait for the file to reach the disk, which the file system
    // writes first.
    const int written = open((web / "large.js").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(fsync(written), 0);
    close(written);
    std::vector<int> crowd;
    crowd.reserve(kCrowd);
    for (int i = 0; i < kCrowd; ++i) {
        crowd.push_back(connectTo(server.address()));
        const std::string_view request =
            "GET /large.js HTTP/1.1\r\nHost: x\r\nAccept-Encoding: gzip\r\n\r\n";
        send(crowd.back(), request.data(), request.size(), MSG_NOSIGNAL);
    }
    // Until the server has read every request, well before it has compressed the file.
    while (requestsTakenBy(server.address()) < kCrowd) std::this_thread::yield();
    EXPECT_EQ(submit(server.address(), "gameid=240&score=1&nickname=Ann").status, 200);
    // The player came after the crowd, but needed no thread that they held.
    EXPECT_FALSE(anyAnswered(crowd));
    for (const int socket : crowd) {
        std::array<char, 12> status{};
        pollfd ready{.fd = socket, .events = POLLIN};
        ASSERT_EQ(poll(&ready, 1, 60'000), 1);
        ASSERT_EQ(recv(socket, status.data(), status.size(), MSG_WAITALL), 12);
        EXPECT_EQ(std::string_view(status.data(), status.size()), "HTTP/1.1 200");
        close(socket);
    }
}

/// A request for a file of the page, as the listener makes it.
Request requestFor(const std::string& path) {
    return {.method = "GET", .path = path, .target = path};
}

/// What `page` answers `request` with in the end, asked again as it says, which is the page's own
/// time to wait. A request that is never asked again fails the test.
Reply answer(WebPage& page, const Request& request) {
    for (;;) {
        Reply reply = page.serve(request);
        if (reply.askAfter) {
            std::this_thread::sleep_for(*reply.askAfter);
            continue;
        }
        if (!reply.askAgain) return reply;
        const auto asked = std::make_shared<std::promise<void>>();
        std::future<void> again = asked->get_future();
        reply.askAgain([asked] { asked->set_value(); });
        if (again.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "a request for " << request.path << " was never asked again";
            return {};
        }
    }
}

Reply answer(WebPage& page, const std::string& path) {
    return answer(page, requestFor(path));
}

TEST(ServerWebPageFiles, LetsGoOfADeletedFile) {
    const ScratchFolder web;
    writeFile(web.path() / "index.html", "<p>Hello");
    writeFile(web.path() / "old.js", std::string(100'000, ';'));
    WebPage page(web.path());
    const std::weak_ptr<const void> held = answer(page, "/old.js").sharedBody.owner();
    ASSERT_FALSE(held.expired());

    std::filesystem::remove(web.path() / "old.js");
    const auto end = Stopwatch::now() + std::chrono::seconds(5);
    while (!held.expired() && Stopwatch::now() < end) {
        page.letGoOfGone();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(held.expired());
}

/// The bytes of the mapping of this process's memory that holds `address`, as the system tells.
std::size_t mappingAround(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const std::size_t dash = line.find('-');
        const std::uintptr_t start = std::stoull(line.substr(0, dash), nullptr, 16);
        const std::uintptr_t end = std::stoull(line.substr(dash + 1), nullptr, 16);
        if (start <= at && at < end) return end - start;
    }
    return 0;
}

TEST(ServerWebPageFiles, HoldsEachCopyOfAFileInMemoryOfItsOwnSize) {
    const ScratchFolder web;
    constexpr std::size_t kBytes = std::size_t{8} << 20;
    writeFile(web.path() / "app.js", std::string(kBytes, ';'));
    WebPage page(web.path());
    const auto pageBytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (const char* coding : {"identity", "gzip"}) {
        Request request = requestFor("/app.js");
        request.headers["accept-encoding"] = coding;
        const Reply reply = answer(page, request);
        const std::string_view body = reply.sharedBody.view();
        // A compressed copy would otherwise keep room for as much as the file.
        EXPECT_LE(mappingAround(body.data()), (body.size() / pageBytes + 1) * pageBytes) << coding;
        EXPECT_LT(body.size(), std::string_view(coding) == "gzip" ? kBytes / 100 : kBytes + 1);
    }
}

/// Events of a file, as the system tells of them from when this is made.
class FileEvents {
public:
    FileEvents(const std::filesystem::path& file, std::uint32_t events)
        : watch(inotify_init1(IN_CLOEXEC)) {
        if (watch < 0 || inotify_add_watch(watch, file.c_str(), events) < 0) {
            throw std::runtime_error("cannot watch " + file.string());
        }
    }
    FileEvents(const FileEvents&) = delete;
    FileEvents& operator=(const FileEvents&) = delete;
    ~FileEvents() { close(watch); }

    /// Waits, for a minute at most, until one has come.
    void await() const {
        pollfd ready{.fd = watch, .events = POLLIN};
        EXPECT_EQ(poll(&ready, 1, 60'000), 1);
    }

private:
    int watch;
};

/// Runs `work` as the test has it: with leases, or on a thread without them, on files of another
/// owner, if this process can give files away. Answers whether it ran.
bool runAs(bool leased, const std::function<void()>& work) {
    if (leased) {
        work();
        return true;
    }
    if (!mayGiveFilesAway()) return false;
    withoutLeases(work);
    return true;
}

TEST(ServerWebPageFiles, ServesNoVersionThatAWriterChangedAsItWasRead) {
    constexpr std::size_t kBytes = std::size_t{64} << 20;
    for (const bool leased : {true, false}) {
        const ScratchFolder web;
        const auto file = web.path() / "large.png";
        writeFile(file, versionOf(0, kBytes));
        if (!leased && mayGiveFilesAway()) giveAway(file);
        WebPage page(web.path());
        // Written over in place as soon as the server has read a first piece of it, its end
        // first, which the server reads last.
        const FileEvents reads(file, IN_ACCESS);
        const std::string next = versionOf(1, kBytes);
        auto writer = std::async(std::launch::async, [&] {
            reads.await();
            const int written = open(file.c_str(), O_WRONLY | O_CLOEXEC);
            for (const std::size_t at : {kBytes / 2, std::size_t{0}}) {
                EXPECT_EQ(pwrite(written, next.data() + at, kBytes / 2, static_cast<off_t>(at)),
                          std::ssize(next) / 2);
            }
            close(written);
        });
        const bool ran = runAs(leased, [&] {
            const Reply reply = answer(page, "/large.png");
            EXPECT_EQ(reply.status, Status::Ok) << leased;
            EXPECT_TRUE(isOneWholeVersion(reply.sharedBody.view(), kBytes)) << leased;
        });
        if (!ran) {
            // Let the writer go, which nothing read.
            std::ifstream(file, std::ios::binary).get();
        }
        writer.get();
    }
}

TEST(ServerWebPageFiles, WithoutLeasesServesAFileOnlyOnceItHasStoodStill) {
    if (!mayGiveFilesAway()) GTEST_SKIP() << "only root can give a file to another owner";
    constexpr std::size_t kBytes = 100'000;
    const ScratchFolder web;
    const auto file = web.path() / "app.js";
    writeFile(file, versionOf(0, kBytes));
    giveAway(file);
    WebPage page(web.path());
    withoutLeases([&] {
        EXPECT_TRUE(answer(page, "/app.js").sharedBody.view() == versionOf(0, kBytes));
        // Cut and half written by a writer that holds it open: nothing tells it from a version but
        // that it has only just changed.
        const std::string next = versionOf(1, kBytes);
        {
            std::ofstream writer(file, std::ios::binary | std::ios::trunc);
            writer.write(next.data(), static_cast<std::streamsize>(next.size() / 2));
            writer.flush();
            const Reply meanwhile = page.serve(requestFor("/app.js"));
            EXPECT_TRUE(meanwhile.askAfter);
            EXPECT_FALSE(meanwhile.sharedBody);
            writer.write(next.data() + next.size() / 2,
                         static_cast<std::streamsize>(next.size() - next.size() / 2));
        }
        EXPECT_TRUE(answer(page, "/app.js").sharedBody.view() == next);
        // Cut to nothing by its name, as a writer may before it opens it again.
        std::filesystem::resize_file(file, 0);
        EXPECT_TRUE(answer(page, "/app.js").sharedBody.view() == next);
    });
}

TEST(ServerWebPageFiles, GivesWayToAStop) {
    const ScratchFolder web;
    // Long to compress, for a stop to come well before the end.
    writeFile(web.path() / "large.js", slowToCompress() + slowToCompress());
    writeFile(web.path() / "written.js", "a");
    WebPage page(web.path());
    // One compresses the file, the other waits for it, and another waits for a writer.
    const FileEvents closes(web.path() / "large.js", IN_CLOSE_NOWRITE);
    auto compressing = std::async(std::launch::async, [&] { return answer(page, "/large.js"); });
    closes.await();
    const Reply waiting = page.serve(requestFor("/large.js"));
    ASSERT_TRUE(waiting.askAgain);
    std::promise<void> asked;
    std::future<void> askedAgain = asked.get_future();
    waiting.askAgain([&] { asked.set_value(); });
    std::ofstream writer(web.path() / "written.js", std::ios::app);
    writer << "b" << std::flush;
    EXPECT_TRUE(page.serve(requestFor("/written.js")).askAfter);

    page.stop();
    const Reply cut = compressing.get();
    EXPECT_EQ(cut.status, Status::Unavailable);
    EXPECT_EQ(cut.body, "the server is stopping\n");
    askedAgain.get();
    for (const char* path : {"/large.js", "/written.js"}) {
        const Reply reply = page.serve(requestFor(path));
        EXPECT_EQ(reply.status, Status::Unavailable) << path;
        EXPECT_FALSE(reply.askAfter || reply.askAgain) << path;
    }
}

TEST(ServerWebPageFiles, GivesTheMemoryOfEachCopyBackAsItEnds) {
    constexpr std::size_t kBytes = std::size_t{16} << 20;
    const void* at = nullptr;
    {
        MappedBytes bytes(kBytes);
        std::memset(bytes.data(), 'a', kBytes);
        bytes.fill(kBytes);
        at = bytes.view().data();
        ASSERT_GE(mappingAround(at), kBytes);
    }
    EXPECT_EQ(mappingAround(at), 0);
}

TEST(ServerWebPageFiles, TellsApartFilesThatShareAllButTheirInode) {
    const ScratchFolder web;
    writeFile(web.path() / "one.js", "same");
    writeFile(web.path() / "two.js", "same");
    struct stat one {};
    struct stat two {};
    ASSERT_EQ(stat((web.path() / "one.js").c_str(), &one), 0);
    ASSERT_EQ(stat((web.path() / "two.js").c_str(), &two), 0);
    // As a kernel that marks times by its tick gives two files written within one tick, such as
    // a file of the page and the copy renamed over it.
    two.st_mtim = one.st_mtim;
    two.st_ctim = one.st_ctim;
    EXPECT_FALSE(Stamp::of(one) == Stamp::of(two));
    EXPECT_TRUE(Stamp::of(one) == Stamp::of(one));
}

/// What this process holds in memory, in bytes, as the system tells.
std::size_t residentBytes() {
    std::ifstream status("/proc/self/status");
    constexpr std::size_t kKibibyte = 1024;
    for (std::string word; status >> word;) {
        std::size_t kibibytes = 0;
        if (word == "VmRSS:" && status >> kibibytes) return kibibytes * kKibibyte;
    }
    return 0;
}

TEST_F(ServerWebPage, LetsGoOfADeletedFileAsRequestsCome) {
    // Not compressed, so that its one copy is all that the server holds of it.
    constexpr std::size_t kBytes = std::size_t{64} << 20;
    writeFile(web / "large.png", std::string(kBytes, 'a'));
    ASSERT_EQ(get("/large.png").body.size(), kBytes);
    const std::size_t holding = residentBytes();

    std::filesystem::remove(web / "large.png");
    const auto end = Stopwatch::now() + std::chrono::seconds(30);
    while (residentBytes() + kBytes / 2 > holding && Stopwatch::now() < end) get("/");
    EXPECT_LE(residentBytes() + kBytes / 2, holding);
}

TEST(ServerWebPageProgram, TakesUpABuildDeployedAsTheReadmeSays) {
    const ScratchFolder scratch;
    const auto& at = scratch.path();
    writeFile(at / "old/index.html", "old");
    writeFile(at / "new/index.html", "new");
    writeFile(at / "secret", "secret");
    std::filesystem::create_symlink(at / "secret", at / "new/link.html");
    runInShell("cd " + at.string() + " && ln -s old web");
    const ServerProcess server(BRIVOMAR_SERVER_PROGRAM, at / "scores.db", {"--web", at / "web"});
    EXPECT_EQ(fetch(server.address(), "/").body, "old");

    // The switch as README.md gives it, and the old build deleted.
    runInShell("cd " + at.string() + " && ln -sfn new web.tmp && mv -T web.tmp web");
    EXPECT_EQ(fetch(server.address(), "/").body, "new");
    std::filesystem::remove_all(at / "old");
    EXPECT_EQ(fetch(server.address(), "/index.html").body, "new");
    for (const char* target : {"/link.html", "/../secret", "/../old/index.html"}) {
        EXPECT_EQ(fetch(server.address(), target).status, 404) << target;
    }
}

TEST_F(ServerWebPage, ServesNothingOutsideItsFolder) {
    const auto secret = scratch.path() / "web-private/index.html";
    writeFile(secret, "secret");
    std::filesystem::create_symlink(secret, web / "link.html");
    std::filesystem::create_directory_symlink(secret.parent_path(), web / "linked");

    for (const std::string& target : std::vector<std::string>{
             "/../scores.db", "/%2e%2e%2fscores.db", "/../web-private/", secret,
             "/" + secret.string(), "/link.html", "/linked/", "/index.html%00.png", "/.",
             "/" + std::string(8000, 'a'), "http://x/../scores.db"}) {
        EXPECT_EQ(get(target).status, 404) << target;
    }
    // Only a path from the root, or an address of this server's schemes, names a file.
    for (const char* target : {"../scores.db", "index.html", "mailto:index.html", "http:index.html",
                               "file:///etc/passwd", "*"}) {
        EXPECT_EQ(get(target).status, 400) << target;
    }
}

TEST_F(ServerWebPage, ARangeBeyondTheFileReadsNoStrayMemory) {
    for (const char* range : {"bytes=2-99999", "bytes=0-1,5000-6000", "bytes=5-2"}) {
        const httplib::Response reply = get("/", {{"Range", range}});
        EXPECT_EQ(reply.status, 200) << range;
        EXPECT_EQ(reply.body, "<p>Hello") << range;
    }
    // Replies are always whole, so none may offer ranges.
    const httplib::Result head = httplib::Client(server.address()).Head("/");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->get_header_value("Accept-Ranges"), "none");
}

}  // namespace
}  // namespace brivomar::server
