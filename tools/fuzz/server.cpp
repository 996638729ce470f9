// Any request, cut into pieces that reach a real server in this process apart. It gets exactly one
// whole reply, without a body if it is a HEAD, or none only if it never arrived whole; it does not
// make the server fail; and it is stored once if it is a post answered 200, and not at all
// otherwise. A report of a sanitizer or an assertion on any of the server's threads ends the run.

#include <poll.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/url.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "server/bench/scratch_folder.h"
#include "server/server.h"
#include "tools/fuzz/target.h"

namespace brivomar {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Each piece waits for the server a moment, so many would make an input slow.
constexpr std::size_t kMostCuts = 15;
/// Several times what the app sends, and quick to send.
constexpr std::size_t kMostInputBytes = 4096;
/// How long the server has after each piece to take it alone, or to answer early.
constexpr int kPieceWaitMilliseconds = 1;
/// How long the server has to answer and close once the whole request is sent: far more than it
/// takes, and less than libFuzzer's own timeout, so that a server that hangs is reported as such.
constexpr auto kReplyTime = 10s;

/// Where `input` is cut, at random but the same for the same input: the server must read a request
/// the same however it comes.
std::vector<std::size_t> cutsOf(std::string_view input) {
    std::vector<std::size_t> cuts;
    if (input.size() < 2) return cuts;
    std::minstd_rand random(std::hash<std::string_view>{}(input));
    const auto anywhere = [&] { return 1 + random() % (input.size() - 1); };
    switch (random() % 6) {
        case 0:  // In a few pieces, or whole.
            for (std::size_t count = random() % 4; count > 0; --count) cuts.push_back(anywhere());
            break;
        case 1:  // In many pieces.
            for (std::size_t count = random() % kMostCuts; count > 0; --count) {
                cuts.push_back(anywhere());
            }
            break;
        case 2:  // A byte at a time for a while, as a slow client sends.
            for (std::size_t count = 1 + random() % kMostCuts, at = anywhere(); count > 0;
                 --count) {
                cuts.push_back(at++);
            }
            break;
        default:  // A line at a time, each line end apart, from some line on.
            // A reader of HTTP changes state where a line ends, so this is tried most.
            for (std::size_t at = 1; at < input.size(); ++at) {
                if (input[at - 1] == '\r' || input[at - 1] == '\n') cuts.push_back(at);
            }
            cuts.erase(cuts.begin(), cuts.begin() + random() % (cuts.size() + 1));
            cuts.resize(std::min(cuts.size(), kMostCuts));
    }
    std::erase_if(cuts, [&](std::size_t cut) { return cut >= input.size(); });
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

std::vector<std::string_view> piecesOf(std::string_view input, std::vector<std::size_t> cuts) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    cuts.push_back(input.size());
    for (const std::size_t cut : cuts) {
        pieces.push_back(input.substr(start, cut - start));
        start = cut;
    }
    return pieces;
}

/// Ends the run as a finding unless `holds`, and says which, and where the request was cut.
void check(bool holds, const char* finding, const std::vector<std::size_t>& cuts) {
    if (holds) return;
    std::fprintf(stderr, "Finding: %s\nCut after bytes:", finding);
    for (const std::size_t cut : cuts) std::fprintf(stderr, " %zu", cut);
    std::fprintf(stderr, "\n");
    std::abort();
}

using RequestParser = http::request_parser<http::string_body>;

/// Reads `request` with the parser that the server uses, with no limit on the head and none on the
/// body that an input could reach: a longer body can never arrive whole.
beast::error_code read(RequestParser& parser, std::string_view request) {
    parser.eager(true);
    parser.header_limit(std::numeric_limits<std::uint32_t>::max());
    parser.body_limit(kMostInputBytes);
    beast::error_code error;
    parser.put(asio::buffer(request.data(), request.size()), error);
    return error;
}

/// What the server must make of a request, as the HTTP library that it reads with sees it.
struct Sent {
    explicit Sent(std::string_view request) {
        // Given all at once, the parser knows the method as soon as the request line has ended.
        RequestParser whole;
        read(whole, request);
        method = whole.get().method();

        // Once it has waited for more of the head, it reads the head again only when the head has
        // ended, so it may find a fault in the head later, or never if the head never ends. Read
        // after a first piece of four bytes, it finds a fault in the head only once the head has
        // ended, which is as late as it may.
        constexpr std::size_t kFirstPiece = 4;
        RequestParser late;
        beast::error_code error = read(late, request.substr(0, kFirstPiece));
        if (error == http::error::need_more && request.size() > kFirstPiece) {
            error = {};
            late.put(asio::buffer(request.data(), request.size()), error);
        }
        arrived = late.is_done() || (error && error != http::error::need_more);
    }

