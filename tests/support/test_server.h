#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brivomar {

/// The real server, in this process on a free loopback port, with an empty temporary database and
/// the shipped catalogue. Its clock stands still, so no test ever runs across midnight.
class TestServer {
public:
    TestServer();
    ~TestServer();

    /// Such as "http://127.0.0.1:40123", without a closing slash.
    const std::string& address() const;

    /// Posts a score as another player's app would. Throws if the server refuses it.
    void post(const std::string& nickname, std::int64_t score, int gameId, int gameMode);

    /// The body of the reply to a GET of, say, "/loadAir.php?gameid=240&mod=2". Throws on failure.
    std::string get(const std::string& target) const;

    /// The clock starts at noon UTC on 1 March 2024.
    void advanceClock(std::chrono::seconds time);

private:
    struct State;
    std::unique_ptr<State> state;
};

/// Answers with whatever a test tells it to, over real HTTP on a free loopback port, and keeps the
/// requests that it saw. Paths start with "/" and have no query; an unknown one gets a 404.
class CannedServer {
public:
    struct Seen {
        std::string method;
        std::string target;  ///< Path and query as they were sent.
        std::string body;
        std::string mediaType;
    };

    CannedServer();
    ~CannedServer();

    /// Such as "http://127.0.0.1:40123", without a closing slash.
    const std::string& address() const;

    /// Each replaces what was set for `path` before.
    void answer(const std::string& path, std::string body, int status = 200);
    void redirect(const std::string& path, const std::string& location);

    /// In the order of their arrival.
    std::vector<Seen> requests() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace brivomar
