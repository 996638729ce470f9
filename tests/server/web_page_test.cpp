#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <future>
#include <random>
#include <thread>

#include "server/bench/scratch_folder.h"
#include "server/server.h"
#include "server/web_page.h"
#include "tests/server/http.h"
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

/// Writes `bytes` over `file` in place, as `cp` does: cut to nothing, then written a piece at a
/// time, each a moment after the one before.
/// Answers how long that took.
Stopwatch::duration copyOver(const std::filesystem::path& file, const std::string& bytes) {
    const auto start = Stopwatch::now();
    constexpr std::size_t kPieceBytes = 16 * 1024;
    std::ofstream copy(file, std::ios::binary | std::ios::trunc);
    for (std::size_t at = 0; at < bytes.size(); at += kPieceBytes) {
        copy.write(bytes.data() + at,
                   static_cast<std::streamsize>(std::min(kPieceBytes, bytes.size() - at)));
        copy.flush();
        std::this_thread::yield();
    }
    return Stopwatch::now() - start;
}

/// Whether `body` is one of the versions that `versionOf` makes: all of one letter, and whole.
bool isOneWholeVersion(std::string_view body, std::size_t size) {
    return body.size() == size && body.find_first_not_of(body.front()) == std::string_view::npos;
}

TEST_F(ServerWebPage, ServesOnlyWholeVersionsOfAFileRewrittenInPlace) {
    constexpr std::size_t kBytes = 200'000;
    constexpr auto kPause = WebPage::kStillFor * 3;
    const auto versionOf = [](int i) {
        return std::string(kBytes, static_cast<char>('a' + i % 26));
    };
    writeFile(web / "style.css", versionOf(0));
    std::atomic<bool> writing = true;
    const auto end = Stopwatch::now() + std::chrono::milliseconds(1500);
    auto writer = std::async(std::launch::async, [&] {
        Stopwatch::duration slowest{};
        for (int i = 1; Stopwatch::now() < end; ++i) {
            slowest = std::max(slowest, copyOver(web / "style.css", versionOf(i)));
            std::this_thread::sleep_for(kPause);
        }
        writing = false;
        return slowest;
    });
    constexpr int kReaders = 4;
    std::vector<std::future<std::vector<httplib::Response>>> readers;
    readers.reserve(kReaders);
    for (int i = 0; i < kReaders; ++i) {
        readers.push_back(std::async(std::launch::async, [&, i] {
            const httplib::Headers coding = {{"Accept-Encoding", i % 2 == 0 ? "gzip" : "identity"}};
            std::vector<httplib::Response> replies;
            httplib::Client client(server.address());
            while (writing) {
                const httplib::Result reply = client.Get("/style.css", coding);
                if (reply) replies.push_back(*reply);
            }
            return replies;
        }));
    }
    // A copy that the system held up for as long as a file must stand still left a part of a
    // version that stood still, which nothing tells from a whole one.
    const bool copiesWereQuick = writer.get() < WebPage::kStillFor;
    int whole = 0;
    int torn = 0;
    for (auto& reader : readers) {
        for (const httplib::Response& reply : reader.get()) {
            // Turned away, if at all, as a file that is being written.
            if (reply.status == 503) {
                EXPECT_EQ(reply.get_header_value("Retry-After"), "1");
                continue;
            }
            ASSERT_EQ(reply.status, 200);
            ++(isOneWholeVersion(reply.body, kBytes) ? whole : torn);
        }
    }
    EXPECT_GT(whole, 0);
    if (copiesWereQuick) {
        EXPECT_EQ(torn, 0);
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
    // Long enough for the server to take them all, short of the time that compressing takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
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

/// What `page` serves for `path` once the file is still, which is the page's own time to wait.
Reply serveStill(WebPage& page, const std::string& path) {
    for (;;) {
        Reply reply = page.serve(requestFor(path));
        if (!reply.askAfter) return reply;
        std::this_thread::sleep_for(*reply.askAfter);
    }
}

TEST(ServerWebPageFiles, LetsGoOfADeletedFile) {
    const ScratchFolder web;
    writeFile(web.path() / "index.html", "<p>Hello");
    writeFile(web.path() / "old.js", std::string(100'000, ';'));
    WebPage page(web.path());
    const std::weak_ptr<const void> held = serveStill(page, "/old.js").sharedBody.owner();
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
        Reply reply;
        while (!(reply = page.serve(request)).sharedBody) {
            std::this_thread::sleep_for(reply.askAfter.value_or(std::chrono::milliseconds(1)));
        }
        const std::string_view body = reply.sharedBody.view();
        // A compressed copy would otherwise keep room for as much as the file.
        EXPECT_LE(mappingAround(body.data()), (body.size() / pageBytes + 1) * pageBytes) << coding;
        EXPECT_LT(body.size(), std::string_view(coding) == "gzip" ? kBytes / 100 : kBytes + 1);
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
