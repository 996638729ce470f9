#include "server/http_listener.h"

#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/url.hpp>
#include <cctype>
#include <chrono>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace brivomar::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace urls = boost::urls;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxBodyBytes = 1024;
/// Far more than the app or a browser sends before the body.
constexpr std::uint32_t kMaxHeadBytes = 16 * 1024;
/// What is read of a new connection's first bytes, so that an idle one costs little.
constexpr std::size_t kFirstReadBytes = 512;
/// What is read from a client at most, beyond which its request is too large anyway.
constexpr std::size_t kMaxBufferBytes = 64 * 1024;
/// Threads for the handlers, which may wait for the disk. As many posts at most share one commit,
/// so that a crowd of posts is stored in a few.
constexpr std::size_t kWorkerThreads = 128;
/// Threads that wait on the connections, parse the requests and write the replies: one a core.
constexpr unsigned kMaxLoopThreads = 16;
/// Enough for every player at once; each costs a few kilobytes while it lasts.
constexpr std::size_t kMaxConnections = 10'000;
/// Descriptors kept free of connections, for the database and the files of the page.
constexpr std::size_t kSpareDescriptors = 64;
/// How long a new connection may stay silent.
constexpr auto kSilence = 2s;
/// How long a request may take to arrive whole, from when its connection is taken.
constexpr auto kRequestTime = 10s;
/// How long a reply may wait for the client to make room for more of it.
constexpr auto kWriteTime = 5s;
/// The same once the listener stops: only a reply that the client is taking in may go on.
constexpr auto kWriteTimeWhileStopping = 200ms;
/// How long what the client still sends is read and dropped after the reply: closing with unread
/// bytes would reset the connection, and the client might lose the reply.
constexpr auto kLingerTime = 1s;
/// How long to wait before taking connections again when the system has no descriptor to spare.
constexpr auto kAcceptPause = 50ms;

using RequestHead = http::request<http::string_body>;
using Wait = HttpListener::Wait;

/// The variables of a form-encoded text, where '+' stands for a space. Of a name sent twice, the
/// first value counts.
///
/// The text is copied, ending in a null byte: the URL library measures a view of it as a C string.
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

/// The body as it was before a client compressed it, which may not exceed the limit either.
std::string inflated(const std::string& body) {
    constexpr int kAnyHeaderWindowBits = MAX_WBITS + 32;
    z_stream stream{};
    if (inflateInit2(&stream, kAnyHeaderWindowBits) != Z_OK) {
        throw std::runtime_error("cannot start decompressing");
    }
    std::string plain(kMaxBodyBytes + 1, '\0');
    std::string input = body;
    stream.next_in = reinterpret_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(plain.data());
    stream.avail_out = static_cast<uInt>(plain.size());
    const int result = inflate(&stream, Z_FINISH);
    plain.resize(stream.total_out);
    inflateEnd(&stream);
    if (plain.size() > kMaxBodyBytes) throw Refusal(Status::TooLarge, "the body is too large");
    if (result != Z_STREAM_END) throw Refusal(Status::BadRequest, "the body cannot be read");
    return plain;
}

/// What a post's head must say before its body is worth reading.
void checkPostHead(const RequestHead& head) {
    const auto contentType = head[http::field::content_type];
    if (beast::iequals(contentType.substr(0, contentType.find(';')), "multipart/form-data")) {
        throw Refusal(Status::UnsupportedMediaType, "the body must be form-encoded");
    }
    // Without either, the end of the body would be unknown.
    if (!head.has_content_length() && !head.chunked()) {
        throw Refusal(Status::LengthRequired, "the body needs a Content-Length");
    }
}

Request translate(RequestHead& in) {
    // Read as a path wherever it can be, so that "//a/b" names no host.
    const std::string sent(in.target());
    const auto target =
        sent.starts_with('/') ? urls::parse_origin_form(sent) : urls::parse_uri_reference(sent);
    if (!target) throw Refusal(Status::BadRequest, "the address cannot be read");
    Request request{
        .method = in.method() == http::verb::head ? "GET" : std::string(in.method_string()),
        .path = target->path(),
        .target = std::string(in.target())};
    for (const auto& header : in) {
        std::string name(header.name_string());
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        request.headers.emplace(std::move(name), std::string(header.value()));
    }
    if (in.method() != http::verb::post) {
        request.fields = formVariables(std::string(target->encoded_query()));
        return request;
    }

    const auto encoding = in[http::field::content_encoding];
    if (encoding.empty() || beast::iequals(encoding, "identity")) {
        request.body = std::move(in.body());
    } else if (beast::iequals(encoding, "gzip") || beast::iequals(encoding, "deflate")) {
        request.body = inflated(in.body());
    } else {
        throw Refusal(Status::UnsupportedMediaType, "the body must be sent plain or in gzip");
    }
    request.fields = formVariables(request.body);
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

}  // namespace

