/*
 * Carries requests to `Http` and hands each outcome back by its id. `Request` keeps the id of its
 * latest request and abandons that one before sending another; `Network` keeps the handler in
 * `waiting` until `deliver` or `abandon` takes it out, so a handler runs at most once. Pictures
 * pass through a queue that `startQueuedPictures` drains, and a place that `deliver` or `abandon`
 * frees stays empty until that is called again.
 */
#include "runtime/network.h"

#include <algorithm>

#include "runtime/text.h"

namespace brivomar {
namespace {

constexpr std::size_t kMaxReplyBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxPictureBytes = std::size_t{2} << 20;
constexpr std::size_t kPicturesAtOnce = 4;

}  // namespace

bool hasScheme(std::string_view address, std::string_view scheme) {
    const auto isControl = [](unsigned char byte) { return byte < ' ' || byte == 0x7F; };
    return upperCase(address.substr(0, scheme.size() + 1)) == upperCase(scheme) + ':' &&
           std::none_of(address.begin(), address.end(), isControl);
}

RequestId Network::send(HttpRequest request, Lane lane, Handler handler) {
    // Ids start at 1, so the 0 of an unused slot matches no request.
    request.id = ++lastId;
    waiting[request.id] = {std::move(handler), request.form.has_value()};
    if (lane == Lane::Pictures) {
        queuedPictures.push_back(std::move(request));
        startQueuedPictures();
    } else {
        http.start(request);
    }
    return lastId;
}

void Network::abandon(RequestId id) {
    const auto entry = waiting.extract(id);
    if (!entry) return;
    const auto queued = std::find_if(queuedPictures.begin(), queuedPictures.end(),
                                     [id](const HttpRequest& each) { return each.id == id; });
    // A queued picture has not reached `http` and is just dropped; a running get is cancelled; a
    // running post goes on, and `deliver` finds no handler for it.
    if (queued != queuedPictures.end()) {
        queuedPictures.erase(queued);
    } else if (!entry.mapped().isPost) {
        http.cancel(id);
    }
    loadingPictures.erase(id);
}

void Network::deliver(const HttpOutcome& outcome) {
    loadingPictures.erase(outcome.id);
    // The entry leaves the map before the call and lives until it returns, so the handler may send
    // again or destroy its own slot.
    if (const auto entry = waiting.extract(outcome.id)) entry.mapped().handler(outcome.body);
}

void Network::startQueuedPictures() {
    while (!queuedPictures.empty() && loadingPictures.size() < kPicturesAtOnce) {
        loadingPictures.insert(queuedPictures.front().id);
        http.start(queuedPictures.front());
        queuedPictures.pop_front();
    }
}

void Request::get(std::string address, Network::Handler done) {
    replace({.address = std::move(address), .maxBytes = kMaxReplyBytes}, Network::Lane::AtOnce,
            std::move(done));
}

void Request::getVariables(std::string address,
                           std::function<void(std::optional<Variables>)> done) {
    get(std::move(address), [done = std::move(done)](const std::optional<std::string>& body) {
        done(body ? Variables::decode(*body) : std::nullopt);
    });
}

void Request::post(std::string address, const FormFields& fields, std::function<void(bool)> done) {
    replace({.address = std::move(address), .form = encodeForm(fields)}, Network::Lane::AtOnce,
            [done = std::move(done)](const auto& body) { done(body.has_value()); });
}

void Request::getPicture(std::string address, double side,
                         std::function<void(std::unique_ptr<Picture>)> done) {
    if (!hasScheme(address, "http") && !hasScheme(address, "https")) {
        network.abandon(id);
        done(nullptr);
        return;
    }
    // The handler may use `this`, because the slot's destructor abandons the request.
    replace({.address = std::move(address), .maxBytes = kMaxPictureBytes}, Network::Lane::Pictures,
            [this, side, done = std::move(done)](const std::optional<std::string>& body) {
                done(body ? network.pictures.decode(*body, side) : nullptr);
            });
}

void Request::replace(HttpRequest request, Network::Lane lane, Network::Handler handler) {
    network.abandon(id);
    id = network.send(std::move(request), lane, std::move(handler));
}

}  // namespace brivomar
