#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/message.h"

namespace brivomar::server {

struct Endpoint {
    std::string host = "127.0.0.1";
    int port = 0;  ///< 0 takes a free port.
};

/// Answers HTTP on background threads for as long as it lives, and lets the handlers under way
/// finish before it goes. The only class that knows the HTTP library.
class HttpListener {
public:
    /// Called from several threads at once. It may throw a `Refusal`; anything else that it throws
    /// is logged and answered as a server error.
    using Handler = std::function<Reply(const Request&)>;

    /// Throws if it cannot listen at `endpoint`.
    HttpListener(const Endpoint& endpoint, Handler handler);
    ~HttpListener();

    /// Such as "http://127.0.0.1:8080".
    const std::string& address() const { return boundAddress; }

private:
    class Engine;

    std::unique_ptr<Engine> engine;
    std::string boundAddress;
    std::thread acceptor;
};

}  // namespace brivomar::server
