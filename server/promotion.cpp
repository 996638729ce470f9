/*
 * Answers requests about promoted apps with form variables, and serves the icons those variables
 * point to. The listing functions write image addresses under `kIconPath`, and a client that
 * follows one comes back to `serveIcon`, which cuts the same prefix off to find the app. No state
 * is kept here: apps come from the catalogue and scores from the score book. Input that cannot be
 * answered is thrown as a `Refusal`.
 */
#include "server/promotion.h"

#include <algorithm>

namespace brivomar::server {
namespace {

constexpr int kPlayerRows = 7;

std::string iconAddress(const Request& request, const std::string& id) {
    // `translate` builds the origin from the host the client asked for, so the address also works
    // behind a proxy.
    return request.origin + std::string(kIconPath) + id;
}

std::string link(const Catalogue& catalogue, const std::string& id, LinkForm form) {
    if (form == LinkForm::StorePage) return catalogue.storePage + id;
    if (form == LinkForm::MarketLink) return "market://details?id=" + id;
    return id;
}

}  // namespace

Reply listApps(const Request& request, const Catalogue& catalogue) {
    const std::string list = request.field("typ");
    if (!isListName(list)) throw Refusal(Status::BadRequest, "typ must be android or premium");
    const auto isListed = [&list](const PromotedApp& app) { return app.list == list; };

    FormReply form;
    form.add("cant",
             std::to_string(std::count_if(catalogue.apps.begin(), catalogue.apps.end(), isListed)));
    std::size_t row = 0;
    for (const PromotedApp& app : catalogue.apps) {
        if (!isListed(app)) continue;
        form.add("image", row, iconAddress(request, app.id));
        form.add("link", row, app.id);
        // Counts listed apps only, so rows have no gaps: if the first and third apps match, they
        // become rows 0 and 1.
        ++row;
    }
    return form.reply();
}

Reply offerApp(const Request& request, const Catalogue& catalogue) {
    const auto& offer = catalogue.offer;
    FormReply form;
    form.add("image", offer ? iconAddress(request, *offer) : "");
    form.add("link", offer ? link(catalogue, *offer, LinkForm::StorePage) : "");
    return form.reply();
}

Reply listPlayers(const Request& request, const Catalogue& catalogue, ScoreBook& scores,
                  LinkForm linkForm) {
    const std::vector<ScoreRow> rows = scores.latest(kPlayerRows);
    FormReply form;
    // May be below `kPlayerRows` while few scores are posted.
    form.add("cant", std::to_string(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The apps take turns by post, so a row keeps its picture as it moves down the list.
        const auto turn = static_cast<std::size_t>(rows[i].serial - 1);
        // With three apps, serial 5 gives turn 4 and so the app at index 1.
        const std::string& id = catalogue.apps[turn % catalogue.apps.size()].id;
        form.add("nick", i, rows[i].nickname);
        form.add("score", i, std::to_string(rows[i].score));
        form.add("image", i, iconAddress(request, id));
        form.add("link", i, link(catalogue, id, linkForm));
        form.add("datum", i, rows[i].date);
    }
    return form.reply();
}

Reply serveIcon(const Request& request, const Catalogue& catalogue) {
    // The path must start with `kIconPath`, as `substr` throws if it is shorter than the prefix.
    const PromotedApp* app = catalogue.find(request.path.substr(kIconPath.size()));
    if (app == nullptr) throw Refusal(Status::NotFound, "not found");
    return {.mediaType = app->icon.mediaType,
            .sharedBody = app->icon.bytes,
            .headers = {{"Cache-Control", "max-age=3600"}}};
}

}  // namespace brivomar::server
