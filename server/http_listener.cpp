#include "server/http_listener.h"

#include <httplib.h>
#include <netdb.h>
#include <poll.h>
#include <strings.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <iostream>
#include <optional>
#include <string_view>

namespace brivomar::server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxBodyBytes = 1024;
/// Far more than the app or a browser sends before the body.
constexpr std::size_t kMaxHeadBytes = 16 * 1024;
constexpr std::size_t kWorkerThreads = 32;
/// How long a new connection may stay silent.
constexpr auto kSilence = 2s;
/// How long a request may take to arrive whole, from when a worker takes it up, so that clients
/// that trickle their requests cannot keep the workers from the others.
constexpr auto kRequestTime = 10s;
/// How long a reply may wait for the client to make room for more of it.
constexpr auto kWriteTime = 5s;
/// How long what the client still sends is read and dropped after the reply: closing with unread
/// bytes would reset the connection, and the client might lose the reply.
constexpr auto kLingerTime = 1s;

/// Readable for good once raised, so that it wakes every connection that waits for its client.
class StopSignal {
public:
    StopSignal() : descriptor(eventfd(0, EFD_CLOEXEC)) {
        if (descriptor < 0) throw std::runtime_error("cannot make an event");
    }
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;
    ~StopSignal() { close(descriptor); }

    void raise() const { eventfd_write(descriptor, 1); }

    int fd() const { return descriptor; }

private:
    int descriptor;
};

