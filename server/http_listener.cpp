#include "server/http_listener.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/url.hpp>
#include <boost/url/grammar.hpp>
#include <cctype>
#include <chrono>
#include <deque>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/compression.h"

namespace brivomar::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace urls = boost::urls;
namespace grammar = urls::grammar;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxBodyBytes = 1024;
/// Far more than the app or a browser sends before the body.
constexpr std::uint32_t kMaxHeadBytes = 16 * 1024;
/// What is read of a new connection's first bytes, so that an idle one costs little.
constexpr std::size_t kFirstReadBytes = 512;
/// What is read at once of the rest of a head.
constexpr std::size_t kReadBytes = 4096;
/// What is read from a client at most, beyond which its request is too large anyway.
constexpr std::size_t kMaxBufferBytes = 64 * 1024;
/// Threads for the handlers, which may wait for the disk. As many posts at most share one commit,
/// so that a crowd of posts is stored in a few.
constexpr std::size_t kWorkerThreads = 128;
/// Threads that wait on the connections, parse the requests and write the replies: one a core.
constexpr unsigned kMaxLoopThreads = 16;
/// Enough for every player at once; each costs a few kilobytes while it lasts.
constexpr std::size_t kMaxConnections = 10'000;
/// Descriptors kept free of connections beyond what the server holds once its loops are up: one
/// for each worker, which opens a file of the page at most at a time, and a few for the database's
/// passing needs.
constexpr std::size_t kSpareDescriptors = kWorkerThreads + 16;
/// Once the listener stops, only a reply that the client is taking in may go on, and only so long.
constexpr auto kWriteTimeWhileStopping = 200ms;
/// How long to wait before taking connections again when the system has no descriptor to spare.
constexpr auto kAcceptPause = 50ms;

using RequestHead = http::request<http::string_body>;
using Body = http::span_body<const char>;
using Wait = HttpListener::Wait;

/// The variables of a form-encoded text, where '+' stands for a space. Of a name sent twice, the
/// first value counts.
///
/// The text must end in a null byte: Boost.URL 1.81 measures the text that a params_view is given
/// with strlen before it keeps to the view's own length, and would read past a buffer's end.
std::map<std::string, std::string> formVariables(const std::string& form) {
    urls::encoding_opts plusIsSpace;
    plusIsSpace.space_as_plus = true;
    std::map<std::string, std::string> variables;
    try {
        for (const urls::param& param : urls::params_view(form, plusIsSpace)) {
            variables.emplace(param.key, param.value);
        }
    } catch (const boost::system::system_error&) {
        throw Refusal(Status::BadRequest, "the form cannot be read");
    }
    return variables;
}

