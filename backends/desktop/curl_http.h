#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "backends/desktop/queued_http.h"

namespace brivomar {

class Transfers;

/// Runs requests with libcurl, on one thread that starts with the first of them.
class CurlHttp : public QueuedHttp {
public:
    /// `wake` is called on that thread whenever there are new outcomes to take.
    explicit CurlHttp(std::function<void()> wake = nullptr,
                      std::chrono::milliseconds silenceLimit = kSilenceLimit);
    /// Gives a post that is still under way a moment to get through.
    ~CurlHttp() override;

    void start(const HttpRequest& request) override;
    void cancel(RequestId id) override;
    std::vector<HttpOutcome> takeOutcomes() override;
    void waitUntilIdle(std::chrono::milliseconds limit) override;

private:
    void work();
    void refuseAll();
    bool takeOrders();
    void alertWorker();
    void report(std::vector<HttpOutcome> finished);

    const std::function<void()> wake;
    const std::chrono::milliseconds silenceLimit;
    std::thread worker;

    std::mutex mutex;
    std::condition_variable progress;
    /// Null until the worker has loaded libcurl.
    std::unique_ptr<Transfers> transfers;
    /// The requests whose outcome is still to come. The worker keeps its transfers in step.
    std::map<RequestId, HttpRequest> underWay;
    std::vector<HttpOutcome> outcomes;
    bool stopping = false;
};

}  // namespace brivomar
