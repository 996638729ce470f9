#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace brivomar::server {

/// A socket connected to a server on this machine at `address`, such as "http://127.0.0.1:8080",
/// from the loopback address `from`.
inline int connectTo(const std::string& address, const char* from = "127.0.0.1") {
    sockaddr_in server{.sin_family = AF_INET,
                       .sin_port = htons(std::stoi(address.substr(address.rfind(':') + 1))),
                       .sin_addr = {htonl(INADDR_LOOPBACK)}};
    sockaddr_in client{.sin_family = AF_INET};
    inet_pton(AF_INET, from, &client.sin_addr);
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&client), sizeof client) != 0 ||
        connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        if (socket >= 0) close(socket);
        throw std::runtime_error("cannot connect to " + address);
    }
    return socket;
}

/// Sends `request` as it is, and returns what came back before the server closed the connection
/// or `patience` ran out. The connection stays open meanwhile.
inline std::string exchange(const std::string& address, std::string_view request,
                            std::chrono::milliseconds patience, const char* from = "127.0.0.1") {
    const int socket = connectTo(address, from);
    send(socket, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    const auto end = std::chrono::steady_clock::now() + patience;
    for (pollfd ready{.fd = socket, .events = POLLIN};;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1) break;
        std::array<char, 4096> bytes{};
        const ssize_t size = recv(socket, bytes.data(), bytes.size(), 0);
        if (size <= 0) break;
        reply.append(bytes.data(), size);
    }
    close(socket);
    return reply;
}

/// Connections that each send `request`, if any, and then neither read nor close, for as long as
/// this object lives. They connect at once, in turn.
class Crowd {
public:
    Crowd(const std::string& address, int count, std::string_view request = {}) {
        for (int i = 0; i < count; ++i) {
            sockets.push_back(connectTo(address));
            send(sockets.back(), request.data(), request.size(), MSG_NOSIGNAL);
        }
    }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;
    ~Crowd() {
        for (const int socket : sockets) close(socket);
    }

    /// How many of the connections the server closes within `patience`.
    std::size_t closedWithin(std::chrono::milliseconds patience) const {
        std::vector<pollfd> waiting;
        for (const int socket : sockets) waiting.push_back({.fd = socket, .events = POLLRDHUP});
        std::size_t closed = 0;
        const auto end = std::chrono::steady_clock::now() + patience;
        for (auto now = std::chrono::steady_clock::now(); now < end;
             now = std::chrono::steady_clock::now()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now);
            if (poll(waiting.data(), waiting.size(), static_cast<int>(left.count())) <= 0) break;
            for (pollfd& socket : waiting) {
                if (socket.revents == 0) continue;
                ++closed;
                socket.fd = -1;  // Left out of the next polls.
            }
        }
        return closed;
    }

private:
    std::vector<int> sockets;
};

/// How a trickler sends its request.
enum class Pace {
    ByteASecond,  ///< A post.
    LineASecond,  ///< A table request's head, whose header lines never end.
};

/// Clients that each send a request bit by bit, for as long as the server lets them and this
/// object lives, up to a minute. They connect at once, in turn.
class Tricklers {
public:
    Tricklers(const std::string& address, int count, Pace pace = Pace::ByteASecond) : pace(pace) {
        for (int i = 0; i < count; ++i) sockets.push_back(connectTo(address));
        sender = std::thread([this] { trickle(); });
    }
    Tricklers(const Tricklers&) = delete;
    Tricklers& operator=(const Tricklers&) = delete;
    ~Tricklers() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        stopped.notify_one();
        sender.join();
        for (const int socket : sockets) close(socket);
    }

private:
    void trickle() {
        constexpr std::string_view kRequest =
            "POST /submitAir.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 32\r\n\r\n"
            "nickname=Slow&score=1&gameid=240";
        constexpr int kMaxPieces = 60;
        std::unique_lock lock(mutex);
        for (int i = 0; i < kMaxPieces && !stopping; ++i) {
            std::string piece(1, kRequest[i]);
            if (pace == Pace::LineASecond) {
                piece = i == 0 ? "GET /loadAir.php?gameid=240&mod=1 HTTP/1.1\r\n"
                               : "X-Line-" + std::to_string(i) + ": slow\r\n";
            }
            for (const int socket : sockets) send(socket, piece.data(), piece.size(), MSG_NOSIGNAL);
            stopped.wait_for(lock, std::chrono::seconds(1), [this] { return stopping; });
        }
    }

    Pace pace;
    std::vector<int> sockets;
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::thread sender;
};

}  // namespace brivomar::server