/// A token of HTTP, which names a media type, a coding or a field.
constexpr grammar::lut_chars kTokenChars(
    "!#$%&'*+-.^_`|~0123456789"
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");

/// Whether a Content-Type names a multipart form, whose parts this server does not read. One that
/// cannot be read is refused too.
bool isMultipartForm(std::string_view contentType) {
    if (contentType.empty()) return false;
    static constexpr grammar::lut_chars kSpace(" \t");
    // type "/" subtype, and then either nothing or parameters, which begin with OWS ";".
    static constexpr auto kMediaType = grammar::tuple_rule(
        grammar::token_rule(kTokenChars), grammar::squelch(grammar::delim_rule('/')),
        grammar::token_rule(kTokenChars),
        grammar::squelch(grammar::optional_rule(grammar::token_rule(kSpace))));
    const char* next = contentType.data();
    const auto type = grammar::parse(next, contentType.data() + contentType.size(), kMediaType);
    if (!type) throw Refusal(Status::UnsupportedMediaType, "the body's type cannot be read");
    if (next != contentType.data() + contentType.size() && *next != ';') {
        throw Refusal(Status::UnsupportedMediaType, "the body's type cannot be read");
    }
    const auto& [name, subtype] = *type;
    return beast::iequals(name, "multipart") && beast::iequals(subtype, "form-data");
}

/// The codings of every Content-Encoding field, in the order that they were applied, but for
/// identity, which changes nothing.
std::vector<std::string> contentCodings(const RequestHead& head) {
    std::vector<std::string> codings;
    const auto [first, last] = head.equal_range(http::field::content_encoding);
    for (auto field = first; field != last; ++field) {
        const http::opt_token_list list(field->value());
        if (!http::validate_list(list)) {
            throw Refusal(Status::UnsupportedMediaType, "the body's coding cannot be read");
        }
        for (const auto coding : list) {
            if (!beast::iequals(coding, "identity")) codings.emplace_back(coding);
        }
    }
    return codings;
}

/// The body as it was before the client compressed it, which may not exceed the limit either.
std::string plainBody(const RequestHead& head) {
    const std::vector<std::string> codings = contentCodings(head);
    if (codings.empty()) return head.body();
    const auto& coding = codings.front();
    if (codings.size() > 1 ||
        !(beast::iequals(coding, "gzip") || beast::iequals(coding, "x-gzip") ||
          beast::iequals(coding, "deflate"))) {
        throw Refusal(Status::UnsupportedMediaType, "the body must be sent plain or in gzip");
    }
    Inflated inflated = decompress(head.body(), kMaxBodyBytes);
    if (inflated.outcome == Inflated::Outcome::TooLarge) {
        throw Refusal(Status::TooLarge, "the body is too large");
    }
    if (inflated.outcome != Inflated::Outcome::Whole) {
        throw Refusal(Status::BadRequest, "the body cannot be read");
    }
    return std::move(inflated.bytes);
}

/// What a request's head must say before its body is worth reading.
void checkHead(const RequestHead& head) {
    // The app never frames a body otherwise, and a length that a proxy and this server could read
    // apart from each other is the one framing that they cannot.
    if (head.count(http::field::transfer_encoding) != 0) {
        throw Refusal(Status::LengthRequired, "the body needs a Content-Length");
    }
    if (head.method() != http::verb::post) return;
    if (isMultipartForm(head[http::field::content_type])) {
        throw Refusal(Status::UnsupportedMediaType, "the body must be form-encoded");
    }
    if (!head.has_content_length()) {
        throw Refusal(Status::LengthRequired, "the body needs a Content-Length");
    }
}

/// The target's path and query, if it is a path from the root or an address of this server's
/// schemes: no other form names a file or a script here.
urls::url_view readTarget(const std::string& target) {
    if (target.starts_with('/')) {
        // Read as a path, so that "//a/b" names no host.
        if (const auto path = urls::parse_origin_form(target)) return *path;
    } else if (const auto address = urls::parse_absolute_uri(target);
               address && address->has_authority() &&
               (address->scheme_id() == urls::scheme::http ||
                address->scheme_id() == urls::scheme::https)) {
        return *address;
    }
    throw Refusal(Status::BadRequest, "the address cannot be read");
}

Request translate(RequestHead& in) {
    const std::string target(in.target());
    const urls::url_view address = readTarget(target);
    Request request{
        .method = in.method() == http::verb::head ? "GET" : std::string(in.method_string()),
        .path = address.path().empty() ? "/" : address.path(),
        .target = target};
    // A field sent more than once is one list, as if it had been sent once with commas.
    for (const auto& header : in) {
        std::string name(header.name_string());
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const auto [entry, isNew] = request.headers.try_emplace(std::move(name), header.value());
        if (!isNew) entry->second.append(", ").append(header.value());
    }
    if (in.method() == http::verb::post) {
        request.body = plainBody(in);
        request.fields = formVariables(request.body);
    } else {
        request.fields = formVariables(std::string(address.encoded_query()));
    }
    return request;
}

Reply excuse(const Refusal& refusal) {
    return {.status = refusal.status, .body = std::string(refusal.what()) + '\n'};
}

Reply replyOrExcuse(const std::function<Reply()>& makeReply) {
    try {
        return makeReply();
    } catch (const Refusal& refusal) {
        return excuse(refusal);
    } catch (const std::exception& error) {
        std::cerr << "brivomar-server: " + std::string(error.what()) + '\n';
        return {.status = Status::ServerError, .body = "the server failed\n"};
    }
}

/// The reply to a head that the parser turned down.
Reply refusalOf(const beast::error_code& error) {
    if (error == http::error::header_limit) {
        return excuse(Refusal(Status::HeadTooLarge, "the head is too large"));
    }
    if (error == http::error::body_limit) {
        return excuse(Refusal(Status::TooLarge, "the body is too large"));
    }
    return excuse(Refusal(Status::BadRequest, "the request cannot be read: " + error.message()));
}

/// Whether a head that the parser took holds a line folded onto the one before, which the parser
/// joins with a space. Only in a fold can a line of a well-formed head begin with a space or tab.
bool hasFoldedLine(std::string_view head) {
    for (std::size_t end = head.find("\r\n"); end != std::string_view::npos;
         end = head.find("\r\n", end + 2)) {
        if (end + 2 < head.size() && (head[end + 2] == ' ' || head[end + 2] == '\t')) return true;
    }
    return false;
}

/// How many descriptors this process holds.
std::size_t openDescriptors() {
    std::error_code error;
    std::size_t count = 0;
    for (std::filesystem::directory_iterator entry("/proc/self/fd", error), end;
         !error && entry != end; entry.increment(error)) {
        ++count;
    }
    // Less the one that lists them.
    return count == 0 ? 0 : count - 1;
}

}  // namespace

