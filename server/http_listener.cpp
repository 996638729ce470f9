#include "server/http_listener.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <cerrno>
#include <chrono>
#include <deque>
#include <filesystem>
#include <future>
#include <iostream>
#include <thread>
#include <utility>
#include <vector>

#include "server/http_session.h"

namespace brivomar::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

/// Threads that wait on the connections, parse the requests and write the replies: one a core, and
/// no more than this.
constexpr unsigned kMaxLoopThreads = 16;
/// Enough for every player at once; each costs a few kilobytes while it lasts.
constexpr std::size_t kMaxConnections = 10'000;
/// Descriptors kept free of connections beyond what the server holds once its loops are up: a few
/// for the database's passing needs, beside one for each worker, which opens a file of the page at
/// most at a time.
constexpr std::size_t kSpareDescriptors = 16;
/// How long to wait before taking connections again when the system has no descriptor to spare.
constexpr auto kAcceptPause = 50ms;

/// A connection's descriptor, closed unless it is handed on.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor >= 0) ::close(descriptor);
    }

    bool isOpen() const { return descriptor >= 0; }
    int get() const { return descriptor; }
    void release() { descriptor = -1; }

private:
    int descriptor;
};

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

std::string hostAndPort(const std::string& host, int port) {
    const bool isIpv6 = host.find(':') != std::string::npos;
    return (isIpv6 ? '[' + host + ']' : host) + ':' + std::to_string(port);
}

std::size_t loopCount() {
    return std::clamp(std::thread::hardware_concurrency(), 1U, kMaxLoopThreads);
}

