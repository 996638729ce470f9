#include "backends/desktop/transfers.h"

#include <algorithm>
#include <climits>

#include "runtime/network.h"

namespace brivomar {
namespace {

using Clock = std::chrono::steady_clock;

constexpr long kMostRedirects = 5;
constexpr int kSilenceCheckMs = 250;

/// A proxy named in the environment could not reach a server on this machine.
bool isLoopback(std::string_view address) {
    return address.starts_with("http://127.0.0.1:") || address.starts_with("http://localhost:") ||
           address.starts_with("http://[::1]:");
}

}  // namespace

class Transfers::Transfer {
public:
    Transfer(const Libcurl& curl, CURLM* multi, HttpRequest asked)
        : curl(curl), multi(multi), request(std::move(asked)) {
        set(CURLOPT_URL, request.address.c_str());
#if CURL_AT_LEAST_VERSION(7, 85, 0)
        set(CURLOPT_PROTOCOLS_STR, "http,https");
#else
        set(CURLOPT_PROTOCOLS, long{CURLPROTO_HTTP | CURLPROTO_HTTPS});
#endif
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMostRedirects);
        // A post that a redirect turned into a GET would lose its score and still look taken.
        set(CURLOPT_POSTREDIR, long{CURL_REDIR_POST_301 | CURL_REDIR_POST_302});
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_WRITEFUNCTION, &receiveBody);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_HEADERFUNCTION, &receiveHeader);
        set(CURLOPT_HEADERDATA, this);
#if CURL_AT_LEAST_VERSION(7, 87, 0)
        // Giving up must not wait for a name server that does not answer.
        set(CURLOPT_QUICK_EXIT, 1L);
#endif
        if (isLoopback(request.address)) set(CURLOPT_PROXY, "");
        if (request.form) set(CURLOPT_POSTFIELDS, request.form->c_str());
        // libcurl would guess a scheme for an address that has none.
        const bool isWeb =
            hasScheme(request.address, "http") || hasScheme(request.address, "https");
        if (!isWeb || curl.multiAddHandle(multi, easy.get()) != CURLM_OK) succeeded = false;
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        curl.multiRemoveHandle(multi, easy.get());
    }

    void hear(const CURLMsg& message) {
        if (message.msg != CURLMSG_DONE || message.easy_handle != easy.get()) return;
        long status = 0;
        curl.easyGetinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        succeeded = message.data.result == CURLE_OK && status / 100 == 2;
    }

    /// Nothing while it is under way.
    std::optional<HttpOutcome> outcome(std::chrono::milliseconds silenceLimit) {
        if (succeeded.value_or(false)) return HttpOutcome{request.id, std::move(body)};
        if (succeeded || Clock::now() - lastHeard >= silenceLimit) return HttpOutcome{request.id};
        return std::nullopt;
    }

private:
    void set(CURLoption option, auto value) {
        curl.easySetopt(easy.get(), option, value);
    }

    static std::size_t receiveHeader(char* /*data*/, std::size_t /*one*/, std::size_t count,
                                     void* self) {
        static_cast<Transfer*>(self)->lastHeard = Clock::now();
        return count;
    }

    /// Taking less than is offered ends the transfer as a failure. The reply to a post only tells
    /// that the post arrived, so it is let through, however long, and not kept.
    static std::size_t receiveBody(char* data, std::size_t /*one*/, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        transfer.lastHeard = Clock::now();
        if (transfer.request.form) return count;
        if (transfer.body.size() + count > transfer.request.maxBytes) return 0;
        transfer.body.append(data, count);
        return count;
    }

    const Libcurl& curl;
    CURLM* multi;
    HttpRequest request;
    std::unique_ptr<CURL, void (*)(CURL*)> easy{curl.easyInit(), curl.easyCleanup};
    std::string body;
    Clock::time_point lastHeard = Clock::now();
    /// Nothing until it has ended.
    std::optional<bool> succeeded;
};

Transfers::Transfers(const Libcurl& curl, std::chrono::milliseconds silenceLimit)
    : curl(curl), silenceLimit(silenceLimit), multi(curl.multiInit(), curl.multiCleanup) {}

Transfers::~Transfers() = default;

void Transfers::match(const std::map<RequestId, HttpRequest>& wanted) {
    std::erase_if(running, [&wanted](const auto& entry) { return !wanted.contains(entry.first); });
    for (const auto& [id, request] : wanted) {
        if (!running.contains(id))
            running[id] = std::make_unique<Transfer>(curl, multi.get(), request);
    }
}

std::vector<HttpOutcome> Transfers::advance() {
    int count = 0;
    curl.multiPerform(multi.get(), &count);
    while (const CURLMsg* message = curl.multiInfoRead(multi.get(), &count)) {
        for (const auto& [id, transfer] : running) transfer->hear(*message);
    }
    std::vector<HttpOutcome> ended;
    for (const auto& [id, transfer] : running) {
        if (auto outcome = transfer->outcome(silenceLimit)) ended.push_back(std::move(*outcome));
    }
    for (const HttpOutcome& outcome : ended) running.erase(outcome.id);
    return ended;
}

void Transfers::sleep() {
    curl.multiPoll(multi.get(), nullptr, 0, running.empty() ? INT_MAX : kSilenceCheckMs, nullptr);
}

void Transfers::interrupt() {
    curl.multiWakeup(multi.get());
}

}  // namespace brivomar
