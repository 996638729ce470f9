#include "server/http_session.h"

#include <linux/sockios.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <utility>

#include "server/request_rules.h"

namespace brivomar::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;
using Runs = HttpListener::Runs;

/// What is read of a new connection's first bytes, so that an idle one costs little.
constexpr std::size_t kFirstReadBytes = 512;
/// What is read at once of the rest of a head.
constexpr std::size_t kReadBytes = 4096;
/// What a reply writes at most at each turn of its loop, so that a client that takes a large file
/// quickly holds the loop's other connections up for no more than a moment: beside four clients
/// that took 64 MiB as fast as they could, a lone client had 0.65 times the tables a second with
/// 256 KiB, 0.93 times with 64 KiB and 1.00 times with 32 KiB, and each still took its file three
/// times as fast as a server that writes a connection on a thread of its own.
constexpr std::size_t kWritePieceBytes = 32 * 1024;
/// How long a new connection gives its loop work before it has sent anything: a client most often
/// sends its request at once, and one that is quiet for longer is waited for on no thread.
constexpr auto kNewConnectionWork = 10ms;
/// What is read from a client at most, beyond which its request is too large anyway.
constexpr std::size_t kMaxBufferBytes = 64 * 1024;
/// Once the listener stops, only a reply that the client is taking in may go on, and only while it
/// takes some within this long.
constexpr auto kWriteTimeWhileStopping = 200ms;
/// How long a reply under way may go on once the listener stops, however steadily its client takes
/// it: a stop waits no longer for a slow reader. A reply that is still being made is not bounded
/// by it.
constexpr auto kStopGrace = 1s;
/// How often the client's progress is looked at within the write patience, which it may thus
/// overrun by a part of this many.
constexpr int kWriteChecks = 4;

}  // namespace

std::size_t workerCount() {
    return std::max(1U, std::thread::hardware_concurrency());
}

Reply Service::respond(const Request& request) const {
    return replyOrExcuse([&] { return handler(request); });
}

void Sessions::enter(const Session& session, std::weak_ptr<Session> held) {
    entries.emplace(&session, std::move(held));
}

void Sessions::leave(const Session& session) {
    entries.erase(&session);
}

void Sessions::stopAll() const {
    for (const auto& [key, session] : entries) {
        if (const auto held = session.lock()) held->stop();
    }
}

bool Service::admit() {
    std::size_t now = connections.load(std::memory_order_relaxed);
    do {
        if (now >= limit) return false;
    } while (!connections.compare_exchange_weak(now, now + 1, std::memory_order_relaxed));
    return true;
}

Session::Session(Service& service, Sessions& own, tcp::socket socket)
    : service(service), own(own), stream(std::move(socket)), buffer(kMaxBufferBytes) {
    beast::error_code ignored;
    // So that a reply written at once never waits for the client.
    stream.socket().non_blocking(true, ignored);
}

Session::~Session() {
    giveWork(false);
    if (!counted) return;
    own.leave(*this);
    service.connections.fetch_sub(1, std::memory_order_relaxed);
}

void Session::giveWork(bool gives) {
    if (gives != std::exchange(givesWork, gives)) own.countWork(gives);
}

void Session::start() {
    // Over the limit, or once stopping, it ends here and closes its socket.
    if (service.stopping || !service.admit()) return;
    counted = true;
    own.enter(*this, weak_from_this());
    giveWork(true);
    watch.expires_after(kNewConnectionWork);
    watch.async_wait([self = shared_from_this()](beast::error_code error) {
        if (!error && !self->heard) self->giveWork(false);
    });
    stream.expires_after(service.patience.silence);
    stream.async_read_some(buffer.prepare(kFirstReadBytes),
                           [self = shared_from_this()](beast::error_code error, std::size_t size) {
                               if (error) return;
                               self->heard = true;
                               self->watch.cancel();
                               self->giveWork(true);
                               self->buffer.commit(size);
                               self->stream.expires_at(self->deadline);
                               self->takeHead();
                           });
}

void Session::stop() {
    cutAt = std::chrono::steady_clock::now() + kStopGrace;
    // Asked again at once, and not made to wait again.
    if (settling) return static_cast<void>(watch.cancel());
    // The reply, once it comes, is written under the stop's shorter patience.
    if (replyAwaited) return;
    if (!writing) return stream.close();
    // What the client last took counts from before the stop; it now has less time to take more.
    watchWriting();
}

