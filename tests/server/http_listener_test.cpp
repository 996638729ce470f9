#include <gmock/gmock.h>

#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/time.h>

#include <array>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "server/bench/scratch_folder.h"
#include "server/compression.h"
#include "server/server.h"
#include "tests/server/http.h"
#include "tests/server/sanitizers.h"
#include "tests/server/slow_clients.h"
#include "tests/support/test_server.h"

namespace brivomar::server {
namespace {

using namespace std::chrono_literals;
using Stopwatch = std::chrono::steady_clock;
using testing::AllOf;
using testing::EndsWith;
using testing::StartsWith;

TEST(ServerListener, AnswersAPlayerSoonBesideSixtyTricklingClients) {
    const ScratchFolder scratch;
    const Server server(
        {.database = scratch.path() / "scores.db", .catalogue = BRIVOMAR_CATALOGUE});
    const Tricklers tricklers(server.address(), 60);

    httplib::Client player(server.address());
    player.set_read_timeout(20s);
    const auto start = Stopwatch::now();
    const httplib::Result reply =
        player.Post("/submitAir.php", "nickname=Ann&score=7&gameid=240", kFormType);
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    EXPECT_LT(Stopwatch::now() - start, 15s);
}

TEST(ServerListener, RefusesABodyOfUnknownOrExcessiveLengthAtOnce) {
    const TestServer server;
    const std::string head =
        "POST /submitAir.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n";
    const struct {
        std::string rest, status;
    } cases[] = {
        {"Content-Length: 100000\r\n\r\nnickname=A&score=1&gameid=240", "413"},
        {"\r\nnickname=A&score=1&gameid=240", "411"},
    };
    for (const auto& [rest, status] : cases) {
        // The body never ends, so the reply must not wait for it.
        EXPECT_THAT(exchange(server.address(), head + rest, 3s), StartsWith("HTTP/1.1 " + status))
            << rest;
    }
    EXPECT_EQ(server.get("/promo/loadScores.php"), "cant=0");
}

TEST(ServerListener, RequestsIgnoreRanges) {
    const TestServer server;
    const std::array<std::string, 5> ranges = {"bytes=5-2", "bytes=0-1", "bytes=0-1,3-4", "bytes=x",
                                               "lines=1"};
    for (const std::string& range : ranges) {
        const httplib::Headers headers = {{"Range", range}};
        const httplib::Result post =
            httplib::Client(server.address())
                .Post("/submitAir.php", headers, "nickname=A&score=1&gameid=240&gameMode=2",
                      kFormType);
        ASSERT_TRUE(post);
        EXPECT_EQ(post->status, 200) << range;

        const httplib::Response table =
            fetch(server.address(), "/loadAir.php?gameid=240&mod=2", headers);
        EXPECT_EQ(table.status, 200) << range;
        EXPECT_EQ(table.body, "cant=1&nick0=A&score0=1") << range;
    }
    EXPECT_EQ(variablesOf(server.get("/promo/loadScores.php")).at("cant"),
              std::to_string(ranges.size()));
}

/// What came back for one raw request: the status line's code, and whether exactly one reply came,
/// with a body as long as it said (none to a HEAD), and said that it serves no ranges.
struct RawReply {
    RawReply(const std::string& bytes, bool toHead) {
        const std::size_t headEnd = bytes.find("\r\n\r\n");
        if (!bytes.starts_with("HTTP/1.1 ") || headEnd == std::string::npos) return;
        status = bytes.substr(9, 3);
        const std::string head = bytes.substr(0, headEnd + 2);
        const std::size_t length = head.find("\r\nContent-Length: ");
        const std::size_t size =
            length == std::string::npos || toHead ? 0 : std::stoull(head.substr(length + 18));
        body = bytes.substr(headEnd + 4);
        whole =
            body.size() == size && head.find("\r\nAccept-Ranges: none\r\n") != std::string::npos;
    }

