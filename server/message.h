#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brivomar::server {

enum class Status {
    Ok = 200,
    NotModified = 304,
    BadRequest = 400,
    NotFound = 404,
    MethodNotAllowed = 405,
    LengthRequired = 411,
    TooLarge = 413,
    UnsupportedMediaType = 415,
    HeadTooLarge = 431,
    ServerError = 500,
    Unavailable = 503,
};

struct Request {
    std::string method;  ///< A HEAD arrives as "GET".
    std::string path;    ///< Decoded, without the query.
    std::string target;  ///< Path and query as they were sent.
    /// Scheme and host as the client sees them, such as "https://scores.example.com", also from
    /// behind a proxy.
    std::string origin;
    std::string body;
    std::map<std::string, std::string> fields;   ///< Of a post's form, otherwise of the query.
    std::map<std::string, std::string> headers;  ///< By lower-case name.

    /// Each gives an empty text for a name that was not sent.
    std::string field(const std::string& name) const;
    std::string header(const std::string& name) const;
};

/// Bytes that many replies share, as a file of the page is, so that no reply holds a copy of its
/// own while its client is slow to take it. They last while any reply holds them.
class SharedBytes {
public:
    SharedBytes() = default;
    /// What `owner` holds, and keeps for as long as it lasts.
    SharedBytes(std::shared_ptr<const void> owner, std::string_view bytes)
        : holder(std::move(owner)), bytes(bytes) {}
    // A text that is shared is the most common kind, as an icon is.
    // NOLINTNEXTLINE(google-explicit-constructor, hicpp-explicit-conversions)
    SharedBytes(const std::shared_ptr<const std::string>& text)
        : holder(text), bytes(text ? std::string_view(*text) : std::string_view()) {}

    explicit operator bool() const { return holder != nullptr; }
    std::string_view view() const { return bytes; }
    /// What keeps the bytes.
    const std::shared_ptr<const void>& owner() const { return holder; }

private:
    std::shared_ptr<const void> holder;
    std::string_view bytes;
};

struct Reply {
    Status status = Status::Ok;
    std::string mediaType = "text/plain; charset=utf-8";
    std::string body;
    /// In place of `body`.
    SharedBytes sharedBody;
    std::map<std::string, std::string> headers;
    /// Set, in place of a reply, by a handler that must wait for what another request is making:
    /// called with what to call once that is made, from whichever thread makes it, for the handler
    /// to be asked again. So no thread waits meanwhile.
    std::function<void(std::function<void()>)> askAgain;
    /// Set, in place of a reply, by a handler whose reply comes once work elsewhere ends, as a
    /// post's does once it is on disk: called with what to call with the reply, once, from
    /// whichever thread has it. So no thread waits meanwhile.
    std::function<void(std::function<void(Reply)>)> later;
    /// Set, in place of a reply, by a handler that must wait a moment for what it reads to settle:
    /// it is asked again, on the pool, this long after, and no thread waits meanwhile.
    std::optional<std::chrono::milliseconds> askAfter;
};

/// Thrown to turn a request down with a status and a one-line reason.
class Refusal : public std::runtime_error {
public:
    Refusal(Status status, const std::string& reason) : runtime_error(reason), status(status) {}

    Status status;
};

/// Builds the form-encoded variables that the app reads.
class FormReply {
public:
    void add(std::string_view name, std::string_view value);
    /// Adds one row's variable, such as "nick3".
    void add(std::string_view name, std::size_t row, std::string_view value);

    Reply reply() const;

private:
    std::string body;
};

}  // namespace brivomar::server
