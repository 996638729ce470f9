#pragma once

#include <vector>

#include "platform/http.h"

namespace brivomar {

/// Keeps the outcomes until the app's thread fetches them for `Stage::deliver`.
class QueuedHttp : public Http {
public:
    /// The outcomes that have come in since the last call.
    virtual std::vector<HttpOutcome> takeOutcomes() = 0;
    /// Blocks until no request is under way, for `limit` at most.
    virtual void waitUntilIdle(std::chrono::milliseconds limit) = 0;
};

}  // namespace brivomar
