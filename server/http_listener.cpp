#include "server/http_listener.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <optional>

namespace brivomar::server {
namespace {

constexpr std::size_t kMaxBodyBytes = 1024;
constexpr std::size_t kWorkerThreads = 32;
/// How long a new connection may stay silent. Stopping waits for such connections.
constexpr time_t kSilenceSeconds = 2;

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
    Request request = translate(in);
    const bool complete = read([&request](const char* bytes, std::size_t size) {
        request.body.append(bytes, size);
        return request.body.size() <= kMaxBodyBytes;
    });
    if (std::max<std::uint64_t>(request.body.size(), in.get_header_value<std::uint64_t>(
                                                         "Content-Length")) > kMaxBodyBytes) {
        throw Refusal(Status::TooLarge, "the body is too large");
    }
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
        // An idle connection would hold a worker, and the app's requests are few and far between.
        set_keep_alive_max_count(1);
        set_keep_alive_timeout(kSilenceSeconds);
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

private:
    HttpListener::Handler handler;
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
    engine->stop();
    acceptor.join();
}

}  // namespace brivomar::server