    std::string status;
    std::string body;
    bool whole = false;
};

TEST(ServerListener, HostileHeadsGetTheirOwnReplyAtOnceAndStoreNothing) {
    const TestServer server;
    const std::string table = "GET /loadAir.php?gameid=240&mod=1 HTTP/1.1\r\nHost: x\r\n";
    const std::string post =
        "POST /submitAir.php HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string form = "nickname=Eve&score=9&gameid=240";
    const auto lengthOf = [](const std::string& body) {
        return "Content-Length: " + std::to_string(body.size()) + "\r\n";
    };
    const std::string length = lengthOf(form);
    const std::string chunked = "1f\r\n" + form + "\r\n0\r\n\r\n";
    const std::string padding = "X-Pad: " + std::string(17 * 1024, 'a') + "\r\n";
    const std::string packed = gzip(form);
    const std::string gzipped = "Content-Encoding: gzip\r\n";
    const struct {
        std::string request, status, body;
    } cases[] = {
        // Bare line feeds, and the ranges that they might hide.
        {table + "X: y\nRange: bytes=0-100000\r\n\r\n", "400"},
        {table + "X: y\nRange: bytes=0-10,20-30\r\n\r\n", "400"},
        {table + "X: y\nRange: bytes=5000-\r\n\r\n", "400"},
        {"GET /loadAir.php?gameid=240&mod=1 HTTP/1.1\nHost: x\nRange: bytes=0-9999\n\n", "400"},
        {post + length + "X: y\nRange: bytes=0-9999\r\n\r\n" + form, "400"},
        {"POST /submitAir.php HTTP/1.1\nHost: x\n" + length + "\n" + form, "400"},
        // Lines folded onto the one before.
        {table + "X-A: b\r\n c\r\n\r\n", "400"},
        {post + "Content-Length:\r\n 31\r\n\r\n" + form, "400"},
        {post + "Content-Length: 31\r\n\t\r\n\r\n" + form, "400"},
        // Heads too large, the request line and all, and one that is large but within the limit.
        {post + length + padding + "\r\n" + form, "431"},
        {table + padding + "\r\n", "431"},
        {"GET /loadAir.php?gameid=240&x=" + std::string(17 * 1024, 'a') + " HTTP/1.1\r\n\r\n",
         "431"},
        {"GET /loadAir.php?gameid=240&x=" + std::string(9 * 1024, 'a') +
             " HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(8 * 1024, 'a') + "\r\n\r\n",
         "431"},
        {table + "X-Pad: " + std::string(12 * 1024, 'a') + "\r\n\r\n", "200", "cant=0"},
        // Refused as soon as it has outgrown the limit, though it has not ended.
        {table + padding, "431"},
        // Heads that have ended, but whose request line the parser would read more of.
        {"GET /loadAir.php?gameid=265 H1\r\n\r\n", "400"},
        {"GET /loadAir.php?gameid=265 HTTP/1.1\n\n", "400"},
        // No host, or two, which HTTP/1.1 refuses; HTTP/1.0 may name none.
        {"GET /loadAir.php?gameid=240&mod=1 HTTP/1.1\r\n\r\n", "400"},
        {table + "Host: y\r\n\r\n", "400"},
        {table + "Host: x\r\n\r\n", "400"},
        {post + "Host: y\r\n" + length + "\r\n" + form, "400"},
        {"GET /loadAir.php?gameid=240&mod=1 HTTP/1.0\r\n\r\n", "200", "cant=0"},
        {"GET /loadAir.php?gameid=240&mod=1 HTTP/1.1\r\nHost: a/b\r\n\r\n", "400"},
        // One empty line before the request line is ignored, and no more.
        {"\r\n" + table + "\r\n", "200", "cant=0"},
        {"\r\n\r\n" + table + "\r\n", "400"},
        {"\n" + table + "\r\n", "400"},
        // Lengths that two readers could take apart.
        {post + length + "Content-Length: 30\r\n\r\n" + form, "400"},
        {post + "Content-Length: 31, 30\r\n\r\n" + form, "400"},
        // Bodies framed otherwise than by their length, trailers and all.
        {post + length + "Transfer-Encoding: chunked\r\n\r\n" + chunked, "400"},
        {post + "Transfer-Encoding: chunked\r\n" + length + "\r\n" + chunked, "400"},
        {post + "Transfer-Encoding: gzip\r\n" + length + "\r\n" + form, "411"},
        {post + "Transfer-Encoding: chunked\r\n\r\n" + chunked, "411"},
        {post + "Transfer-Encoding: identity, chunked\r\n\r\n" + chunked, "411"},
        {post + "Transfer-Encoding: gzip, chunked\r\n\r\n" + chunked, "411"},
        {"POST /submitAir.php HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked, "411"},
        {post + "Transfer-Encoding: chunked\r\n\r\n1f\r\n" + form +
             "\r\n0\r\nContent-Encoding: gzip\r\n\r\n",
         "411"},
        {post + "Transfer-Encoding: chunked\r\n\r\n1f\r\n" + form + "\r\n0\r\nX: y\n\r\n", "411"},
        {"GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n", "411"},
        // Codings and types that the body does not bear out, or that this server does not read.
        {post + gzipped + lengthOf(packed + "&x") + "\r\n" + packed + "&x", "400"},
        {post + gzipped + lengthOf(packed + packed) + "\r\n" + packed + packed, "400"},
        {post + "Content-Encoding: identity\r\n" + gzipped + length + "\r\n" + form, "400"},
        {post + "Content-Encoding: gzip, gzip\r\n" + lengthOf(packed) + "\r\n" + packed, "415"},
        {post + "Content-Encoding: br\r\n" + length + "\r\n" + form, "415"},
        {"POST /submitAir.php HTTP/1.1\r\nContent-Type: multipart/form-data ;boundary=x\r\n" +
             length + "\r\n" + form,
         "415"},
        {"POST /submitAir.php HTTP/1.1\r\nContent-Type: Multipart/Form-Data\t; boundary=x\r\n" +
             length + "\r\n" + form,
         "415"},
        {"POST /submitAir.php HTTP/1.1\r\nContent-Type: multipart /form-data\r\n" + length +
             "\r\n" + form,
         "415"},
        // Replies to a HEAD, which carry no body, even where its request line cannot be read.
        {"HEAD /loadAir.php?gameid=240&mod=1 HTTP/1.1\r\nHost: x\r\n\r\n", "200", ""},
        {"HEAD / HTTP/1.1\r\nContent-Length: 5000\r\n\r\n", "413"},
        {"HEAD /a b HTTP/1.1\r\nHost: x\r\n\r\n", "400"},
        {"HEAD / HTTP/1.1\nHost: x\n\n", "400"},
        {"HEAD /" + std::string(17 * 1024, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", "431"},
        {"HEAD / HTTP/1.1\r\nX: a\x01b\r\n\r\n", "400"},
        {"HEAD / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "411"},
        // Ranges in heads that are well formed, which every reply ignores.
        {table + "Range: bytes=0-100000\r\n\r\n", "200", "cant=0"},
        {table + "rAnGe: bytes=0-1,3-4\r\n\r\n", "200", "cant=0"},
        {table + "Range:bytes=5000-\r\n\r\n", "200", "cant=0"},
    };
    for (const auto& [request, status, body] : cases) {
        const auto start = Stopwatch::now();
        const RawReply reply(exchange(server.address(), request, 3s), request.starts_with("HEAD"));
        EXPECT_LT(Stopwatch::now() - start, 1s) << request;
        EXPECT_EQ(reply.status, status) << request;
        EXPECT_TRUE(reply.whole) << request;
        if (status == "200") {
            EXPECT_EQ(reply.body, body) << request;
        }
    }
    EXPECT_EQ(server.get("/promo/loadScores.php"), "cant=0");
}

/// The descriptor of this process's end of a connection whose other end is `socket`, if any.
std::optional<int> peerOf(int socket) {
    sockaddr_in own{};
    socklen_t size = sizeof own;
    getsockname(socket, reinterpret_cast<sockaddr*>(&own), &size);
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc/self/fd", error), end;
         !error && entry != end; entry.increment(error)) {
        int descriptor = -1;
        try {
            descriptor = std::stoi(entry->path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        sockaddr_in peer{};
        size = sizeof peer;
        if (descriptor != socket &&
            getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) == 0 &&
            peer.sin_family == AF_INET && peer.sin_port == own.sin_port &&
            peer.sin_addr.s_addr == own.sin_addr.s_addr) {
            return descriptor;
        }
    }
    return std::nullopt;
}

/// Whether the server in this process has taken in all that was sent on `socket` within
/// `patience`: its end of the connection holds nothing left to read.
bool awaitServerRead(int socket, std::chrono::milliseconds patience) {
    for (const auto end = Stopwatch::now() + patience; Stopwatch::now() < end;
         std::this_thread::yield()) {
        const std::optional<int> peer = peerOf(socket);
        int unread = 0;
        if (peer && ioctl(*peer, FIONREAD, &unread) == 0 && unread == 0) return true;
    }
    return false;
}

TEST(ServerListener, AHeadThatArrivesInPiecesIsAnsweredAsIfItCameWhole) {
    const TestServer server;
    const struct {
        std::string first, rest, status;
    } cases[] = {
        {"GET / 0\r\n\r\n", "xyz", "400"},
        {"GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n", "\r", "411"},
        {"GET /loadAir.php?gameid=240 HTTP/1.1\r\nX: y", "\nHost: x\r\n\r\n", "400"},
        {"GET /loadAir.php?gameid=240 HTTP/1.1\r\nHo", "st: x\r\n\r\n", "200"},
        {"\r", "\nGET /loadAir.php?gameid=240 HTTP/1.1\r\nHost: x\r\n\r\n", "200"},
        {"\r\n", "GET /loadAir.php?gameid=240 HTTP/1.1\r\nHost: x\r\n\r\n", "200"},
        {"\r\n", "\r\nGET /loadAir.php?gameid=240 HTTP/1.1\r\nHost: x\r\n\r\n", "400"},
    };
    for (const auto& [first, rest, status] : cases) {
        const int socket = connectTo(server.address());
        send(socket, first.data(), first.size(), MSG_NOSIGNAL);
        // So that the server reads the first piece alone.
        ASSERT_TRUE(awaitServerRead(socket, 5s)) << first;
        send(socket, rest.data(), rest.size(), MSG_NOSIGNAL);
        pollfd ready{.fd = socket, .events = POLLIN};
        std::string reply(4096, '\0');
        const bool answered = poll(&ready, 1, 1000) == 1;
        reply.resize(answered ? std::max<ssize_t>(recv(socket, reply.data(), reply.size(), 0), 0)
                              : 0);
        close(socket);
        EXPECT_THAT(reply, StartsWith("HTTP/1.1 " + status)) << first << rest;
    }
}

TEST(ServerListener, ClosesTheConnectionsOverItsLimitAtOnceAndTakesMoreAsOthersEnd) {
    rlimit descriptors{};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    rlimit few = descriptors;
    few.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    const HttpListener listener({}, [](const Request&) { return Reply{.body = "hi"}; });
    setrlimit(RLIMIT_NOFILE, &descriptors);
    ASSERT_LT(listener.connectionLimit(), few.rlim_cur);

    constexpr std::size_t kOver = 20;
    {
        const Crowd crowd(listener.address(), static_cast<int>(listener.connectionLimit() + kOver));
        EXPECT_EQ(crowd.closedWithin(1s), kOver);
    }
    // Each connection that ended made room for another, however many came and went before, once
    // the server has seen the crowd go.
    const auto ask = [&] {
        return exchange(listener.address(), "GET / HTTP/1.1\r\nHost: x\r\n\r\n", 1s)
            .ends_with("\r\n\r\nhi");
    };
    for (const auto end = Stopwatch::now() + 2s; !ask() && Stopwatch::now() < end;) {
    }
    for (std::size_t i = 0; i < listener.connectionLimit() + kOver; ++i) ASSERT_TRUE(ask()) << i;
}

/// A listener with short deadlines, whose "/big" is a large reply and whose other paths say "hi".
class ShortDeadlines : public testing::Test {
protected:
    static constexpr Patience kPatience{
        .silence = 300ms, .request = 1000ms, .write = 300ms, .linger = 500ms};
    static constexpr std::size_t kBigBytes = std::size_t{32} << 20;
    /// More than the system holds of a reply for its client, and less than the large reply.
    static constexpr std::size_t kSteadyBytes = std::size_t{12} << 20;

    /// How long the server takes to close `socket`, or only its own side of it, which it has sent
    /// `received` meanwhile. Then closes `socket` too, if `closing`.
    static Stopwatch::duration untilClosed(int socket, std::size_t* received = nullptr,
                                           bool closing = true) {
        const auto start = Stopwatch::now();
        std::array<char, 4096> bytes{};
        for (pollfd ready{.fd = socket, .events = POLLIN};
             poll(&ready, 1, 5000) == 1 && Stopwatch::now() - start < 5s;) {
            const ssize_t size = recv(socket, bytes.data(), bytes.size(), 0);
            if (size <= 0) break;
            if (received != nullptr) *received += size;
        }
        if (closing) close(socket);
        return Stopwatch::now() - start;
    }

    int ask(std::string_view request) const {
        const int socket = connectTo(listener.address());
        send(socket, request.data(), request.size(), MSG_NOSIGNAL);
        return socket;
    }

    const std::shared_ptr<const std::string> big =
        std::make_shared<const std::string>(kBigBytes, 'x');
    const HttpListener listener{{},
                                [this](const Request& request) {
                                    return request.path == "/big" ? Reply{.sharedBody = big}
                                                                  : Reply{.body = "hi"};
                                },
                                nullptr,
                                kPatience};
};

TEST_F(ShortDeadlines, EachDeadlineEndsTheConnectionThatMissesIt) {
    // Silence, from the connection.
    Stopwatch::duration silent = untilClosed(connectTo(listener.address()));
    EXPECT_GE(silent, kPatience.silence - 50ms);
    EXPECT_LT(silent, kPatience.silence + 500ms);

    // The whole request, from the connection, however steadily it comes.
    const int trickler = ask("GET / HTTP/1.1\r\nHost: x\r\n");
    const auto start = Stopwatch::now();
    std::size_t answered = 0;
    for (int line = 0; Stopwatch::now() - start < 3s; ++line) {
        const std::string header = "X-Line-" + std::to_string(line) + ": slow\r\n";
        if (send(trickler, header.data(), header.size(), MSG_NOSIGNAL) < 0) break;
        pollfd closing{.fd = trickler, .events = POLLIN};
        if (poll(&closing, 1, 100) == 1) break;
    }
    const auto trickled = Stopwatch::now() - start + untilClosed(trickler, &answered);
    EXPECT_GE(trickled, kPatience.request - 100ms);
    EXPECT_LT(trickled, kPatience.request + 1s);
    EXPECT_EQ(answered, 0U);

    // The linger after a reply, for a client that keeps sending and never closes. The server has
    // shut its side at once, and closes the rest only at the deadline, when the client's next byte
    // meets a reset.
    const int lingering = ask("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    std::size_t replied = 0;
    untilClosed(lingering, &replied, false);
    const auto shut = Stopwatch::now();
    while (Stopwatch::now() - shut < 3s && send(lingering, "z", 1, MSG_NOSIGNAL) == 1) {
        std::this_thread::sleep_for(10ms);
    }
    const auto lingered = Stopwatch::now() - shut;
    close(lingering);
    EXPECT_GT(replied, 0U);
    EXPECT_GE(lingered, kPatience.linger - 50ms);
    EXPECT_LT(lingered, kPatience.linger + 300ms);

    // The room for the reply: one that never reads gets only what the system held for it.
    const int stalled = ask("GET /big HTTP/1.1\r\nHost: x\r\n\r\n");
    const auto stalling = Stopwatch::now();
    while (Stopwatch::now() - stalling < kPatience.write + 700ms) {
        pollfd idle{.fd = stalled, .events = POLLRDHUP};
        poll(&idle, 1, 100);
    }
    std::size_t stalledGot = 0;
    untilClosed(stalled, &stalledGot);
    EXPECT_LT(stalledGot, kBigBytes);
}

TEST_F(ShortDeadlines, AReplyWaitsForAClientThatTakesItSlowly) {
    const int socket = ask("GET /big HTTP/1.1\r\nHost: x\r\n\r\n");
    std::size_t received = 0;
    std::vector<char> bytes(std::size_t{1} << 20);
    const auto start = Stopwatch::now();
    // Longer in all than the write deadline, but never so long at a time.
    for (pollfd ready{.fd = socket, .events = POLLIN}; poll(&ready, 1, 2000) == 1;) {
        const ssize_t size = recv(socket, bytes.data(), bytes.size(), 0);
        if (size <= 0) break;
        received += size;
        std::this_thread::sleep_for(kPatience.write / 6);
    }
    close(socket);
    EXPECT_GT(Stopwatch::now() - start, kPatience.write);
    EXPECT_GT(received, kBigBytes);
}

TEST_F(ShortDeadlines, AReplyGoesOnForAClientThatTakesALittleAtATime) {
    const int socket = ask("GET /big HTTP/1.1\r\nHost: x\r\n\r\n");
    // A little at a time, so that the server's buffer, a few megabytes, takes longer than the write
    // deadline to empty by a third, as the system waits for before it calls the socket writable.
    std::array<char, 4096> bytes{};
    std::size_t received = 0;
    bool closed = false;
    bool stalled = false;
    const auto start = Stopwatch::now();
    while (received < kSteadyBytes && Stopwatch::now() - start < 4s) {
        pollfd ready{.fd = socket, .events = POLLIN};
        stalled = poll(&ready, 1, 1000) != 1;
        if (stalled) break;
        const ssize_t size = recv(socket, bytes.data(), bytes.size(), 0);
        closed = size <= 0;
        if (closed) break;
        received += size;
        std::this_thread::sleep_for(1ms);
    }
    close(socket);
    EXPECT_FALSE(closed) << received;
    EXPECT_FALSE(stalled) << received;
}

TEST_F(ShortDeadlines, AClientThatSendsMoreAfterItsRequestStillGetsTheWholeReply) {
    // Closing with these bytes unread would reset the connection, and drop the end of the reply
    // that the system still held for the client.
    const int socket = ask("GET /big HTTP/1.1\r\nHost: x\r\n\r\n" + std::string(64 * 1024, 'z'));
    std::size_t received = 0;
    untilClosed(socket, &received);
    EXPECT_GT(received, kBigBytes);
}

TEST(ServerListener, AClientThatExpectsToBeToldToGoOnIsTold) {
    const TestServer server;
    const std::string form = "nickname=Ann&score=3&gameid=240";
    const struct {
        std::string version, length, first, last;
    } cases[] = {
        {"1.1", std::to_string(form.size()), "HTTP/1.1 100 Continue\r\n\r\n", "HTTP/1.1 200"},
        {"1.1", "5000", "HTTP/1.1 413", ""},
        // HTTP/1.0 knows no such reply, so its client sends the body without one.
        {"1.0", std::to_string(form.size()), "", "HTTP/1.1 200"},
    };
    // What the server sends within `patience`, if anything.
    const auto heard = [](int socket, int patience) {
        pollfd ready{.fd = socket, .events = POLLIN};
        std::string reply(4096, '\0');
        reply.resize(poll(&ready, 1, patience) == 1
                         ? std::max<ssize_t>(recv(socket, reply.data(), reply.size(), 0), 0)
                         : 0);
        return reply;
    };
    for (const auto& [version, length, first, last] : cases) {
        const int socket = connectTo(server.address());
        const std::string head = std::string("POST /submitAir.php HTTP/")
                                     .append(version)
                                     .append("\r\nHost: x\r\nExpect: 100-continue\r\n")
                                     .append("Content-Length: ")
                                     .append(length)
                                     .append("\r\n\r\n");
        send(socket, head.data(), head.size(), MSG_NOSIGNAL);
        const std::string reply = heard(socket, first.empty() ? 300 : 1000);
        EXPECT_THAT(reply, StartsWith(first)) << version << ' ' << length;
        if (!last.empty()) {
            EXPECT_EQ(reply, first) << version;
            send(socket, form.data(), form.size(), MSG_NOSIGNAL);
            EXPECT_THAT(heard(socket, 1000), StartsWith(last)) << version;
        }
        close(socket);
    }
    EXPECT_EQ(variablesOf(server.get("/promo/loadScores.php")).at("cant"), "2");
}

TEST(ServerListener, AStopTellsTheHandlersAnswersThoseUnderWayAndDropsTheConnectionsThatWait) {
    std::promise<void> taken;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::promise<void> stopBegun;
    std::optional<HttpListener> listener;
    listener.emplace(
        Endpoint{},
        [&](const Request& request) {
            if (request.path == "/slow") {
                taken.set_value();
                released.wait();
            }
            return Reply{.body = "hi"};
        },
        nullptr, Patience{.silence = 60s, .request = 60s}, [&] { stopBegun.set_value(); });
    const std::string address = listener->address();
    const int asking = connectTo(address);
    const std::string_view request = "GET /slow HTTP/1.1\r\nHost: x\r\n\r\n";
    send(asking, request.data(), request.size(), MSG_NOSIGNAL);
    taken.get_future().wait();
    const int waiting = static_cast<int>(4 * loopCount());
    const Crowd idle(address, waiting);
    ASSERT_THAT(exchange(address, "GET / HTTP/1.1\r\nHost: x\r\n\r\n", 1s), EndsWith("hi"));

    auto stopping = std::async(std::launch::async, [&] { listener.reset(); });
    // Told before the stop waits for the handler, which may give way.
    EXPECT_EQ(stopBegun.get_future().wait_for(2s), std::future_status::ready);
    EXPECT_EQ(idle.closedWithin(2s), static_cast<std::size_t>(waiting));
    release.set_value();
    stopping.get();
    std::string reply(4096, '\0');
    pollfd ready{.fd = asking, .events = POLLIN};
    reply.resize(poll(&ready, 1, 1000) == 1
                     ? std::max<ssize_t>(recv(asking, reply.data(), reply.size(), 0), 0)
                     : 0);
    close(asking);
    EXPECT_THAT(reply, AllOf(StartsWith("HTTP/1.1 200"), EndsWith("\r\n\r\nhi")));
}

TEST(ServerListener, AStopCutsAReplyThatItsClientTakesNothingOfWithinAMoment) {
    // So long that the reply's watch, left as it was, would look at it again only seconds later.
    const std::shared_ptr<const std::string> big =
        std::make_shared<const std::string>(std::size_t{32} << 20, 'x');
    std::optional<HttpListener> listener;
    listener.emplace(
        Endpoint{}, [&](const Request&) { return Reply{.sharedBody = big}; }, nullptr,
        Patience{.write = 20s});
    const int stalled = connectTo(listener->address());
    const std::string_view request = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    send(stalled, request.data(), request.size(), MSG_NOSIGNAL);
    // More than the piece that the reply begins with, so that the rest is on its way, and then
    // nothing more.
    std::vector<char> bytes(std::size_t{1} << 20);
    std::size_t received = 0;
    for (pollfd ready{.fd = stalled, .events = POLLIN};
         received < bytes.size() && poll(&ready, 1, 5000) == 1;) {
        const ssize_t size = recv(stalled, bytes.data(), bytes.size() - received, 0);
        if (size <= 0) break;
        received += size;
    }
    ASSERT_EQ(received, bytes.size());

    const auto start = Stopwatch::now();
    listener.reset();
    // Well within the second that a reply that its client takes steadily may go on.
    EXPECT_LT(Stopwatch::now() - start, 700ms);
    close(stalled);
}

TEST(ServerListener, HandsANewConnectionOnWhileTheFirstLoopWritesAReply) {
    if (loopCount() < 2) GTEST_SKIP() << "one loop takes every connection";
    const std::shared_ptr<const std::string> big =
        std::make_shared<const std::string>(std::size_t{32} << 20, 'x');
    std::mutex mutex;
    std::map<std::string, std::thread::id> answeredOn;
    const HttpListener listener(
        {},
        [&](const Request& request) {
            const std::lock_guard lock(mutex);
            answeredOn[request.path] = std::this_thread::get_id();
            return request.path == "/big" ? Reply{.sharedBody = big} : Reply{.body = "hi"};
        },
        [](const Request&) { return HttpListener::Runs::OnLoop; });
    // A client that takes none of a large reply keeps the loop that writes it at work.
    const int stalled = connectTo(listener.address());
    const std::string_view request = "GET /big HTTP/1.1\r\nHost: x\r\n\r\n";
    send(stalled, request.data(), request.size(), MSG_NOSIGNAL);
    pollfd begun{.fd = stalled, .events = POLLIN};
    ASSERT_EQ(poll(&begun, 1, 5000), 1);

    EXPECT_THAT(exchange(listener.address(), "GET /next HTTP/1.1\r\nHost: x\r\n\r\n", 2s),
                EndsWith("hi"));
    close(stalled);
    const std::lock_guard lock(mutex);
    EXPECT_NE(answeredOn.at("/next"), answeredOn.at("/big"));
}

/// The processor time that this process has used.
std::chrono::microseconds processorTime() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto time = [](const timeval& at) {
        return std::chrono::seconds(at.tv_sec) + std::chrono::microseconds(at.tv_usec);
    };
    return time(usage.ru_utime) + time(usage.ru_stime);
}

TEST(ServerListener, WaitsOnNoThreadWhileTheSystemHasNoDescriptorForAConnection) {
    if (kUnderAddressSanitizer) {
        GTEST_SKIP() << "its checks of a type read memory through a pipe, which the process cannot "
                        "open meanwhile; ThreadSanitizer runs this test";
    }
    const HttpListener listener({}, [](const Request&) { return Reply{.body = "hi"}; });
    constexpr int kClients = 8;
    std::vector<int> clients;
    for (int i = 0; i < kClients; ++i) clients.push_back(::socket(AF_INET, SOCK_STREAM, 0));
    rlimit descriptors{};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    // The lowest free descriptor is the next one that the system would give.
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit none = descriptors;
    none.rlim_cur = lowestFree;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const std::string& address = listener.address();
    sockaddr_in at{.sin_family = AF_INET,
                   .sin_port = htons(std::stoi(address.substr(address.rfind(':') + 1))),
                   .sin_addr = {htonl(INADDR_LOOPBACK)}};
    for (const int client : clients) connect(client, reinterpret_cast<sockaddr*>(&at), sizeof at);
    // The span in which the listener cannot take them, and must not spin meanwhile.
    const auto before = processorTime();
    std::this_thread::sleep_for(500ms);
    const auto used = processorTime() - before;
    setrlimit(RLIMIT_NOFILE, &descriptors);
    EXPECT_LT(used, 100ms);

    // Once there is room, it takes them.
    const std::string_view request = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    for (const int client : clients) {
        send(client, request.data(), request.size(), MSG_NOSIGNAL);
        std::string reply(4096, '\0');
        pollfd ready{.fd = client, .events = POLLIN};
        reply.resize(poll(&ready, 1, 5000) == 1
                         ? std::max<ssize_t>(recv(client, reply.data(), reply.size(), 0), 0)
                         : 0);
        EXPECT_THAT(reply, EndsWith("\r\n\r\nhi"));
        close(client);
    }
}

TEST(ServerListener, SharesItsPortWithNoOtherSocket) {
    const HttpListener listener({}, [](const Request&) { return Reply{.body = "hi"}; });
    // A program that asks to share the port would otherwise be handed some of its connections.
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    setsockopt(socket, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    const std::string& address = listener.address();
    sockaddr_in at{.sin_family = AF_INET,
                   .sin_port = htons(std::stoi(address.substr(address.rfind(':') + 1))),
                   .sin_addr = {htonl(INADDR_LOOPBACK)}};
    EXPECT_NE(bind(socket, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    close(socket);
    EXPECT_THROW(HttpListener({.port = ntohs(at.sin_port)}, [](const Request&) { return Reply{}; }),
                 std::runtime_error);
}

}  // namespace
}  // namespace brivomar::server