class HttpListener::Engine {
public:
    Engine(const Endpoint& endpoint, HttpListener::Handler requestHandler,
           HttpListener::Waiting waiting)
        : handler(std::move(requestHandler)),
          waitOf(std::move(waiting)),
          limit(std::min(kMaxConnections, descriptorLimit() - kSpareDescriptors)) {
        bind(endpoint);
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
        std::atomic<std::size_t> connections = 0;
    };

    /// One client's connection, from its first byte to its close.
    class Session : public std::enable_shared_from_this<Session> {
    public:
        Session(Engine& engine, Loop& loop, tcp::socket socket)
            : engine(engine), loop(loop), stream(std::move(socket)) {
            beast::error_code ignored;
            // So that a reply written at once never waits for the client.
            stream.socket().non_blocking(true, ignored);
            parser.header_limit(kMaxHeadBytes);
            parser.body_limit(kMaxBodyBytes);
        }
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
        ~Session() {
            if (engine.forget(this)) --loop.connections;
        }

        void start() {
            // Over the limit, or once stopping, it ends here and closes its socket.
            if (engine.stopping || !engine.remember(this, weak_from_this())) return;
            ++loop.connections;
            stream.expires_after(kSilence);
            stream.async_read_some(
                buffer.prepare(kFirstReadBytes),
                [self = shared_from_this()](beast::error_code error, std::size_t size) {
                    if (error) return;
                    self->buffer.commit(size);
                    self->readHead();
                });
        }

