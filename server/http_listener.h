#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "server/message.h"

namespace brivomar::server {

struct Endpoint {
    std::string host = "127.0.0.1";
    int port = 0;  ///< 0 takes a free port.
};

/// How long a client may keep the server waiting.
struct Patience {
    /// For the first bytes of a new connection.
    std::chrono::milliseconds silence = std::chrono::seconds(2);
    /// For the whole request, from when its connection is taken.
    std::chrono::milliseconds request = std::chrono::seconds(10);
    /// For the client to make room for more of the reply. It is looked at four times within it, so
    /// a client that takes nothing is given up once this much and at most a quarter more has gone.
    std::chrono::milliseconds write = std::chrono::seconds(5);
    /// For what the client still sends after the reply, which is read and dropped: closing with
    /// unread bytes would reset the connection, and the client might lose the reply.
    std::chrono::milliseconds linger = std::chrono::seconds(1);
};

/// Answers HTTP for as long as it lives. When it goes, the handlers under way finish, and the
/// replies under way have a second to go out before they are cut.
///
/// Event loops, a thread each, wait on every connection, so a client that is slow to send, to read
/// or to close holds no thread. Only the first loop waits on the listening socket, and so a new
/// connection wakes one thread: it keeps the connection while it has no work, and otherwise hands
/// it to the loop that has the least, which wakes that loop alone. A loop has work for a connection
/// from the moment its request comes until its reply has gone out, and for a moment after it opens,
/// while its request is most likely on its way; a connection that waits for its client is none. A
/// reply is written a bounded piece at each turn of its loop, so a client that takes a large reply
/// quickly holds the loop's other connections up for a moment at most. Handlers that read or
/// compress files run on a pool of threads of their own, one a core; quick ones run on the loop,
/// which spares a switch of threads, and one whose reply comes later, as a post's does once it is
/// on disk, holds no thread meanwhile. Each connection carries one request, and every reply closes
/// its connection.
///
/// Each loop keeps the bookkeeping of its own connections, and the loops share only counts of
/// them, so that no loop takes a lock of the listener's: the only ones that the listener takes on
/// a loop are Asio's, for a moment, as it hands a connection or a request on or takes a reply back.
/// A handler on the loop holds up the loop's other connections for as long as it runs, and for
/// whatever lock or file it waits for.
class HttpListener {
public:
    /// Called from several threads at once. It may throw a `Refusal`; anything else that it throws
    /// is logged and answered as a server error. A reply that asks again is sent to no one: the
    /// handler is asked again, on the pool, when it says. One that comes `later` is sent once it
    /// comes.
    using Handler = std::function<Reply(const Request&)>;
    /// Where the handler runs.
    enum class Runs {
        /// On the loop that read the request, which spares a switch of threads but holds up the
        /// loop's other connections meanwhile, also while the handler waits for a lock or a file:
        /// for an answer from memory or a short read.
        OnLoop,
        /// On the pool, for a handler that may wait for the disk or take long.
        OnPool,
    };
    /// Called from several threads at once.
    using Placing = std::function<Runs(const Request&)>;

    /// Throws if it cannot listen at `endpoint`. Without `placeOf`, every handler runs on the pool.
    /// `onStop`, if given, is called as the listener begins to stop, before it waits for the
    /// handlers under way, so that they may give way.
    HttpListener(const Endpoint& endpoint, Handler handler, Placing placeOf = nullptr,
                 const Patience& patience = {}, std::function<void()> onStop = nullptr);
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;
    ~HttpListener();

    /// Such as "http://127.0.0.1:8080".
    const std::string& address() const { return boundAddress; }

    /// How many connections it keeps at once; it closes any more at once.
    std::size_t connectionLimit() const;

private:
    class Engine;

    std::unique_ptr<Engine> engine;
    std::string boundAddress;
};

/// Such as "127.0.0.1:80" or "[::1]:80", for an address.
std::string hostAndPort(const std::string& host, int port);

/// How many event loops a listener runs: one a core, and 16 at most.
std::size_t loopCount();

/// Lets this process open as many files and sockets as the system allows it, so that a crowd of
/// clients finds room. Call it before any listener starts.
void raiseDescriptorLimit();

}  // namespace brivomar::server
