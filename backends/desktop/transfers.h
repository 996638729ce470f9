#pragma once

#include <map>
#include <memory>
#include <vector>

#include "backends/desktop/libcurl.h"
#include "platform/http.h"

namespace brivomar {

/// Requests that libcurl runs side by side. All but `interrupt` belongs to one thread.
class Transfers {
public:
    Transfers(const Libcurl& curl, std::chrono::milliseconds silenceLimit);
    ~Transfers();

    /// Begins the requests that are new, and drops those that are no longer wanted.
    void match(const std::map<RequestId, HttpRequest>& wanted);
    /// Does what can be done without waiting, and answers the requests that ended.
    std::vector<HttpOutcome> advance();
    /// Blocks until there is something to do, or `interrupt` is called.
    void sleep();
    void interrupt();

private:
    class Transfer;

    Libcurl curl;
    std::chrono::milliseconds silenceLimit;
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi;
    std::map<RequestId, std::unique_ptr<Transfer>> running;
};

}  // namespace brivomar