        /// From any thread: drops the connection, unless its reply is being written and the client
        /// is taking it in.
        void stop() {
            asio::post(stream.get_executor(), [self = shared_from_this()] {
                // A reply on its way is written under the stop's shorter patience.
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
        void readHead() {
            stream.expires_at(deadline);
            http::async_read_header(
                stream, buffer, parser,
                [self = shared_from_this()](beast::error_code error, std::size_t) {
                    self->readBody(error);
                });
        }

        void readBody(beast::error_code error) {
            if (error) return refuse(error);
            RequestHead& head = parser.get();
            // One framing of the body at most, as a proxy might take another.
            if (head.count(http::field::transfer_encoding) != 0 &&
                (head.count(http::field::content_length) != 0 || !head.chunked())) {
                return answer(excuse(Refusal(Status::BadRequest, "the body's length is unclear")));
            }
            if (head.method() == http::verb::post) {
                try {
                    checkPostHead(head);
                } catch (const Refusal& refusal) {
                    return answer(excuse(refusal));
                }
            }
            if (parser.is_done()) return handle();
            http::async_read(stream, buffer, parser,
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

        /// Hands the request to a worker, and its reply back to the connection.
        /// Answers at once what may be answered at once, and hands the rest to a worker.
        void handle() {
            isHead = parser.get().method() == http::verb::head;
            std::optional<Request> request;
            Reply refusal = replyOrExcuse([&] {
                request = translate(parser.get());
                return Reply{};
            });
            if (!request) return answer(std::move(refusal));
            const auto reply = [this](const Request& request) {
                return replyOrExcuse([&] { return engine.handler(request); });
            };
            const Wait wait = engine.waitOf ? engine.waitOf(*request) : Wait::Long;
            // Alone on its loop, a connection holds up no other by waiting for the disk there.
            if (wait == Wait::None || (wait == Wait::Disk && loop.connections == 1)) {
                return answer(reply(*request));
            }

            handing = true;
            asio::post(engine.workers,
                       [self = shared_from_this(), request = std::move(*request), reply,
                        working = asio::make_work_guard(stream.get_executor())] {
                           self->answer(reply(request));
                       });
        }

        /// Called by whichever thread holds the connection, and none other meanwhile: writes what
        /// the client has room for at once, and leaves the rest to the loop.
        void answer(Reply reply) {
            response.result(static_cast<unsigned>(reply.status));
            response.version(11);
            for (const auto& [name, value] : reply.headers) response.set(name, value);
            if (!reply.body.empty()) response.set(http::field::content_type, reply.mediaType);
            response.set("X-Content-Type-Options", "nosniff");
            response.set(http::field::accept_ranges, "none");
            response.keep_alive(false);
            response.content_length(reply.body.size());
            if (!isHead) response.body() = std::move(reply.body);

            beast::error_code error;
            while (!error && !serializer.is_done()) {
                http::write_some(stream.socket(), serializer, error);
            }
            // The whole reply, as a rule: the client has it without waiting for the loop.
            if (!error) stream.socket().shutdown(tcp::socket::shutdown_send, error);
            asio::post(stream.get_executor(), [self = shared_from_this(), error] {
                self->handing = false;
                if (!error) return self->linger();
                if (error != asio::error::would_block) return;
                self->writing = true;
                self->writeSome();
            });
        }

        /// Writes what the client makes room for, and gives up when it makes none for a while.
        void writeSome() {
            stream.expires_after(engine.stopping ? kWriteTimeWhileStopping : kWriteTime);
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
            stream.expires_after(kLingerTime);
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
        Loop& loop;
        beast::tcp_stream stream;
        Clock::time_point deadline = Clock::now() + kRequestTime;
        beast::flat_buffer buffer{kMaxBufferBytes};
        http::request_parser<http::string_body> parser;
        http::response<http::string_body> response;
        http::response_serializer<http::string_body> serializer{response};
        bool handing = false;  ///< While the request is with a worker, or its reply is on its way.
        bool writing = false;  ///< While the loop writes the rest of the reply.
        std::size_t writes = 0;  ///< Of the reply's parts, finished or failed.
        asio::steady_timer stopPause{stream.get_executor()};
        bool isHead = false;
        std::array<char, 4096> dropped{};
    };

    static std::size_t descriptorLimit() {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        return std::max<std::size_t>(limit.rlim_cur, 2 * kSpareDescriptors);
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

    /// Listens with one socket a loop, among which the system shares out the connections, so that
    /// a connection is taken and served by the same thread. False if the port cannot be had.
    bool listenAt(tcp::endpoint where) {
        // Without it, a restart would wait for the old connections to time out.
        const tcp::acceptor::reuse_address reuseAddress(true);
        beast::error_code failed;
        // A socket that shares the port with nobody learns whether it is free, and which port 0
        // stands for, so that no other program can come to share it unnoticed.
        tcp::acceptor probe(loops.front().context);
        probe.open(where.protocol(), failed);
        if (!failed) probe.set_option(reuseAddress, failed);
        if (!failed) probe.bind(where, failed);
        if (failed) return false;
        where.port(probe.local_endpoint().port());
        probe.close();

        using ReusePort = asio::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>;
        for (Loop& loop : loops) {
            loop.acceptor.open(where.protocol(), failed);
            if (!failed) loop.acceptor.set_option(reuseAddress, failed);
            if (!failed) loop.acceptor.set_option(ReusePort(true), failed);
            if (!failed) loop.acceptor.bind(where, failed);
            if (!failed) loop.acceptor.listen(asio::socket_base::max_listen_connections, failed);
            if (failed) {
                for (Loop& opened : loops) opened.acceptor.close(failed);
                return false;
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
            std::make_shared<Session>(*this, loop, std::move(socket))->start();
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

    /// False if it was never remembered.
    bool forget(const Session* session) {
        const std::lock_guard lock(sessionsMutex);
        return sessions.erase(session) != 0;
    }

    HttpListener::Handler handler;
    HttpListener::Waiting waitOf;
    const std::size_t limit;
    std::atomic<bool> stopping = false;
    std::deque<Loop> loops =
        std::deque<Loop>(std::clamp(std::thread::hardware_concurrency(), 1U, kMaxLoopThreads));
    asio::thread_pool workers{kWorkerThreads};
    std::mutex sessionsMutex;
    std::unordered_map<const Session*, std::weak_ptr<Session>> sessions;
    std::vector<std::thread> threads;  // Last, as they use all of the above.
};

HttpListener::HttpListener(const Endpoint& endpoint, Handler handler, Waiting waitOf)
    : engine(std::make_unique<Engine>(endpoint, std::move(handler), std::move(waitOf))) {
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
