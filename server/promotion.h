#pragma once

#include <string_view>

#include "server/catalogue.h"
#include "server/message.h"
#include "server/score_book.h"

namespace brivomar::server {

/// Followed by an app's id, the path of its icon.
inline constexpr std::string_view kIconPath = "/promo/icons/";

/// How a players' list writes its links; each copy of the list in the app expects its own form.
enum class LinkForm { StorePage, MarketLink, AppId };

/// The apps on the tab of the grid that `request` names.
Reply listApps(const Request& request, const Catalogue& catalogue);

/// The offered app, with empty variables if there is none.
Reply offerApp(const Request& request, const Catalogue& catalogue);

/// The latest scores, each beside one of the catalogue's apps.
Reply listPlayers(const Request& request, const Catalogue& catalogue, ScoreBook& scores,
                  LinkForm linkForm);

/// The picture for a path that starts with `kIconPath`.
Reply serveIcon(const Request& request, const Catalogue& catalogue);

}  // namespace brivomar::server
