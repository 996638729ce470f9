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
    progress.wait_for(lock, kGraceForPosts, [this] {
        return std::none_of(underWay.begin(), underWay.end(),
                            [](const auto& entry) { return entry.second.form.has_value(); });
    });
    stopping = true;
    lock.unlock();
    transfers->interrupt();
    worker.join();
}

void CurlHttp::start(const HttpRequest& request) {
    const std::lock_guard lock(mutex);
    underWay[request.id] = request;
    if (!transfers) {
        transfers = std::make_unique<Transfers>(silenceLimit);
        worker = std::thread([this] { work(); });
    }
    transfers->interrupt();
}

void CurlHttp::cancel(RequestId id) {
    const std::lock_guard lock(mutex);
    std::erase_if(outcomes, [id](const HttpOutcome& outcome) { return outcome.id == id; });
    if (underWay.erase(id) > 0) transfers->interrupt();
}

std::vector<HttpOutcome> CurlHttp::takeOutcomes() {
    const std::lock_guard lock(mutex);
    return std::exchange(outcomes, {});
}

void CurlHttp::waitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    progress.wait_for(lock, limit, [this] { return underWay.empty(); });
}

void CurlHttp::work() {
    while (takeOrders()) {
        report(transfers->advance());
        transfers->sleep();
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
    if (wake) wake();
}

}  // namespace brivomar
