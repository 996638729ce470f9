// Any request, sent to a real server in this process twice: whole, and cut into pieces that reach
// it apart, read back slowly when the input says so, while a file of the page is rewritten beside
// it. Each time it gets exactly one whole reply, without a body if it is a HEAD, or none only if
// its head never ended or it has a body that may not have come whole; both times the same status; a
// head over the limit is never served; it does not make the server fail; and a post is stored once
// for each 200 that it gets. What the server owes a request is judged from its bytes alone, never
// by the HTTP library that the server reads them with. A report of a sanitizer or an assertion on
// any of the server's threads ends the run.

#include <poll.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/url.hpp>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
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
/// Past the server's limit on a head, which a seed reaches too, and quick to send.
constexpr std::size_t kMostInputBytes = 24 * 1024;
/// The most that the server reads of a head, request line and blank line included.
constexpr std::size_t kHeadLimit = 16 * 1024;
/// A client that reads slowly takes at most this much at a time, and waits this long between.
constexpr std::size_t kMostSlowReadBytes = 4096;
constexpr auto kSlowReadPause = 500us;
/// What a client that reads slowly lets arrive before it reads: little, so that the server has to
/// write a large reply in several goes.
constexpr int kSlowReceiveBufferBytes = 4096;
/// How long the server has after each piece to take it alone, or to answer early.
constexpr int kPieceWaitMilliseconds = 1;
/// How long the server has to answer and close once the whole request is sent: far more than it
/// takes, and less than libFuzzer's own timeout, so that a server that hangs is reported as such.
constexpr auto kReplyTime = 10s;

/// Where `input` is cut, at random but the same for the same input: the server must read a request
/// the same however it comes.
std::vector<std::size_t> cutsOf(std::string_view input, std::minstd_rand& random) {
    std::vector<std::size_t> cuts;
    if (input.size() < 2) return cuts;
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

/// How the input is sent in pieces, and how fast its reply is read: chosen at random, but the same
/// for the same input.
struct Plan {
    /// Whole, and read at full speed.
    Plan() = default;

    explicit Plan(std::string_view input) {
        std::minstd_rand random(std::hash<std::string_view>{}(input));
        cuts = cutsOf(input, random);
        // Every fourth input, a client that takes its reply a little at a time.
        if (random() % 4 == 0) readBytes = 1 + random() % kMostSlowReadBytes;
    }

    std::vector<std::size_t> cuts;
    /// The most that each read takes; 0 for a client that reads at full speed.
    std::size_t readBytes = 0;
};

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

bool startsWithWord(std::string_view text, std::string_view word) {
    return text.size() > word.size() && text.starts_with(word) && text[word.size()] == ' ';
}

/// Whether `text` holds `name` in any case.
bool mentions(std::string_view text, std::string_view name) {
    return std::search(text.begin(), text.end(), name.begin(), name.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           }) != text.end();
}

/// What the server owes a request, read from its bytes alone, so that a fault in how the server's
/// HTTP library reads a head cannot hide here. Where it could be in doubt, it asks nothing.
struct Sent {
    explicit Sent(std::string_view request)
        : isHead(startsWithWord(request, "HEAD")), isPost(startsWithWord(request, "POST")) {
        // A reader may skip blank lines before the request line, but none after it.
        const std::size_t start = request.find_first_not_of("\r\n");
        const std::size_t blankLine =
            start == std::string_view::npos ? start : request.find("\r\n\r\n", start);
        headEnded = blankLine != std::string_view::npos;
        const std::size_t headBytes = headEnded ? blankLine + 4 : request.size();
        isOverLimit = headBytes > kHeadLimit;
        const std::string_view head = request.substr(0, headBytes);
        const bool mayHaveBody =
            mentions(head, "content-length") || mentions(head, "transfer-encoding");
        mustBeAnswered = isOverLimit || (headEnded && !mayHaveBody);
        const std::string_view firstLine = request.substr(0, request.find("\r\n"));
        isHttp10 = firstLine.ends_with(" HTTP/1.0");
    }

