#include "server/http_session.h"

#include <linux/sockios.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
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
/// What is read from a client at most, beyond which its request is too large anyway.
constexpr std::size_t kMaxBufferBytes = 64 * 1024;
/// Once the listener stops, only a reply that the client is taking in may go on, and only while it
/// takes some within this long.
constexpr auto kWriteTimeWhileStopping = 200ms;
/// How long a reply under way, or a request with a worker, may go on once the listener stops,
/// however steadily its client takes it: a stop waits no longer for a slow reader.
constexpr auto kStopGrace = 1s;
/// How often the client's progress is looked at within the write patience, which it may thus
/// overrun by a part of this many.
constexpr int kWriteChecks = 4;

}  // namespace

Reply Service::respond(const Request& request) const {
    return replyOrExcuse([&] { return handler(request); });
}

void Sessions::enter(const Session& session, std::weak_ptr<Session> held) {
    entries.emplace(&session, std::move(held));
    size.store(entries.size(), std::memory_order_relaxed);
}

void Sessions::leave(const Session& session) {
    entries.erase(&session);
    size.store(entries.size(), std::memory_order_relaxed);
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
    // The listener's count falls by what its loop's bookkeeping lost: nothing, for a session that
    // never entered it.
    const std::size_t held = own.count();
    own.leave(*this);
    service.connections.fetch_sub(held - own.count(), std::memory_order_relaxed);
}

void Session::start() {
    // Over the limit, or once stopping, it ends here and closes its socket.
    if (service.stopping || !service.admit()) return;
    own.enter(*this, weak_from_this());
    stream.expires_after(service.patience.silence);
    stream.async_read_some(buffer.prepare(kFirstReadBytes),
                           [self = shared_from_this()](beast::error_code error, std::size_t size) {
                               if (error) return;
                               self->buffer.commit(size);
                               self->stream.expires_at(self->deadline);
                               self->takeHead();
                           });
}

void Session::stop() {
    cutAt = std::chrono::steady_clock::now() + kStopGrace;
    // The reply, once it comes, is written under the stop's shorter patience.
    if (handing) return;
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
    if (runs == Runs::OnLoop) {
        Reply reply = service.respond(*request);
        // One that must wait for another's work is asked again on the pool.
        if (!reply.askAgain && !reply.askAfter) return answer(std::move(reply));
    }
    handing = true;
    work(std::move(*request));
}

/// Has a worker answer `request`, or ask again once its handler says that it may.
void Session::work(Request request) {
    asio::post(service.workers, [self = shared_from_this(), request = std::move(request),
                                 working = asio::make_work_guard(stream.get_executor())]() mutable {
        Reply reply = self->service.respond(request);
        if (reply.askAfter) {
            const auto loop = self->stream.get_executor();
            return asio::post(loop, [self = std::move(self), request = std::move(request),
                                     after = *reply.askAfter]() mutable {
                self->watch.expires_after(after);
                self->watch.async_wait(
                    [self, request = std::move(request)](beast::error_code error) mutable {
                        if (!error) self->work(std::move(request));
                    });
            });
        }
        if (reply.askAgain) {
            // The loop stays up meanwhile, as for any request with a worker. The session goes back
            // to its loop, whose bookkeeping only the loop may touch, whatever thread asks again.
            const auto loop = self->stream.get_executor();
            return reply.askAgain(
                [loop, self = std::move(self), request = std::move(request), working]() mutable {
                    asio::post(loop, [self = std::move(self), request = std::move(request)] {
                        self->work(request);
                    });
                });
        }
        // Only the loop touches the connection, so the reply goes back to it, and with it the last
        // hold on the session, which its loop's bookkeeping lets go of.
        const auto loop = self->stream.get_executor();
        asio::post(loop, [self = std::move(self), reply = std::move(reply)]() mutable {
            self->handing = false;
            self->answer(std::move(reply));
        });
    });
}

/// Writes what the client has room for at once, and leaves the rest to the loop.
void Session::answer(Reply reply) {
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

    beast::error_code error;
    while (!error && !serializer.is_done()) {
        written += http::write_some(stream.socket(), serializer, error);
    }
    // The whole reply, as a rule: the client has it without waiting for the loop again.
    if (!error) return linger();
    if (error != asio::error::would_block) return;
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