class HttpListener::Engine {
public:
    Engine(const Endpoint& endpoint, HttpListener::Handler requestHandler,
           HttpListener::Placing placing, const Patience& patience, std::function<void()> onStop)
        : service(std::move(requestHandler), std::move(placing), patience),
          onStop(std::move(onStop)) {
        bind(endpoint);
        // A loop's first socket opens the descriptors that the loop waits with, which must be
        // counted before the room for connections is.
        for (Loop& loop : loops) const tcp::socket first(loop.context);
        service.limit = connectionsAllowed();
        accept();
        for (Loop& loop : loops) threads.emplace_back([&loop] { loop.context.run(); });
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

    int port() const { return acceptor.local_endpoint().port(); }

    std::size_t connectionLimit() const { return service.limit; }

private:
    void halt() {
        service.stopping = true;
        if (onStop) onStop();
        // First no more connections are taken, so that none is handed to a loop after it stopped.
        std::promise<void> closed;
        asio::post(acceptor.get_executor(), [this, &closed] {
            acceptor.close();
            acceptPause.cancel();
            closed.set_value();
        });
        closed.get_future().get();
        for (Loop& loop : loops) {
            asio::post(loop.context, [&loop] {
                loop.sessions.stopAll();
                loop.running.reset();
            });
        }
        for (std::thread& thread : threads) thread.join();
        service.workers.join();
    }

    /// A loop and the connections that it is handed, each waited on by its thread alone.
    struct Loop {
        /// Before the context, whose handlers hold sessions that leave it as they end.
        Sessions sessions;
        asio::io_context context{1};
        /// Until the listener stops, also while the loop has no connection.
        asio::executor_work_guard<asio::io_context::executor_type> running{context.get_executor()};
    };

    /// What the system lets this process open, less what it holds now that the loops are up, and
    /// the spares that the database and the page's files need.
    std::size_t connectionsAllowed() const {
        rlimit descriptors{};
        getrlimit(RLIMIT_NOFILE, &descriptors);
        const std::size_t held = openDescriptors() + kSpareDescriptors + workerCount();
        if (descriptors.rlim_cur <= held) {
            throw std::runtime_error("the server may open " + std::to_string(descriptors.rlim_cur) +
                                     " files, too few beside the " + std::to_string(held) +
                                     " that it needs before it takes a connection");
        }
        return std::min<std::size_t>(kMaxConnections, descriptors.rlim_cur - held);
    }

    void bind(const Endpoint& endpoint) {
        beast::error_code error;
        const auto found = tcp::resolver(acceptor.get_executor())
                               .resolve(endpoint.host, std::to_string(endpoint.port),
                                        tcp::resolver::passive, error);
        for (const auto& entry : found) {
            if (listenAt(entry.endpoint())) return;
        }
        throw std::runtime_error("cannot listen on " + hostAndPort(endpoint.host, endpoint.port) +
                                 ": the port is taken or forbidden, or the host is not this one");
    }

    /// Listens with one socket, which only the first loop waits on, so that a new connection wakes
    /// one thread. The port is shared with no other socket, so a second server on it fails to
    /// start. False if the port cannot be had.
    bool listenAt(const tcp::endpoint& where) {
        beast::error_code failed;
        acceptor.open(where.protocol(), failed);
        // Without it, a restart would wait for the old connections to time out.
        if (!failed) acceptor.set_option(tcp::acceptor::reuse_address(true), failed);
        if (!failed) acceptor.bind(where, failed);
        if (!failed) acceptor.listen(asio::socket_base::max_listen_connections, failed);
        // So that taking connections until none waits never blocks the loop.
        if (!failed) acceptor.non_blocking(true, failed);
        if (failed && acceptor.is_open()) acceptor.close();
        protocol = where.protocol();
        return !failed;
    }

    /// The loop that the next connection is handed to: the first loop, which takes them, while it
    /// has no work, so that a lone client costs no hand-over, also beside connections that wait
    /// for their clients; otherwise the one with the least, counting the connections on their way
    /// to it, looked for from a loop further on each time, so that a crowd of quick requests is
    /// spread over all of them.
    std::size_t leastBusy() {
        const auto load = [&](std::size_t loop) {
            return loops[loop].sessions.work() + static_cast<std::ptrdiff_t>(passing[loop].size());
        };
        if (load(0) == 0) return 0;
        std::size_t fewest = nextLook;
        for (std::size_t i = 1; i < loops.size(); ++i) {
            const std::size_t loop = (nextLook + i) % loops.size();
            if (load(loop) < load(fewest)) fewest = loop;
        }
        nextLook = (nextLook + 1) % loops.size();
        return fewest;
    }

    /// Once connections wait, takes all that do and hands each to the loop chosen for it, those for
    /// one loop together, so that the loop is woken once for them. The loop makes each its own,
    /// which spares this one that work.
    void accept() {
        acceptor.async_wait(tcp::acceptor::wait_read, [this](beast::error_code error) {
            if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
            const bool paused = !takeWaiting();
            for (std::size_t loop = 1; loop < loops.size(); ++loop) {
                if (passing[loop].empty()) continue;
                asio::post(loops[loop].context,
                           [this, loop, connections = std::move(passing[loop])]() mutable {
                               for (Descriptor& connection : connections) {
                                   start(loops[loop], std::move(connection));
                               }
                           });
                passing[loop].clear();
            }
            if (!paused) return accept();
            // Out of descriptors, most likely: let the connections that end make room.
            acceptPause.expires_after(kAcceptPause);
            acceptPause.async_wait([this](beast::error_code) { accept(); });
        });
    }

    /// False if the system has no room for another connection.
    bool takeWaiting() {
        for (;;) {
            Descriptor connection(::accept4(acceptor.native_handle(), nullptr, nullptr,
                                            SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (!connection.isOpen()) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
                // A client that gave up before its connection was taken.
                if (errno == ECONNABORTED || errno == EINTR || errno == EPROTO) continue;
                return false;
            }
            const std::size_t loop = leastBusy();
            if (loop == 0) {
                start(loops.front(), std::move(connection));
            } else {
                passing[loop].push_back(std::move(connection));
            }
        }
    }

    void start(Loop& loop, Descriptor connection) {
        beast::error_code error;
        tcp::socket socket(loop.context);
        socket.assign(protocol, connection.get(), error);
        if (error) return;
        connection.release();
        socket.set_option(tcp::no_delay(true), error);
        std::make_shared<Session>(service, loop.sessions, std::move(socket))->start();
    }

    Service service;
    std::function<void()> onStop;
    std::deque<Loop> loops = std::deque<Loop>(loopCount());
    tcp::acceptor acceptor{loops.front().context};
    asio::steady_timer acceptPause{loops.front().context};
    tcp protocol = tcp::v4();  ///< Of the listening socket, and so of its connections.
    std::size_t nextLook = 0;  ///< Of the loops, the one that the next choice looks at first.
    /// For each loop, the connections taken for it since the first loop was last woken, to be
    /// passed to it together.
    std::vector<std::vector<Descriptor>> passing =
        std::vector<std::vector<Descriptor>>(loops.size());
    std::vector<std::thread> threads;  // Last, as they use all of the above.
};

HttpListener::HttpListener(const Endpoint& endpoint, Handler handler, Placing placeOf,
                           const Patience& patience, std::function<void()> onStop)
    : engine(std::make_unique<Engine>(endpoint, std::move(handler), std::move(placeOf), patience,
                                      std::move(onStop))),
      boundAddress("http://" + hostAndPort(endpoint.host, engine->port())) {}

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