bool isRangeHeader(std::string_view line) {
    constexpr std::string_view kName = "range:";
    return line.size() >= kName.size() &&
           std::equal(kName.begin(), kName.end(), line.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

/// One client's socket, with a deadline for its request, given up at once when the server stops.
/// Only a reply that the client is taking in may go on then.
class Connection final : public httplib::Stream {
public:
    Connection(socket_t socket, int stopSignal)
        : socket_(socket), stopSignal(stopSignal), deadline(Clock::now() + kRequestTime) {}

    /// Reads the request up to the end of its headers, and takes out any Range header: replies are
    /// always whole, and the library would refuse a malformed range, even on a post. Nothing if the
    /// head does not come whole and in time; false if a line of it ends in a bare line feed, which
    /// the library would read as the end of a line where this reader does not.
    std::optional<bool> readHead() {
        const auto firstByteDeadline = std::min(deadline, Clock::now() + kSilence);
        std::size_t end = 0;
        const auto hasBareLineFeed = [this](std::size_t before) {
            for (std::size_t feed = buffered.find('\n'); feed < before;
                 feed = buffered.find('\n', feed + 1)) {
                if (feed == 0 || buffered[feed - 1] != '\r') return true;
            }
            return false;
        };
        while ((end = buffered.find("\r\n\r\n")) == std::string::npos) {
            if (hasBareLineFeed(buffered.size())) return false;
            std::array<char, 4096> bytes{};
            if (buffered.size() > kMaxHeadBytes ||
                !waitFor(POLLIN, buffered.empty() ? firstByteDeadline : deadline)) {
                return std::nullopt;
            }
            const ssize_t size = recv(socket_, bytes.data(), bytes.size(), 0);
            if (size <= 0) return std::nullopt;
            buffered.append(bytes.data(), size);
        }
        const std::size_t headSize = end + 4;
        if (hasBareLineFeed(headSize)) return false;
        std::string kept;
        for (std::size_t line = 0, next = 0; line < headSize; line = next) {
            next = buffered.find("\r\n", line) + 2;
            const std::string_view text(buffered.data() + line, next - line);
            if (line == 0 || !isRangeHeader(text)) kept += text;
        }
        buffered.replace(0, headSize, kept);
        return true;
    }

    /// Ends the reply, and reads what the client still sends for a moment, until it closes.
    void linger() {
        shutdown(socket_, SHUT_WR);
        const auto end = Clock::now() + kLingerTime;
        std::array<char, 4096> bytes{};
        while (waitFor(POLLIN, end) && recv(socket_, bytes.data(), bytes.size(), 0) > 0) {
        }
    }

    bool is_readable() const override {
        return position < buffered.size() || waitFor(POLLIN, deadline);
    }
    bool is_writable() const override { return waitFor(POLLOUT, Clock::now() + kWriteTime); }

    ssize_t read(char* bytes, std::size_t size) override {
        if (position < buffered.size()) {
            const std::size_t copied = buffered.copy(bytes, size, position);
            position += copied;
            return static_cast<ssize_t>(copied);
        }
        return waitFor(POLLIN, deadline) ? recv(socket_, bytes, size, 0) : -1;
    }
    ssize_t write(const char* bytes, std::size_t size) override {
        // Without waiting, as a blocking send waits until the client has taken nearly all of it.
        return is_writable() ? send(socket_, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT) : -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        describe(getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        describe(getsockname, ip, port);
    }
    socket_t socket() const override { return socket_; }

private:
    /// Whether the socket is ready for `events` before `until`. Once the server stops, reading
    /// fails at once, and writing unless the socket can take more at once.
    bool waitFor(short events, Clock::time_point until) const {
        std::array<pollfd, 2> waiting{
            {{.fd = socket_, .events = events}, {.fd = stopSignal, .events = POLLIN}}};
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
            const int ready = poll(waiting.data(), waiting.size(), std::max<int>(0, left.count()));
            if (ready < 0 && errno == EINTR) continue;
            const bool stopping = ready > 0 && waiting[1].revents != 0;
            return ready > 0 && waiting[0].revents != 0 && (events == POLLOUT || !stopping);
        }
    }

    void describe(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        std::array<char, NI_MAXHOST> host{};
        std::array<char, NI_MAXSERV> service{};
        if (name(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
            getnameinfo(reinterpret_cast<sockaddr*>(&address), size, host.data(), host.size(),
                        service.data(), service.size(), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
            ip = host.data();
            port = std::stoi(service.data());
        }
    }

    socket_t socket_;
    int stopSignal;  ///< Readable once the server stops.
    Clock::time_point deadline;
    std::string buffered;  ///< Read from the socket but not yet by the library.
    std::size_t position = 0;
};

Request translate(const httplib::Request& in) {
    Request request{.method = in.method == "HEAD" ? "GET" : in.method,
                    .path = in.path,
                    .target = in.target,
                    .fields = {in.params.begin(), in.params.end()}};
    for (const auto& [name, value] : in.headers) {
        std::string lowerName = name;
        std::transform(name.begin(), name.end(), lowerName.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        request.headers.emplace(lowerName, value);
    }
    return request;
}

/// Reads the body itself, because the library's size limit misses chunked and compressed ones.
Request translatePost(const httplib::Request& in, const httplib::ContentReader& read) {
    if (in.is_multipart_form_data()) {
        throw Refusal(Status::UnsupportedMediaType, "the body must be form-encoded");
    }
    // Either would wait for a body that may never come, and keep a worker meanwhile.
    if (!in.has_header("Content-Length") &&
        strcasecmp(in.get_header_value("Transfer-Encoding").c_str(), "chunked") != 0) {
        throw Refusal(Status::LengthRequired, "the body needs a Content-Length");
    }
    const auto tooLarge = [] { return Refusal(Status::TooLarge, "the body is too large"); };
    if (in.get_header_value<std::uint64_t>("Content-Length") > kMaxBodyBytes) throw tooLarge();

    Request request = translate(in);
    const bool complete = read([&request](const char* bytes, std::size_t size) {
        request.body.append(bytes, size);
        return request.body.size() <= kMaxBodyBytes;
    });
    if (request.body.size() > kMaxBodyBytes) throw tooLarge();
    if (!complete) throw Refusal(Status::BadRequest, "the body cannot be read");

    httplib::Params form;
    httplib::detail::parse_query_text(request.body, form);
    request.fields = {form.begin(), form.end()};
    return request;
}

Reply replyOrExcuse(const std::function<Reply()>& makeReply) {
    try {
        return makeReply();
    } catch (const Refusal& refusal) {
        return {.status = refusal.status, .body = std::string(refusal.what()) + '\n'};
    } catch (const std::exception& error) {
        std::cerr << "brivomar-server: " + std::string(error.what()) + '\n';
        return {.status = Status::ServerError, .body = "the server failed\n"};
    }
}

void answer(httplib::Response& out, const std::function<Reply()>& makeReply) {
    Reply reply = replyOrExcuse(makeReply);
    out.status = static_cast<int>(reply.status);
    out.headers.insert(reply.headers.begin(), reply.headers.end());
    out.set_header("X-Content-Type-Options", "nosniff");
    out.set_header("Accept-Ranges", "none");
    if (reply.body.empty()) return;
    // Given a plain body, the library would compress it on its own, slowly and perhaps twice.
    const std::size_t size = reply.body.size();
    out.set_content_provider(
        size, reply.mediaType,
        [body = std::move(reply.body)](std::size_t offset, std::size_t length, auto& sink) {
            return sink.write(body.data() + offset, length);
        });
}

}  // namespace

class HttpListener::Engine : public httplib::Server {
public:
    explicit Engine(HttpListener::Handler requestHandler) : handler(std::move(requestHandler)) {
        new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
        set_payload_max_length(kMaxBodyBytes);
        set_tcp_nodelay(true);
        // The library's default, SO_REUSEPORT, lets a second server share the port unnoticed.
        set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });

        set_pre_routing_handler([this](const httplib::Request& in, httplib::Response& out) {
            // Replies are always whole: the library does not check ranges against their size.
            const_cast<httplib::Request&>(in).ranges.clear();
            if (in.method == "POST") return HandlerResponse::Unhandled;
            answer(out, [&] { return handler(translate(in)); });
            return HandlerResponse::Handled;
        });
        Post(R"([\s\S]*)", [this](const httplib::Request& in, httplib::Response& out,
                                  const httplib::ContentReader& read) {
            answer(out, [&] { return handler(translatePost(in, read)); });
        });
    }

    /// Returns the port taken, or nothing if the endpoint cannot be had.
    std::optional<int> bind(const Endpoint& endpoint) {
        int port = endpoint.port;
        if (port == 0) {
            port = bind_to_any_port(endpoint.host);
            if (port < 0) return std::nullopt;
        } else if (!bind_to_port(endpoint.host, port)) {
            return std::nullopt;
        }
        // The library's backlog of five would make a burst of clients wait a second to retry.
        ::listen(svr_sock_, SOMAXCONN);
        return port;
    }

    /// Ends the connections that wait for their clients, and the engine once the handlers under way
    /// have finished.
    void halt() {
        stopSignal.raise();
        stop();
    }

private:
    /// Takes one request from each connection: an idle connection would hold a worker, and the
    /// app's requests are few and far between.
    bool process_and_close_socket(socket_t socket) override {
        Connection connection(socket, stopSignal.fd());
        bool closedByClient = false;
        const std::optional<bool> head = connection.readHead();
        if (head == false) {
            constexpr std::string_view kRefusal =
                "HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain; charset=utf-8\r\n"
                "Content-Length: 24\r\nX-Content-Type-Options: nosniff\r\n"
                "Accept-Ranges: none\r\nConnection: close\r\n\r\nlines must end in CR LF\n";
            connection.write(kRefusal.data(), kRefusal.size());
        }
        const bool answered =
            head == false || (head && process_request(connection, true, closedByClient, nullptr));
        if (answered) connection.linger();
        close(socket);
        return answered;
    }

    HttpListener::Handler handler;
    StopSignal stopSignal;
};

HttpListener::HttpListener(const Endpoint& endpoint, Handler handler)
    : engine(std::make_unique<Engine>(std::move(handler))) {
    const bool isIpv6 = endpoint.host.find(':') != std::string::npos;
    const std::string host = isIpv6 ? '[' + endpoint.host + ']' : endpoint.host;
    const std::optional<int> port = engine->bind(endpoint);
    if (!port) {
        throw std::runtime_error("cannot listen on " + host + ':' + std::to_string(endpoint.port) +
                                 ": the port is taken or forbidden, or the host is not this one");
    }
    boundAddress = "http://" + host + ':' + std::to_string(*port);
    acceptor = std::thread([this] { engine->listen_after_bind(); });
    // A stop() that came before the engine runs would be lost.
    while (!engine->is_running()) std::this_thread::yield();
}

HttpListener::~HttpListener() {
    engine->halt();
    acceptor.join();
}

}  // namespace brivomar::server
