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

/// Threads for the handlers that read or compress a file of the page: one a core, as each keeps its
/// core busy, and no handler waits on one for anything else.
std::size_t workerCount();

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
    boost::asio::thread_pool workers{workerCount()};
};

/// The sessions of one loop, so that it can stop them, and how many of them give the loop work, so
/// that the loop that takes the connections can hand each to the least busy loop. Only that loop's
/// thread changes it, and so no loop takes a lock that another holds as a connection starts or
/// ends.
class Sessions {
public:
    void enter(const Session& session, std::weak_ptr<Session> held);
    void leave(const Session& session);
    void stopAll() const;
    /// Counts a session in or out of those that give the loop work.
    void countWork(bool begins) { working.fetch_add(begins ? 1 : -1, std::memory_order_relaxed); }
    /// From any thread: a moment's figure, which the loop may have changed since.
    std::ptrdiff_t work() const { return working.load(std::memory_order_relaxed); }

private:
    std::unordered_map<const Session*, std::weak_ptr<Session>> entries;
    std::atomic<std::ptrdiff_t> working = 0;
};

/// One client's connection, from its first byte to its close. Everything it does runs on its loop,
/// but for the handlers that the pool runs, and the work that a reply comes `later` from, which
/// only hand back a reply.
///
/// It gives its loop work while the loop has something to do for it without waiting for the client:
/// from its start, when its request is most likely on its way, until it turns out quiet; from its
/// request's first bytes until its reply has gone out, also while the client takes the reply in.
class Session : public std::enable_shared_from_this<Session> {
public:
    /// On the loop whose sessions `own` are, where everything that it does runs, and where it ends.
    Session(Service& service, Sessions& own, boost::asio::ip::tcp::socket socket);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    void start();

    /// Drops the connection, unless its reply is being made or on its way. A reply on its way goes
    /// on while the client takes it in, for the grace of a stop and no longer. A request that waits
    /// for its file to settle is asked again at once, and answered as unavailable if it would wait
    /// again. A reply that a worker or the score book's writer makes is waited for, however long it
    /// takes: the grace does not bound it.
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
    void take(Request request, Reply reply);
    void settle(Request request, std::chrono::milliseconds after);
    void answer(Reply reply);
    void giveWork(bool gives);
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
    bool counted = false;    ///< Whether it is among the listener's connections.
    bool heard = false;      ///< Once its request's first bytes have come.
    bool givesWork = false;  ///< While it is counted among those that give its loop work.
    /// While its reply is being made elsewhere: on a worker, by the score book's writer, or once
    /// its file has settled.
    bool replyAwaited = false;
    /// While it waits for its file to settle: the request to ask again.
    std::optional<Request> settling;
    bool writing = false;     ///< While the loop writes the rest of the reply.
    std::size_t written = 0;  ///< Of the reply, the bytes handed to the system.
    std::size_t taken = 0;    ///< Of those, the bytes that the client had taken at the last look.
    std::chrono::steady_clock::time_point lastTaken;  ///< When it was last seen to take more.
    /// Once the listener stops: when the reply under way is cut, whatever the client takes.
    std::chrono::steady_clock::time_point cutAt = std::chrono::steady_clock::time_point::max();
    /// Of a new connection that may turn out quiet, of a reply under way, or of a request that
    /// waits for its file to settle.
    boost::asio::steady_timer watch{stream.get_executor()};
    std::array<char, 4096> dropped{};
};

}  // namespace brivomar::server