/// Reads on until the head has ended, looking for its end only in what has just come, so that a
/// head that comes a byte at a time costs no more than one that comes whole.
void Session::takeHead() {
    constexpr std::string_view kEmptyLine = "\r\n";
    std::string_view arrived(static_cast<const char*>(buffer.data().data()), buffer.size());
    // One empty line before the request line is ignored, as a client may end a body with one.
    if (mayIgnoreEmptyLine && arrived.size() < kEmptyLine.size() &&
        kEmptyLine.starts_with(arrived)) {
        return readHead();
    }
    if (std::exchange(mayIgnoreEmptyLine, false) && arrived.starts_with(kEmptyLine)) {
        buffer.consume(kEmptyLine.size());
        arrived.remove_prefix(kEmptyLine.size());
        if (arrived.empty()) return readHead();
    }
    const std::size_t length = headLength(arrived, searched);
    searched = arrived.size();
    if (length == std::string_view::npos && arrived.size() < kMaxHeadBytes) return readHead();
    // Known of a head too large or that cannot be read too, whose refusal has no body either.
    isHead = http::string_to_verb(arrived.substr(0, arrived.find(' '))) == http::verb::head;
    // Here, and not by the parser, which counts the request line and the fields apart.
    if (length > kMaxHeadBytes) {
        return answer(excuse(Refusal(Status::HeadTooLarge, "the head is too large")));
    }
    parseHead();
}

void Session::readHead() {
    stream.async_read_some(buffer.prepare(std::min(kReadBytes, buffer.max_size() - buffer.size())),
                           [self = shared_from_this()](beast::error_code error, std::size_t size) {
                               // The client went, or took too long.
                               if (error) return;
                               self->buffer.commit(size);
                               self->takeHead();
                           });
}

/// Hands the whole head, and whatever came after it, to the parser at once.
void Session::parseHead() {
    parser.emplace();
    // The head has been measured whole, and is within the limit.
    parser->header_limit(std::numeric_limits<std::uint32_t>::max());
    parser->body_limit(kMaxBodyBytes);
    beast::error_code error;
    const auto arrived = buffer.data();
    const std::size_t used = parser->put(arrived, error);
    // The head has ended: a parser that wants more of it cannot read it.
    if (error == http::error::need_more) {
        return answer(excuse(Refusal(Status::BadRequest, "the request cannot be read")));
    }
    if (error) return answer(refusalOf(error));
    if (hasFoldedLine({static_cast<const char*>(arrived.data()), used})) {
        return answer(excuse(Refusal(Status::BadRequest, "the head has a folded line")));
    }
    buffer.consume(used);
    checkHeadAndReadBody();
}

void Session::checkHeadAndReadBody() {
    try {
        checkHead(parser->get());
    } catch (const Refusal& refusal) {
        return answer(excuse(refusal));
    }
    if (parser->is_done()) return handle();
    if (!wantsGoAhead(parser->get())) return readBody();
    // A client that waits for this would otherwise send its body only after a pause.
    http::async_write(stream, goAhead,
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                          if (!error) self->readBody();
                      });
}

void Session::readBody() {
    http::async_read(stream, buffer, *parser,
                     [self = shared_from_this()](beast::error_code error, std::size_t) {
                         if (error) return self->refuse(error);
                         self->handle();
                     });
}

/// Answers a request that cannot be read, unless the client went or took too long.
void Session::refuse(beast::error_code error) {
    if (error.category() == make_error_code(http::error::header_limit).category() &&
        error != http::error::end_of_stream && error != http::error::partial_message) {
        answer(refusalOf(error));
    }
}

/// Answers at once what may be answered at once, and hands the rest to a worker.
void Session::handle() {
    std::optional<Request> request;
    Reply refusal = replyOrExcuse([&] {
        request = translate(parser->get(), [this] {
            beast::error_code ignored;
            const tcp::endpoint reached = stream.socket().local_endpoint(ignored);
            return hostAndPort(reached.address().to_string(), reached.port());
        });
        return Reply{};
    });
    if (!request) return answer(std::move(refusal));
    // Answered as its GET would be, and sent without the body.
    if (isHead) request->method = "GET";
    const Runs runs = service.placeOf ? service.placeOf(*request) : Runs::OnPool;
    if (runs == Runs::OnPool) return work(std::move(*request));
    Reply reply = service.respond(*request);
    take(std::move(*request), std::move(reply));
}

/// Has a worker answer `request`.
void Session::work(Request request) {
    replyAwaited = true;
    asio::post(service.workers, [self = shared_from_this(), request = std::move(request),
                                 working = asio::make_work_guard(stream.get_executor())]() mutable {
        Reply reply = self->service.respond(request);
        // Only the loop touches the connection, so the reply goes back to it, and with it the last
        // hold on the session, which its loop's bookkeeping lets go of.
        asio::post(working.get_executor(), [self = std::move(self), request = std::move(request),
                                            reply = std::move(reply)]() mutable {
            self->take(std::move(request), std::move(reply));
        });
    });
}

