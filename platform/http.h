#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace brivomar {

using RequestId = std::uint32_t;

/// A connection that stays silent for this long has failed.
inline constexpr std::chrono::seconds kSilenceLimit{15};

struct HttpRequest {
    RequestId id = 0;
    std::string address;
    /// With a form-encoded body the request is a POST, without one a GET. A POST is done once its
    /// reply has arrived in full, however long; the reply is not kept.
    std::optional<std::string> form;
    /// For a GET: a longer reply is a failure. A POST has no limit, since its reply is not kept.
    std::size_t maxBytes = 0;
};

struct HttpOutcome {
    RequestId id = 0;
    /// Nothing when the request failed, which an error status counts as; empty for a POST.
    std::optional<std::string> body;
};

/// Runs requests in the background, over http and https only, also after a redirect. The backend
/// hands each outcome to `Stage::deliver` later, never from inside these calls.
class Http {
public:
    virtual ~Http() = default;

    virtual void start(const HttpRequest& request) = 0;
    /// Gives up a request whose outcome nobody waits for any more.
    virtual void cancel(RequestId id) = 0;
};

}  // namespace brivomar
