#pragma once

#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>

#include "server/http_listener.h"

namespace brivomar::server {

/// Threads for the handlers, which may wait for the disk. As many posts at most share one commit,
/// so that a crowd of posts is stored in a few, as each waits for its commit on a thread: with 32,
/// 256 clients had 0.8 times as many posts answered a second, and with 16, 0.54 times.
inline constexpr std::size_t kWorkerThreads = 128;

class Session;

/// What the sessions of one listener share with it.
struct Service {
    Service(HttpListener::Handler handler, HttpListener::Placing placeOf, const Patience& patience)
        : handler(std::move(handler)), placeOf(std::move(placeOf)), patience(patience) {}

    /// The handler's reply, or the one to what it threw.
    Reply respond(const Request& request) const;

    /// Counts a new connection, unless it keeps as many as it may.
    bool admit();

    HttpListener::Handler handler;
    HttpListener::Placing placeOf;
    const Patience patience;
    std::size_t limit = 0;
    /// Of every loop: the one count that the loops share, which takes no lock.
    std::atomic<std::size_t> connections = 0;
    std::atomic<bool> stopping = false;
    boost::asio::thread_pool workers{kWorkerThreads};
};

/// The sessions of one loop, so that it can stop them, and how many they are, so that the loop that
/// takes the connections can hand each to the least busy loop. Only that loop's thread changes it,
/// and so no loop takes a lock that another holds as a connection starts or ends.
class Sessions {
public:
    void enter(const Session& session, std::weak_ptr<Session> held);
    void leave(const Session& session);
    void stopAll() const;
    /// From any thread: a moment's figure, which the loop may have changed since.
    std::size_t count() const { return size.load(std::memory_order_relaxed); }

private:
    std::unordered_map<const Session*, std::weak_ptr<Session>> entries;
    std::atomic<std::size_t> size = 0;
};

/// One client's connection, from its first byte to its close. Everything it does runs on its loop,
/// but for the handlers that the pool runs, which only hand back a reply.
class Session : public std::enable_shared_from_this<Session> {
public:
    /// On the loop whose sessions `own` are, where everything that it does runs, and where it ends.
    Session(Service& service, Sessions& own, boost::asio::ip::tcp::socket socket);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    void start();

    /// Drops the connection, unless its request is with a worker or its reply is on its way and the
    /// client is taking it in, which may go on for the grace of a stop and no longer.
    void stop();

private:
    using Body = boost::beast::http::span_body<const char>;

    void takeHead();
    void readHead();
    void parseHead();
    void checkHeadAndReadBody();
    void readBody();
    void refuse(boost::beast::error_code error);
    void handle();
    void work(Request request);
    void answer(Reply reply);
    void writeSome();
    void watchWriting();
    std::size_t takenBytes();
    void linger();
    void drain();

    Service& service;
    Sessions& own;
    boost::beast::tcp_stream stream;
    std::chrono::steady_clock::time_point deadline =
        std::chrono::steady_clock::now() + service.patience.request;
    boost::beast::flat_buffer buffer;
    std::size_t searched = 0;  ///< Of the head's bytes, those already looked through for its end.
    bool mayIgnoreEmptyLine = true;  ///< Until the head's first bytes have been looked at.
    bool isHead = false;  ///< Whether the request's method is HEAD, whose reply has no body.
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser;
    boost::beast::http::response<boost::beast::http::empty_body> goAhead{
        boost::beast::http::status::continue_, 11};
    SharedBytes body;  ///< What the reply's body refers to.
    boost::beast::http::response<Body> response;
    boost::beast::http::response_serializer<Body> serializer{response};
    bool handing = false;     ///< While the request is with a worker.
    bool writing = false;     ///< While the loop writes the rest of the reply.
    std::size_t written = 0;  ///< Of the reply, the bytes handed to the system.
    std::size_t taken = 0;    ///< Of those, the bytes that the client had taken at the last look.
    std::chrono::steady_clock::time_point lastTaken;  ///< When it was last seen to take more.
    /// Once the listener stops: when the reply under way is cut, whatever the client takes.
    std::chrono::steady_clock::time_point cutAt = std::chrono::steady_clock::time_point::max();
    /// Of a reply under way, or of a handler that asked to be asked again a moment later.
    boost::asio::steady_timer watch{stream.get_executor()};
    std::array<char, 4096> dropped{};
};

}  // namespace brivomar::server