/// Sends `reply`, or waits on no thread for what it says to wait for. On the loop.
void Session::take(Request request, Reply reply) {
    if (reply.later) {
        replyAwaited = true;
        // The loop stays up until the reply comes back to it, as for any request with a worker.
        return reply.later(
            [self = shared_from_this(),
             working = asio::make_work_guard(stream.get_executor())](Reply made) mutable {
                asio::post(working.get_executor(),
                           [self = std::move(self), made = std::move(made)]() mutable {
                               self->answer(std::move(made));
                           });
            });
    }
    if (reply.askAgain) {
        replyAwaited = true;
        // The session goes back to its loop, whose bookkeeping only the loop may touch, whatever
        // thread asks again.
        return reply.askAgain([self = shared_from_this(), request = std::move(request),
                               working = asio::make_work_guard(stream.get_executor())]() mutable {
            asio::post(working.get_executor(),
                       [self = std::move(self), request = std::move(request)]() mutable {
                           self->work(std::move(request));
                       });
        });
    }
    if (reply.askAfter) {
        if (service.stopping) {
            return answer(excuse(Refusal(Status::Unavailable, "the server is stopping")));
        }
        return settle(std::move(request), *reply.askAfter);
    }
    answer(std::move(reply));
}

/// Asks again `after` this long, or at once if the listener stops meanwhile.
void Session::settle(Request request, std::chrono::milliseconds after) {
    replyAwaited = true;
    settling = std::move(request);
    watch.expires_after(after);
    watch.async_wait([self = shared_from_this()](beast::error_code error) {
        if (error && !self->service.stopping) return;
        Request request = std::move(*self->settling);
        self->settling.reset();
        self->work(std::move(request));
    });
}

/// Writes a piece of the reply at once, as much as the client has room for, and leaves the rest to
/// the loop, a piece at each of its turns.
void Session::answer(Reply reply) {
    replyAwaited = false;
    body = reply.sharedBody ? std::move(reply.sharedBody)
                            : std::make_shared<const std::string>(std::move(reply.body));
    const std::string_view bytes = body.view();
    response.result(static_cast<unsigned>(reply.status));
    response.version(11);
    for (const auto& [name, value] : reply.headers) response.set(name, value);
    if (!bytes.empty()) response.set(http::field::content_type, reply.mediaType);
    response.set("X-Content-Type-Options", "nosniff");
    response.set(http::field::accept_ranges, "none");
    response.keep_alive(false);
    // A 304 stands for the body that the client keeps, and so says nothing of a length.
    if (reply.status != Status::NotModified) response.content_length(bytes.size());
    if (!isHead) response.body() = {bytes.data(), bytes.size()};

    serializer.limit(kWritePieceBytes);
    beast::error_code error;
    written += http::write_some(stream.socket(), serializer, error);
    // The whole reply, as a rule: the client has it without waiting for the loop again.
    if (!error && serializer.is_done()) return linger();
    if (error && error != asio::error::would_block) return;
    writing = true;
    // The watch keeps the time from here on, however long a write waits for room.
    stream.expires_never();
    lastTaken = std::chrono::steady_clock::now();
    watchWriting();
    writeSome();
}

void Session::writeSome() {
    http::async_write_some(stream, serializer,
                           [self = shared_from_this()](beast::error_code error, std::size_t size) {
                               self->written += size;
                               if (!error && !self->serializer.is_done()) return self->writeSome();
                               self->writing = false;
                               self->watch.cancel();
                               if (!error) self->linger();
                           });
}

/// Gives up on the client once it has taken none of the reply for as long as it may. Whether a
/// write is under way says nothing of that: the system calls a socket writable only once much of
/// its buffer is free, which a client that reads slowly but steadily takes long to free.
void Session::watchWriting() {
    const auto patience = service.stopping ? kWriteTimeWhileStopping : service.patience.write;
    watch.expires_at(std::min(std::chrono::steady_clock::now() + patience / kWriteChecks, cutAt));
    watch.async_wait([self = shared_from_this(), patience](beast::error_code error) {
        if (error || !self->writing) return;
        const auto now = std::chrono::steady_clock::now();
        if (now >= self->cutAt) return self->stream.cancel();
        if (const std::size_t taken = self->takenBytes(); taken != self->taken) {
            self->taken = taken;
            self->lastTaken = now;
        } else if (now - self->lastTaken >= patience) {
            return self->stream.cancel();
        }
        self->watchWriting();
    });
}

/// Of the bytes written, those that the client has taken: the system holds the rest until the
/// client acknowledges them.
std::size_t Session::takenBytes() {
    int held = 0;
    if (::ioctl(stream.socket().native_handle(), SIOCOUTQ, &held) != 0 || held < 0) held = 0;
    return written - std::min(written, static_cast<std::size_t>(held));
}

/// Ends the reply, and reads what the client still sends for a moment, until it closes.
void Session::linger() {
    giveWork(false);
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    if (service.stopping) return;
    stream.expires_after(service.patience.linger);
    drain();
}

void Session::drain() {
    stream.async_read_some(asio::buffer(dropped),
                           [self = shared_from_this()](beast::error_code error, std::size_t) {
                               if (!error && !self->service.stopping) self->drain();
                           });
}

}  // namespace brivomar::server
