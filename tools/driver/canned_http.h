#pragma once

#include <algorithm>
#include <functional>
#include <utility>

#include "backends/desktop/queued_http.h"

namespace brivomar {

/// Answers requests without a network. As it stands it fails every one.
class CannedHttp : public QueuedHttp {
public:
    void start(const HttpRequest& request) override {
        requests.push_back(request);
        outcomes.push_back({request.id, reply ? reply(request) : std::nullopt});
    }
    void cancel(RequestId id) override {
        std::erase_if(outcomes, [id](const HttpOutcome& outcome) { return outcome.id == id; });
    }
    std::vector<HttpOutcome> takeOutcomes() override { return std::exchange(outcomes, {}); }
    void waitUntilIdle(std::chrono::milliseconds /*limit*/) override {}

    /// Whether the request's outcome is still to be taken.
    bool underWay(RequestId id) const {
        return std::any_of(outcomes.begin(), outcomes.end(),
                           [id](const HttpOutcome& outcome) { return outcome.id == id; });
    }

    /// Gives the body for a request as it starts, or nothing to fail it.
    std::function<std::optional<std::string>(const HttpRequest&)> reply;
    /// Every request so far.
    std::vector<HttpRequest> requests;

private:
    std::vector<HttpOutcome> outcomes;
};

}  // namespace brivomar