    /// The method is the first word.
    bool isHead = false;
    bool isPost = false;
    /// Only a request whose head has ended may be served.
    bool headEnded = false;
    /// Its head, as far as it came, is longer than the server reads.
    bool isOverLimit = false;
    /// Its head has ended and no body may follow, or it is too long already: there is nothing left
    /// for the server to wait for.
    bool mustBeAnswered = false;
    /// A client of HTTP/1.0 knows no 100 Continue.
    bool isHttp10 = false;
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

/// Bytes of `size` that differ from one `version` to the next.
std::string versionOf(int version, std::size_t size) {
    std::string bytes(size, static_cast<char>('a' + version % 26));
    bytes.front() = '/';
    return bytes;
}

/// Rewrites a file over and over for as long as it lives, each time to another length: in place,
/// as `cp` does, so that a reader may find it shorter or longer than a moment before, and by
/// renaming a new file into place, as a deploy does.
class Rewriter {
public:
    explicit Rewriter(std::filesystem::path file)
        : thread([file = std::move(file)](const std::stop_token& stop) {
              constexpr std::array kSizes = {std::size_t{300}, std::size_t{40'000}};
              const std::filesystem::path renamed = file.string() + ".new";
              for (int version = 0; !stop.stop_requested(); ++version) {
                  const std::string bytes = versionOf(version, kSizes[version % kSizes.size()]);
                  if (version % 3 == 0) {
                      writeFile(renamed, bytes);
                      std::filesystem::rename(renamed, file);
                  } else {
                      // In two writes, so that it is seen half written too.
                      std::ofstream out(file, std::ios::binary | std::ios::trunc);
                      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
                      out.flush();
                      std::this_thread::sleep_for(100us);
                      out.write(bytes.data() + bytes.size() / 2,
                                static_cast<std::streamsize>(bytes.size() - bytes.size() / 2));
                  }
                  std::this_thread::sleep_for(1ms);
              }
          }) {}

private:
    std::jthread thread;
};

/// The real server on a free loopback port, with a database and a small web page of its own, one
/// of whose files changes all the while, and a connection that reads the database beside it.
class Rig {
public:
    Rig()
        : server(settings(scratch.path())),
          endpoint(endpointOf(server.address())),
          database(open(scratch.path() / "scores.db"), sqlite3_close),
          countPosts(prepare(database.get(), "SELECT count(*) FROM posts"), sqlite3_finalize),
          rewriter(scratch.path() / "web" / "changing.css") {}

    std::int64_t postsStored() {
        require(sqlite3_step(countPosts.get()) == SQLITE_ROW);
        const std::int64_t count = sqlite3_column_int64(countPosts.get(), 0);
        sqlite3_reset(countPosts.get());
        return count;
    }

    /// What the server sent until it closed, after each piece of `input` had reached it apart and
    /// the request had ended. The end spares each input the server's wait for more. If
    /// `mustAnswer`, the server has had all that it needs before the end, and must answer without
    /// it.
    std::string exchange(std::string_view input, const Plan& plan, bool mustAnswer) {
        const std::vector<std::size_t>& cuts = plan.cuts;
        tcp::socket socket(context);
        beast::error_code error;
        // On the loop, which goes on through the signals that libFuzzer sends itself.
        const auto finish = [this] {
            context.run();
            context.restart();
        };
        socket.open(endpoint.protocol());
        if (plan.readBytes > 0) {
            socket.set_option(asio::socket_base::receive_buffer_size(kSlowReceiveBufferBytes));
        }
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
            hear(socket, heard, kPieceWaitMilliseconds, plan);
        }
        constexpr int kPollMilliseconds = 100;
        const auto answerDeadline = Clock::now() + kReplyTime;
        while (mustAnswer && heard.empty() && hear(socket, heard, kPollMilliseconds, plan)) {
            check(Clock::now() < answerDeadline, "a head that has ended went unanswered", cuts);
        }
        socket.shutdown(tcp::socket::shutdown_send, error);
        const auto deadline = Clock::now() + kReplyTime;
        while (hear(socket, heard, kPollMilliseconds, plan)) {
            check(Clock::now() < deadline, "the server neither answered nor closed", cuts);
        }
        return heard;
    }

private:
    /// Waits up to `waitMilliseconds` for the server, and adds what it sent to `heard`, as much or
    /// as little as the plan reads at a time. False once it closed.
    static bool hear(tcp::socket& socket, std::string& heard, int waitMilliseconds,
                     const Plan& plan) {
        pollfd watched{.fd = socket.native_handle(), .events = POLLIN};
        if (poll(&watched, 1, waitMilliseconds) <= 0) return true;
        std::array<char, kMostSlowReadBytes> bytes{};
        const std::size_t most = plan.readBytes > 0 ? plan.readBytes : bytes.size();
        beast::error_code error;
        heard.append(bytes.data(), socket.read_some(asio::buffer(bytes.data(), most), error));
        // The server drains what it leaves unread, as a reset may cost the client the reply.
        check(!error || error == asio::error::eof, "the server reset the connection", plan.cuts);
        if (plan.readBytes > 0) std::this_thread::sleep_for(kSlowReadPause);
        return !error;
    }

    static server::Settings settings(const std::filesystem::path& folder) {
        const std::filesystem::path web = folder / "web";
        writeFile(web / "index.html", "<!doctype html><title>Brivomar</title><script src=app.js>");
        writeFile(web / "app.js", "addEventListener('load', () => console.log('Brivomar'));\n");
        writeFile(web / "icons" / "icon.png", "\x89PNG\r\n\x1a\n");
        // More than a slow client's socket holds, so that its reply is written in several goes.
        constexpr std::size_t kLargeFileBytes = 128 * 1024;
        writeFile(web / "large.js", versionOf(0, kLargeFileBytes));
        writeFile(web / "changing.css", versionOf(0, 1));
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
    Rewriter rewriter;  // Last, as it changes the page that the server serves.
};

/// The reply's status, or 0 for none, after checking what every reply must be.
unsigned checkReply(const std::string& heard, const Sent& sent,
                    const std::vector<std::size_t>& cuts) {
    const auto reply = replyOf(heard, sent.isHead);
    // A client told to go on that then ends its body short has sent no whole request, which the
    // server leaves unanswered as it would any other.
    const bool toldToGoOnAlone = heard == "HTTP/1.1 100 Continue\r\n\r\n";
    check(!sent.isHttp10 || !heard.starts_with("HTTP/1.1 100 "), "told an HTTP/1.0 client to go on",
          cuts);
    check(!toldToGoOnAlone || !sent.mustBeAnswered, "told to go on, and then given no reply", cuts);
    if (!heard.empty() && !toldToGoOnAlone) {
        check(reply.has_value(),
              sent.isHead ? "not one whole reply without a body to a HEAD" : "not one whole reply",
              cuts);
    }
    check(reply || !sent.mustBeAnswered, "no reply to a request that needs nothing more", cuts);
    if (!reply) return 0;
    const unsigned status = reply->result_int();
    constexpr unsigned kFirstRefusal = 400;
    check(sent.headEnded || status >= kFirstRefusal, "a request served before its head ended",
          cuts);
    check(!sent.isOverLimit || status >= kFirstRefusal, "a head over the limit served", cuts);
    check(reply->result() != http::status::internal_server_error, "a 500", cuts);
    return status;
}

}  // namespace

void fuzz(std::string_view input) {
    if (input.size() > kMostInputBytes) return;
    static Rig rig;
    const Plan plan(input);
    const Plan whole;
    const Sent sent(input);

    const std::int64_t before = rig.postsStored();
    const unsigned wholeStatus =
        checkReply(rig.exchange(input, whole, sent.mustBeAnswered), sent, whole.cuts);
    const unsigned splitStatus =
        checkReply(rig.exchange(input, plan, sent.mustBeAnswered), sent, plan.cuts);
    const std::int64_t stored = rig.postsStored() - before;

    check(splitStatus == wholeStatus, "a status that depends on how the request was cut",
          plan.cuts);
    constexpr unsigned kOk = 200;
    const int served = (wholeStatus == kOk ? 1 : 0) + (splitStatus == kOk ? 1 : 0);
    check(stored == (sent.isPost ? served : 0), "a post stored without a 200, or not once with one",
          plan.cuts);
}

}  // namespace brivomar
