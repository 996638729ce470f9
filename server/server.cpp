#include "server/server.h"

#include "server/leaderboard.h"
#include "server/promotion.h"

namespace brivomar::server {
namespace {

/// Tables and lists come from memory or a short read, for which a loop always finds one of the
/// score book's readers free. A post waits for the disk, and a file of the page may be large, or
/// need compressing.
HttpListener::Wait waitOf(const Request& request) {
    using Wait = HttpListener::Wait;
    if (request.path == "/loadAir.php" || request.path.starts_with("/promo/")) return Wait::None;
    return Wait::Long;
}

}  // namespace

Server::Server(const Settings& settings)
    : clock(settings.clock),
      catalogue(loadCatalogue(settings.catalogue)),
      web(settings.web),
      // As many readers as loops, as only the loops read tables and lists: none waits for another.
      scores(settings.database, loopCount()),
      listener(
          settings.listen, [this](const Request& request) { return route(request); }, waitOf) {}

Reply Server::route(const Request& request) {
    const std::string& path = request.path;
    const bool isSubmission = path == "/submitAir.php";
    const std::string method = isSubmission ? "POST" : "GET";
    if (request.method != method) {
        return {.status = Status::MethodNotAllowed,
                .body = "use " + method + '\n',
                .headers = {{"Allow", method}}};
    }

    const auto now = std::chrono::floor<std::chrono::seconds>(clock());
    const auto players = [&](LinkForm form) {
        return listPlayers(request, catalogue, scores, form);
    };
    if (isSubmission) return submitScore(request, scores, now);
    if (path == "/loadAir.php") return loadTable(request, scores, now);
    if (path == "/promo/loadAndroidMore.php") return listApps(request, catalogue);
    if (path == "/promo/loadAndroidIcon.php") return offerApp(request, catalogue);
    if (path == "/promo/loadScores.php") return players(LinkForm::MarketLink);
    if (path == "/promo/loadScoresIOS.php") return players(LinkForm::StorePage);
    if (path == "/promo/loadScoresAmazon.php") return players(LinkForm::AppId);
    if (path.starts_with(kIconPath)) return serveIcon(request, catalogue);
    if (web) return web->serve(request);
    throw Refusal(Status::NotFound, "not found");
}

}  // namespace brivomar::server
