#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/http.h"
#include "runtime/form.h"

namespace brivomar {

/// Whether `address` is one line that starts with `scheme` and a colon, whatever its case.
bool hasScheme(std::string_view address, std::string_view scheme);

/// The requests under way, and who waits for them. Screens use it through `Request`.
class Network {
public:
    using Handler = std::function<void(const std::optional<std::string>& body)>;

    Network(Http& http, PictureDecoder& pictures) : http(http), pictures(pictures) {}

    /// Calls the handler that waits for this outcome, if one still does.
    void deliver(const HttpOutcome& outcome);
    /// Fills the places that loads have left. It is called once an event is over, so that a list
    /// that is being dropped does not start each of its pictures in turn.
    void startQueuedPictures();

private:
    friend class Request;

    struct Waiting {
        Handler handler;
        bool isPost = false;
    };

    enum class Lane { AtOnce, Pictures };

    RequestId send(HttpRequest request, Lane lane, Handler handler);
    void abandon(RequestId id);

    Http& http;
    PictureDecoder& pictures;
    RequestId lastId = 0;
    std::map<RequestId, Waiting> waiting;
    std::deque<HttpRequest> queuedPictures;
    std::set<RequestId> loadingPictures;
};

/// A slot for one background request. Made by `Node::request` and kept as a member of that node,
/// it dies with it. The outcome of a request that was replaced, or whose slot is gone, is dropped.
class Request {
public:
    explicit Request(Network& network) : network(network) {}
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    ~Request() { network.abandon(id); }

    /// `done` gets the reply's body, or nothing when the request failed.
    void get(std::string address, Network::Handler done);
    /// `done` gets the reply's variables, or nothing when there are none to read.
    void getVariables(std::string address, std::function<void(std::optional<Variables>)> done);
    /// `done` learns whether the server took the post. A post goes on when its slot is gone.
    void post(std::string address, const FormFields& fields, std::function<void(bool)> done);
    /// `done` gets a picture to show at `side` by `side` units, or null. Only a few pictures load
    /// at a time, and only over http and https.
    void getPicture(std::string address, double side,
                    std::function<void(std::unique_ptr<Picture>)> done);

private:
    void replace(HttpRequest request, Network::Lane lane, Network::Handler handler);

    Network& network;
    RequestId id = 0;
};

}  // namespace brivomar
