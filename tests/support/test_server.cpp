/*
 * Gives tests two HTTP servers to talk to: the real one on a scratch database with a clock that
 * tests move, and one that sends back prepared replies and records what it was asked. Each keeps
 * its parts in a State on the heap, whose address stays fixed for the callbacks that hold it. The
 * test's calls and the server's callbacks may run on different threads, so what they share is
 * atomic or behind a mutex.
 */
#include "tests/support/test_server.h"

#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>

#include "server/bench/scratch_folder.h"
#include "server/server.h"

namespace brivomar {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::sys_seconds kStartTime =
    std::chrono::sys_days(2024y / std::chrono::March / 1) + 12h;
// HTTP's "Found", which sends the client on to the address in the Location header.
constexpr auto kFound = static_cast<server::Status>(302);

// Tells a request that got no reply from one that was answered with anything but Ok; both throw,
// the second with the server's own words.
std::string bodyOf(const httplib::Result& result) {
    if (!result) throw std::runtime_error("no reply: " + httplib::to_string(result.error()));
    if (result->status != static_cast<int>(server::Status::Ok)) {
        throw std::runtime_error("refused: " + result->body);
    }
    return result->body;
}

}  // namespace

// The server comes last because it opens its database in the folder and reads the clock; it is
// also destroyed first, before either goes.
struct TestServer::State {
    server::ScratchFolder folder;
    std::atomic<std::chrono::sys_seconds> now = kStartTime;
    server::Server running{{.database = folder.path() / "scores.db",
                            .catalogue = BRIVOMAR_CATALOGUE,
                            .clock = [this] { return now.load(); }}};
};

TestServer::TestServer() : state(std::make_unique<State>()) {}

TestServer::~TestServer() = default;

const std::string& TestServer::address() const {
    return state->running.address();
}

void TestServer::post(const std::string& nickname, std::int64_t score, int gameId, int gameMode) {
    const httplib::Params form = {{"nickname", nickname},
                                  {"score", std::to_string(score)},
                                  {"gameid", std::to_string(gameId)},
                                  {"gameMode", std::to_string(gameMode)}};
    // The body is of no interest here, but the check inside throws if the score was not taken.
    bodyOf(httplib::Client(address()).Post("/submitAir.php", form));
}

std::string TestServer::get(const std::string& target) const {
    return bodyOf(httplib::Client(address()).Get(target));
}

void TestServer::advanceClock(std::chrono::seconds time) {
    // Reads and then writes in two steps, so one thread alone should move the clock. From the noon
    // start, twelve hours reach the next day.
    state->now = state->now.load() + time;
}

struct CannedServer::State {
    server::Reply replyTo(const server::Request& request) {
        const std::lock_guard lock(mutex);
        // Recorded before the look-up, so requests that end in a 404 are listed too. The record
        // has the target with its query, while the reply is found by the path alone.
        seen.push_back(
            {request.method, request.target, request.body, request.header("content-type")});
        const auto found = replies.find(request.path);
        if (found == replies.end()) return {.status = server::Status::NotFound};
        return found->second;
    }

    std::mutex mutex;
    std::map<std::string, server::Reply> replies;
    std::vector<Seen> seen;
    // Declared last, so that the mutex, replies and list exist before the first request and
    // outlast the listener.
    server::HttpListener listener{{}, [this](const auto& request) { return replyTo(request); }};
};

CannedServer::CannedServer() : state(std::make_unique<State>()) {}

CannedServer::~CannedServer() = default;

const std::string& CannedServer::address() const {
    return state->listener.address();
}

void CannedServer::answer(const std::string& path, std::string body, int status) {
    const std::lock_guard lock(state->mutex);
    // Replaces the whole reply, so a path that redirected before loses its Location header as
    // well.
    state->replies[path] = {.status = static_cast<server::Status>(status), .body = std::move(body)};
}

void CannedServer::redirect(const std::string& path, const std::string& location) {
    const std::lock_guard lock(state->mutex);
    state->replies[path] = {.status = kFound, .headers = {{"Location", location}}};
}

std::vector<CannedServer::Seen> CannedServer::requests() const {
    const std::lock_guard lock(state->mutex);
    // The copy is made under the lock, so a request that arrives meanwhile cannot change it.
    return state->seen;
}

}  // namespace brivomar