std::size_t loopCount() {
    return std::clamp(std::thread::hardware_concurrency(), 1U, kMaxLoopThreads);
}

class HttpListener::Engine {
public:
    Engine(const Endpoint& endpoint, HttpListener::Handler requestHandler,
           HttpListener::Waiting waiting, const Patience& patience)
        : handler(std::move(requestHandler)), waitOf(std::move(waiting)), patience(patience) {
        bind(endpoint);
        limit = connectionsAllowed();
        for (Loop& loop : loops) {
            accept(loop);
            threads.emplace_back([&loop] { loop.context.run(); });
        }
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Ends the connections that wait for their clients, and returns once the handlers under way
    /// have finished and their replies have gone out or been given up.
    ~Engine() {
        try {
            halt();
        } catch (const std::exception& error) {
            // Only when memory runs out, and then the threads cannot be told to end.
            std::cerr << "brivomar-server: cannot stop: " + std::string(error.what()) + '\n';
            std::terminate();
        }
    }

    int port() const { return loops.front().acceptor.local_endpoint().port(); }

    std::size_t connectionLimit() const { return limit; }

private:
    void halt() {
        stopping = true;
        for (Loop& loop : loops) {
            asio::post(loop.context, [&loop] { loop.acceptor.close(); });
        }
        std::vector<std::shared_ptr<Session>> live;
        {
            const std::lock_guard lock(sessionsMutex);
            for (const auto& [key, session] : sessions) {
                if (auto held = session.lock()) live.push_back(std::move(held));
            }
        }
        for (const auto& session : live) session->stop();
        live.clear();
        for (std::thread& thread : threads) thread.join();
        workers.join();
    }

    /// A loop and the connections that it takes, each waited on by one thread alone.
    struct Loop {
        asio::io_context context{1};
        tcp::acceptor acceptor{context};
        asio::steady_timer acceptPause{context};
    };

    /// One client's connection, from its first byte to its close. Everything it does runs on its
    /// loop, but for the handlers that the pool runs, which only hand back a reply.
    class Session : public std::enable_shared_from_this<Session> {
    public:
        Session(Engine& engine, tcp::socket socket) : engine(engine), stream(std::move(socket)) {
            beast::error_code ignored;
            // So that a reply written at once never waits for the client.
            stream.socket().non_blocking(true, ignored);
        }
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
        ~Session() { engine.forget(this); }

        void start() {
            // Over the limit, or once stopping, it ends here and closes its socket.
            if (engine.stopping || !engine.remember(this, weak_from_this())) return;
            stream.expires_after(engine.patience.silence);
            stream.async_read_some(
                buffer.prepare(kFirstReadBytes),
                [self = shared_from_this()](beast::error_code error, std::size_t size) {
                    if (error) return;
                    self->buffer.commit(size);
                    self->stream.expires_at(self->deadline);
                    self->parseHead();
                });
        }

        /// From any thread: drops the connection, unless its request is with a worker or its reply
        /// is on its way and the client is taking it in.
        void stop() {
            asio::post(stream.get_executor(), [self = shared_from_this()] {
                // The reply, once it comes, is written under the stop's shorter patience.
                if (self->handing) return;
                if (!self->writing) return self->stream.cancel();
                // A write under way counts from before the stop; the next ones wait less.
                self->stopPause.expires_after(kWriteTimeWhileStopping);
                self->stopPause.async_wait([self, writes = self->writes](beast::error_code) {
                    if (self->writes == writes) self->stream.cancel();
                });
            });
        }

    private:
        /// Hands all that has come of the head to a new parser, and reads on until the head is
        /// whole.
        ///
        /// A parser that has asked for more of a head goes on from a guess of where it stopped,
        /// which Boost.Beast 1.81 can place past the head's end, and then waits for the client for
        /// good. A head is small, so it is read anew from its start each time more of it comes.
        void parseHead() {
            parser.emplace();
            parser->header_limit(kMaxHeadBytes);
            parser->body_limit(kMaxBodyBytes);
            beast::error_code error;
            const auto arrived = buffer.data();
            const std::size_t used = parser->put(arrived, error);
            if (error == http::error::need_more) return readHead();
            if (error) return answer(refusalOf(error));
            if (hasFoldedLine({static_cast<const char*>(arrived.data()), used})) {
                return answer(excuse(Refusal(Status::BadRequest, "the head has a folded line")));
            }
            buffer.consume(used);
            checkHeadAndReadBody();
        }

        void readHead() {
            stream.async_read_some(
                buffer.prepare(std::min(kReadBytes, buffer.max_size() - buffer.size())),
                [self = shared_from_this()](beast::error_code error, std::size_t size) {
                    // The client went, or took too long.
                    if (error) return;
                    self->buffer.commit(size);
                    self->parseHead();
                });
        }

        void checkHeadAndReadBody() {
            try {
                checkHead(parser->get());
            } catch (const Refusal& refusal) {
                return answer(excuse(refusal));
            }
            if (parser->is_done()) return handle();
            if (!beast::iequals(parser->get()[http::field::expect], "100-continue")) {
                return readBody();
            }
            // A client that waits for this would otherwise send its body only after a pause.
            http::async_write(stream, goAhead,
                              [self = shared_from_this()](beast::error_code error, std::size_t) {
                                  if (!error) self->readBody();
                              });
        }

        void readBody() {
            http::async_read(stream, buffer, *parser,
                             [self = shared_from_this()](beast::error_code error, std::size_t) {
                                 if (error) return self->refuse(error);
                                 self->handle();
                             });
        }

        /// Answers a request that cannot be read, unless the client went or took too long.
        void refuse(beast::error_code error) {
            if (error.category() == make_error_code(http::error::header_limit).category() &&
                error != http::error::end_of_stream && error != http::error::partial_message) {
                answer(refusalOf(error));
            }
        }

        /// Answers at once what may be answered at once, and hands the rest to a worker.
        void handle() {
            std::optional<Request> request;
            Reply refusal = replyOrExcuse([&] {
                request = translate(parser->get());
                return Reply{};
            });
            if (!request) return answer(std::move(refusal));
            const Wait wait = engine.waitOf ? engine.waitOf(*request) : Wait::Long;
            if (wait == Wait::None) {
                Reply reply = engine.respond(*request);
                // One that must wait for another's work is asked again on the pool.
                if (!reply.askAgain) return answer(std::move(reply));
            }

            handing = true;
            work(std::move(*request));
        }

        /// Has a worker answer `request`, or ask again once its handler says that it may.
        void work(Request request) {
            asio::post(engine.workers, [self = shared_from_this(), request = std::move(request),
                                        working = asio::make_work_guard(stream.get_executor())] {
                Reply reply = self->engine.respond(request);
                if (reply.askAgain) {
                    // The loop stays up meanwhile, as for any request with a worker.
                    return reply.askAgain([self, request, working] { self->work(request); });
                }
                // Only the loop touches the connection, so the reply goes back to it.
                asio::post(self->stream.get_executor(), [self, reply = std::move(reply)]() mutable {
                    self->handing = false;
                    self->answer(std::move(reply));
                });
            });
        }

        /// Writes what the client has room for at once, and leaves the rest to the loop.
        void answer(Reply reply) {
            // Known once the request line is read, which is before any refusal but of that line.
            const bool isHead = parser && parser->get().method() == http::verb::head;
            body = reply.sharedBody ? std::move(reply.sharedBody)
                                    : std::make_shared<const std::string>(std::move(reply.body));
            response.result(static_cast<unsigned>(reply.status));
            response.version(11);
            for (const auto& [name, value] : reply.headers) response.set(name, value);
            if (!body->empty()) response.set(http::field::content_type, reply.mediaType);
            response.set("X-Content-Type-Options", "nosniff");
            response.set(http::field::accept_ranges, "none");
            response.keep_alive(false);
            // A 304 stands for the body that the client keeps, and so says nothing of a length.
            if (reply.status != Status::NotModified) response.content_length(body->size());
            if (!isHead) response.body() = {body->data(), body->size()};

            beast::error_code error;
            while (!error && !serializer.is_done()) {
                http::write_some(stream.socket(), serializer, error);
            }
            // The whole reply, as a rule: the client has it without waiting for the loop again.
            if (!error) return linger();
            if (error != asio::error::would_block) return;
            writing = true;
            writeSome();
        }

        /// Writes what the client makes room for, and gives up when it makes none for a while.
        void writeSome() {
            stream.expires_after(engine.stopping ? kWriteTimeWhileStopping : engine.patience.write);
            http::async_write_some(
                stream, serializer,
                [self = shared_from_this()](beast::error_code error, std::size_t) {
                    ++self->writes;
                    if (error) return;
                    if (self->serializer.is_done()) return self->linger();
                    self->writeSome();
                });
        }

        /// Ends the reply, and reads what the client still sends for a moment, until it closes.
        void linger() {
            writing = false;
            beast::error_code ignored;
            stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
            if (engine.stopping) return;
            stream.expires_after(engine.patience.linger);
            drain();
        }

        void drain() {
            stream.async_read_some(
                asio::buffer(dropped),
                [self = shared_from_this()](beast::error_code error, std::size_t) {
                    if (!error && !self->engine.stopping) self->drain();
                });
        }

        Engine& engine;
        beast::tcp_stream stream;
        Clock::time_point deadline = Clock::now() + engine.patience.request;
        beast::flat_buffer buffer{kMaxBufferBytes};
        std::optional<http::request_parser<http::string_body>> parser;
        http::response<http::empty_body> goAhead{http::status::continue_, 11};
        std::shared_ptr<const std::string> body;  ///< What the reply's body refers to.
        http::response<Body> response;
        http::response_serializer<Body> serializer{response};
        bool handing = false;    ///< While the request is with a worker.
        bool writing = false;    ///< While the loop writes the rest of the reply.
        std::size_t writes = 0;  ///< Of the reply's parts, finished or failed.
        asio::steady_timer stopPause{stream.get_executor()};
        std::array<char, 4096> dropped{};
    };

    Reply respond(const Request& request) const {
        return replyOrExcuse([&] { return handler(request); });
    }

    /// What the system lets this process open, less what it holds now that the loops are up, and
    /// the spares that the database and the page's files need.
    std::size_t connectionsAllowed() const {
        rlimit descriptors{};
        getrlimit(RLIMIT_NOFILE, &descriptors);
        const std::size_t held = openDescriptors() + kSpareDescriptors;
        if (descriptors.rlim_cur <= held) {
            throw std::runtime_error("the server may open " + std::to_string(descriptors.rlim_cur) +
                                     " files, too few beside the " + std::to_string(held) +
                                     " that it needs before it takes a connection");
        }
        return std::min<std::size_t>(kMaxConnections, descriptors.rlim_cur - held);
    }

    void bind(const Endpoint& endpoint) {
        beast::error_code error;
        const auto found = tcp::resolver(loops.front().context)
                               .resolve(endpoint.host, std::to_string(endpoint.port),
                                        tcp::resolver::passive, error);
        for (const auto& entry : found) {
            if (listenAt(entry.endpoint())) return;
        }
        const bool isIpv6 = endpoint.host.find(':') != std::string::npos;
        const std::string host = isIpv6 ? '[' + endpoint.host + ']' : endpoint.host;
        throw std::runtime_error("cannot listen on " + host + ':' + std::to_string(endpoint.port) +
                                 ": the port is taken or forbidden, or the host is not this one");
    }

    /// Listens with one socket that every loop waits on, so that whichever loop is free takes the
    /// next connection and serves it, and a loop that falls behind is handed none. The port is
    /// shared with no other socket, so a second server on it fails to start. False if the port
    /// cannot be had.
    bool listenAt(const tcp::endpoint& where) {
        beast::error_code failed;
        tcp::acceptor listening(loops.front().context);
        listening.open(where.protocol(), failed);
        // Without it, a restart would wait for the old connections to time out.
        if (!failed) listening.set_option(tcp::acceptor::reuse_address(true), failed);
        if (!failed) listening.bind(where, failed);
        if (!failed) listening.listen(asio::socket_base::max_listen_connections, failed);
        if (failed) return false;
        for (Loop& loop : loops) {
            const int copy = ::dup(listening.native_handle());
            if (copy < 0) throw std::runtime_error("cannot share the listening socket");
            loop.acceptor.assign(where.protocol(), copy, failed);
            if (failed) {
                ::close(copy);
                throw std::runtime_error("cannot share the listening socket: " + failed.message());
            }
        }
        return true;
    }

    void accept(Loop& loop) {
        loop.acceptor.async_accept([this, &loop](beast::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted || !loop.acceptor.is_open()) return;
            if (error) {
                // Out of descriptors, most likely: let the connections that end make room.
                loop.acceptPause.expires_after(kAcceptPause);
                loop.acceptPause.async_wait([this, &loop](beast::error_code) { accept(loop); });
                return;
            }
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            std::make_shared<Session>(*this, std::move(socket))->start();
            accept(loop);
        });
    }

