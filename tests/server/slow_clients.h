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

/// A socket connected to a server on this machine at `address`, such as "http://127.0.0.1:8080".
inline int connectTo(const std::string& address) {
    sockaddr_in server{.sin_family = AF_INET,
                       .sin_port = htons(std::stoi(address.substr(address.rfind(':') + 1))),
                       .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0 || connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        if (socket >= 0) close(socket);
        throw std::runtime_error("cannot connect to " + address);
    }
    return socket;
}

/// Sends `request` as it is, and returns what came back before the server closed the connection
/// or `patience` ran out. The connection stays open meanwhile.
inline std::string exchange(const std::string& address, std::string_view request,
                            std::chrono::milliseconds patience) {
    const int socket = connectTo(address);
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

/// Clients that each send a post a byte a second, for as long as the server lets them and this
/// object lives, up to a minute. They connect at once, in turn.
class Tricklers {
public:
    Tricklers(const std::string& address, int count) {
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
        constexpr int kMaxBytes = 60;
        std::unique_lock lock(mutex);
        for (int i = 0; i < kMaxBytes && !stopping; ++i) {
            for (const int socket : sockets) send(socket, &kRequest[i], 1, MSG_NOSIGNAL);
            stopped.wait_for(lock, std::chrono::seconds(1), [this] { return stopping; });
        }
    }

    std::vector<int> sockets;
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::thread sender;
};

}  // namespace brivomar::server