    /// False if the head never ended, or the body is shorter than its length: only then may the
    /// server close without a word, as it cannot tell the request from one cut short. A request
    /// that it finds wrong has arrived too, and needs a reply that says so.
    bool arrived = false;
    http::verb method = http::verb::unknown;
};

/// The reply in `bytes`, if they are exactly one whole reply, framed by its own head, after at most
/// one interim 100 Continue. A reply to a HEAD has a head alone.
std::optional<http::response<http::string_body>> replyOf(std::string_view bytes, bool toHead) {
    for (int interim = 0; interim < 2; ++interim) {
        http::response_parser<http::string_body> parser;
        parser.eager(true);
        parser.skip(toHead);
        beast::error_code error;
        bytes.remove_prefix(parser.put(asio::buffer(bytes.data(), bytes.size()), error));
        // Not done here means a body that only the end of the connection would end.
        if (error || !parser.is_done()) return std::nullopt;
        if (parser.get().result() != http::status::continue_) {
            if (!bytes.empty()) return std::nullopt;
            return parser.release();
        }
    }
    return std::nullopt;
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

/// The real server on a free loopback port, with a database and a small web page of its own, and a
/// connection that reads the database beside it.
class Rig {
public:
    Rig()
        : server(settings(scratch.path())),
          endpoint(endpointOf(server.address())),
          database(open(scratch.path() / "scores.db"), sqlite3_close),
          countPosts(prepare(database.get(), "SELECT count(*) FROM posts"), sqlite3_finalize) {}

    std::int64_t postsStored() {
        require(sqlite3_step(countPosts.get()) == SQLITE_ROW);
        const std::int64_t count = sqlite3_column_int64(countPosts.get(), 0);
        sqlite3_reset(countPosts.get());
        return count;
    }

    /// What the server sent until it closed, after each piece of `input` had reached it apart and
    /// the request had ended. The end spares each input the server's wait for more.
    std::string exchange(std::string_view input, const std::vector<std::size_t>& cuts) {
        tcp::socket socket(context);
        beast::error_code error;
        // On the loop, which goes on through the signals that libFuzzer sends itself.
        const auto finish = [this] {
            context.run();
            context.restart();
        };
        socket.async_connect(endpoint, [&error](beast::error_code failed) { error = failed; });
        finish();
        check(!error, "the server took no connection", cuts);
        // So that each piece goes out at once, alone.
        socket.set_option(tcp::no_delay(true));
        std::string heard;
        for (const std::string_view piece : piecesOf(input, cuts)) {
            asio::async_write(socket, asio::buffer(piece.data(), piece.size()),
                              [&error](beast::error_code failed, std::size_t) { error = failed; });
            finish();
            // The server has answered and stopped reading, which a refusal may do early.
            if (error) break;
            hear(socket, heard, kPieceWaitMilliseconds, cuts);
        }
        socket.shutdown(tcp::socket::shutdown_send, error);
        const auto deadline = Clock::now() + kReplyTime;
        constexpr int kPollMilliseconds = 100;
        while (hear(socket, heard, kPollMilliseconds, cuts)) {
            check(Clock::now() < deadline, "the server neither answered nor closed", cuts);
        }
        return heard;
    }

private:
    /// Waits up to `waitMilliseconds` for the server, and adds what it sent to `heard`. False once
    /// it closed.
    static bool hear(tcp::socket& socket, std::string& heard, int waitMilliseconds,
                     const std::vector<std::size_t>& cuts) {
        pollfd watched{.fd = socket.native_handle(), .events = POLLIN};
        if (poll(&watched, 1, waitMilliseconds) <= 0) return true;
        std::array<char, 4096> bytes{};
        beast::error_code error;
        heard.append(bytes.data(), socket.read_some(asio::buffer(bytes), error));
        // The server drains what it leaves unread, as a reset may cost the client the reply.
        check(!error || error == asio::error::eof, "the server reset the connection", cuts);
        return !error;
    }

    static server::Settings settings(const std::filesystem::path& folder) {
        const std::filesystem::path web = folder / "web";
        writeFile(web / "index.html", "<!doctype html><title>Brivomar</title><script src=app.js>");
        writeFile(web / "app.js", "addEventListener('load', () => console.log('Brivomar'));\n");
        writeFile(web / "icons" / "icon.png", "\x89PNG\r\n\x1a\n");
        return {.database = folder / "scores.db",
                .catalogue = BRIVOMAR_CATALOGUE,
                .web = web,
                .listen = {.host = "127.0.0.1", .port = 0},
                // Noon on a fixed day, so that every run files its posts under the same days.
                .clock = [] { return std::chrono::sys_days(2024y / 3 / 1) + 12h; }};
    }

    static tcp::endpoint endpointOf(const std::string& address) {
        const boost::urls::url_view parsed = boost::urls::parse_uri(address).value();
        return {asio::ip::make_address(parsed.host()), parsed.port_number()};
    }

    static sqlite3* open(const std::filesystem::path& file) {
        sqlite3* opened = nullptr;
        const int result = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
        if (result != SQLITE_OK) sqlite3_close(opened);
        require(result == SQLITE_OK);
        return opened;
    }

    static sqlite3_stmt* prepare(sqlite3* connection, const char* sql) {
        sqlite3_stmt* prepared = nullptr;
        require(sqlite3_prepare_v2(connection, sql, -1, &prepared, nullptr) == SQLITE_OK);
        return prepared;
    }

    server::ScratchFolder scratch;
    server::Server server;
    tcp::endpoint endpoint;
    asio::io_context context;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> countPosts;
};

}  // namespace

void fuzz(std::string_view input) {
    if (input.size() > kMostInputBytes) return;
    static Rig rig;
    const std::vector<std::size_t> cuts = cutsOf(input);
    const Sent sent(input);
    const bool isHead = sent.method == http::verb::head;

    const std::int64_t before = rig.postsStored();
    const std::string heard = rig.exchange(input, cuts);
    const std::int64_t stored = rig.postsStored() - before;

    const auto reply = replyOf(heard, isHead);
    // A client told to go on that then ends its body short has sent no whole request, which the
    // server leaves unanswered as it would any other.
    const bool toldToGoOnAlone = heard == "HTTP/1.1 100 Continue\r\n\r\n";
    check(!toldToGoOnAlone || !sent.arrived, "told to go on, and then given no reply", cuts);
    if (!heard.empty() && !toldToGoOnAlone) {
        check(reply.has_value(),
              isHead ? "not one whole reply without a body to a HEAD" : "not one whole reply",
              cuts);
    }
    check(reply || !sent.arrived, "no reply to a request that arrived", cuts);
    const bool isOk = reply && reply->result() == http::status::ok;
    check(sent.arrived || !isOk, "a 200 to a request that never arrived whole", cuts);
    check(!reply || reply->result() != http::status::internal_server_error, "a 500", cuts);
    const bool isPost = sent.method == http::verb::post;
    check(stored == (isOk && isPost ? 1 : 0), "a post stored without a 200, or not once with one",
          cuts);
}

}  // namespace brivomar