    /// False if it keeps as many connections as it may.
    bool remember(const Session* session, std::weak_ptr<Session> handle) {
        const std::lock_guard lock(sessionsMutex);
        if (sessions.size() >= limit) return false;
        sessions.emplace(session, std::move(handle));
        return true;
    }

    void forget(const Session* session) {
        const std::lock_guard lock(sessionsMutex);
        sessions.erase(session);
    }

    HttpListener::Handler handler;
    HttpListener::Waiting waitOf;
    const Patience patience;
    std::size_t limit = 0;
    std::atomic<bool> stopping = false;
    std::deque<Loop> loops = std::deque<Loop>(loopCount());
    asio::thread_pool workers{kWorkerThreads};
    std::mutex sessionsMutex;
    std::unordered_map<const Session*, std::weak_ptr<Session>> sessions;
    std::vector<std::thread> threads;  // Last, as they use all of the above.
};

HttpListener::HttpListener(const Endpoint& endpoint, Handler handler, Waiting waitOf,
                           const Patience& patience)
    : engine(std::make_unique<Engine>(endpoint, std::move(handler), std::move(waitOf), patience)) {
    const bool isIpv6 = endpoint.host.find(':') != std::string::npos;
    const std::string host = isIpv6 ? '[' + endpoint.host + ']' : endpoint.host;
    boundAddress = "http://" + host + ':' + std::to_string(engine->port());
}

HttpListener::~HttpListener() = default;

std::size_t HttpListener::connectionLimit() const {
    return engine->connectionLimit();
}

void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace brivomar::server
