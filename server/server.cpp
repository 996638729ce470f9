#include "server/server.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "server/leaderboard.h"
#include "server/promotion.h"

namespace brivomar::server {
namespace {

using Runs = HttpListener::Runs;

/// What answers a path.
enum class Answer { Post, Table, Apps, Offer, MarketScores, StoreScores, IdScores, Icon, Page };

struct Route {
    std::string_view path;  ///< Ending in '/', every path below it.
    Answer answer;
    Runs runs;
};

/// Every path that the server answers, and where its handler runs. Tables and lists come from
/// memory or a short read of the database, for which a loop always finds one of the score book's
/// readers free; the loop waits for that read, and so may stall while SQLite waits for the database
/// file. A post is handed to the score book's writer, and answered once it is on disk, so no thread
/// waits for it. A file of the page may be large, or need compressing.
constexpr auto kRoutes = std::to_array<Route>({
    {"/submitAir.php", Answer::Post, Runs::OnLoop},
    {"/loadAir.php", Answer::Table, Runs::OnLoop},
    {"/promo/loadAndroidMore.php", Answer::Apps, Runs::OnLoop},
    {"/promo/loadAndroidIcon.php", Answer::Offer, Runs::OnLoop},
    {"/promo/loadScores.php", Answer::MarketScores, Runs::OnLoop},
    {"/promo/loadScoresIOS.php", Answer::StoreScores, Runs::OnLoop},
    {"/promo/loadScoresAmazon.php", Answer::IdScores, Runs::OnLoop},
    {kIconPath, Answer::Icon, Runs::OnLoop},
});

/// Any other path names a file of the page, or nothing.
constexpr Route kPageRoute{"", Answer::Page, Runs::OnPool};

const Route& routeOf(std::string_view path) {
    const auto* found = std::find_if(kRoutes.begin(), kRoutes.end(), [&](const Route& route) {
        return route.path.ends_with('/') ? path.starts_with(route.path) : path == route.path;
    });
    return found == kRoutes.end() ? kPageRoute : *found;
}

}  // namespace

Runs placeOf(const Request& request) {
    return routeOf(request.path).runs;
}

Server::Server(const Settings& settings)
    : clock(settings.clock),
      catalogue(loadCatalogue(settings.catalogue)),
      web(settings.web),
      // As many readers as loops, as only the loops read tables and lists: none waits for another.
      scores(settings.database, loopCount()),
      // A stop cuts short the reads and compressions of the page under way, which a worker may
      // otherwise be held by for seconds.
      listener(
          settings.listen, [this](const Request& request) { return route(request); }, placeOf, {},
          [this] {
              if (web) web->stop();
          }) {}

Reply Server::route(const Request& request) {
    const Route& routed = routeOf(request.path);
    // Only a handler on the pool may wait for the disk, as looking for them does.
    if (web && routed.runs == Runs::OnPool) web->letGoOfGone();
    const Answer answer = routed.answer;
    const std::string method = answer == Answer::Post ? "POST" : "GET";
    if (request.method != method) {
        return {.status = Status::MethodNotAllowed,
                .body = "use " + method + '\n',
                .headers = {{"Allow", method}}};
    }

    const auto now = std::chrono::floor<std::chrono::seconds>(clock());
    const auto players = [&](LinkForm form) {
        return listPlayers(request, catalogue, scores, form);
    };
    switch (answer) {
        case Answer::Post:
            return submitScore(request, scores, now);
        case Answer::Table:
            return loadTable(request, scores, now);
        case Answer::Apps:
            return listApps(request, catalogue);
        case Answer::Offer:
            return offerApp(request, catalogue);
        case Answer::MarketScores:
            return players(LinkForm::MarketLink);
        case Answer::StoreScores:
            return players(LinkForm::StorePage);
        case Answer::IdScores:
            return players(LinkForm::AppId);
        case Answer::Icon:
            return serveIcon(request, catalogue);
        case Answer::Page:
            break;
    }
    if (web) return web->serve(request);
    throw Refusal(Status::NotFound, "not found");
}

}  // namespace brivomar::server
