#pragma once

#include <optional>
#include <string>

#include "server/catalogue.h"
#include "server/http_listener.h"
#include "server/score_book.h"
#include "server/settings.h"
#include "server/web_page.h"

namespace brivomar::server {

/// The leaderboard, the promotion lists and the web page, served for as long as this object lives.
class Server {
public:
    /// Throws a message for the operator if it cannot start.
    explicit Server(const Settings& settings);

    /// Such as "http://127.0.0.1:8080".
    const std::string& address() const { return listener.address(); }

private:
    Reply route(const Request& request);

    decltype(Settings::clock) clock;
    Catalogue catalogue;
    std::optional<WebPage> web;
    ScoreBook scores;
    HttpListener listener;  // Last, because its threads use all of the above.
};

/// Where the handler of `request` runs: on its loop only if it answers from memory or a short read
/// of the database, or hands the work on, as a post does to the score book's writer.
HttpListener::Runs placeOf(const Request& request);

}  // namespace brivomar::server
