/*
 * Hands requests from the callers' threads to one worker and collects their outcomes until someone
 * takes them. `underWay` is the shared list of orders: callers add and erase entries, and the
 * worker matches its transfers to it on each round. The mutex guards that list, the outcomes and
 * `stopping`, but is not held while the transfers advance or sleep.
 */
#include "backends/desktop/curl_http.h"

#include <algorithm>
#include <utility>

#include "backends/desktop/transfers.h"

namespace brivomar {
namespace {

constexpr std::chrono::seconds kGraceForPosts{2};

}  // namespace

CurlHttp::CurlHttp(std::function<void()> wake, std::chrono::milliseconds silenceLimit)
    : wake(std::move(wake)), silenceLimit(silenceLimit) {}

CurlHttp::~CurlHttp() {
    if (!worker.joinable()) return;
    std::unique_lock lock(mutex);
    // Only requests with a form are waited for; others are dropped at once.
    progress.wait_for(lock, kGraceForPosts, [this] {
        return std::none_of(underWay.begin(), underWay.end(),
                            [](const auto& entry) { return entry.second.form.has_value(); });
    });
    stopping = true;
    alertWorker();
    // The worker needs the mutex to see `stopping`, so joining with the lock held would never end.
    lock.unlock();
    worker.join();
}

void CurlHttp::start(const HttpRequest& request) {
    const std::lock_guard lock(mutex);
    underWay[request.id] = request;
    if (!worker.joinable()) worker = std::thread([this] { work(); });
    alertWorker();
}

void CurlHttp::cancel(RequestId id) {
    const std::lock_guard lock(mutex);
    // The outcome may already be waiting here. If it is still to come, erasing the entry makes
    // `report` drop it.
    std::erase_if(outcomes, [id](const HttpOutcome& outcome) { return outcome.id == id; });
    if (underWay.erase(id) > 0) alertWorker();
}

std::vector<HttpOutcome> CurlHttp::takeOutcomes() {
    const std::lock_guard lock(mutex);
    return std::exchange(outcomes, {});
}

void CurlHttp::waitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    progress.wait_for(lock, limit, [this] { return underWay.empty(); });
}

void CurlHttp::alertWorker() {
    if (transfers) transfers->interrupt();
    progress.notify_all();
}

void CurlHttp::work() {
    const std::optional<Libcurl> curl = Libcurl::load();
    if (!curl) return refuseAll();
    {
        const std::lock_guard lock(mutex);
        transfers = std::make_unique<Transfers>(*curl, silenceLimit);
    }
    while (takeOrders()) {
        report(transfers->advance());
        transfers->sleep();
    }
}

void CurlHttp::refuseAll() {
    while (true) {
        std::unique_lock lock(mutex);
        progress.wait(lock, [this] { return stopping || !underWay.empty(); });
        if (stopping) return;
        // One request fails per round. `report` erases it, so the next round finds another or
        // waits.
        const HttpOutcome failure{underWay.begin()->first};
        lock.unlock();
        report({failure});
    }
}

bool CurlHttp::takeOrders() {
    const std::lock_guard lock(mutex);
    if (!stopping) transfers->match(underWay);
    return !stopping;
}

void CurlHttp::report(std::vector<HttpOutcome> finished) {
    if (finished.empty()) return;
    {
        const std::lock_guard lock(mutex);
        for (HttpOutcome& outcome : finished) {
            if (underWay.erase(outcome.id) > 0) outcomes.push_back(std::move(outcome));
        }
    }
    progress.notify_all();
    // Called without the lock, so that `wake` may itself take the outcomes.
    if (wake) wake();
}

}  // namespace brivomar
