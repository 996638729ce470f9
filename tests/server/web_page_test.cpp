#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <random>

#include "server/bench/scratch_folder.h"
#include "server/server.h"
#include "tests/server/http.h"

namespace brivomar::server {
namespace {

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

using Stopwatch = std::chrono::steady_clock;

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
