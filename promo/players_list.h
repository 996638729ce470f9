#pragma once

#include "promo/players_variant.h"
#include "promo/settings.h"
#include "ui/notes.h"

namespace brivomar {

/// A page of the scores last posted, each beside a link to one of the maker's apps. It asks the
/// server once, and leaves the top of the stage to its owner's heading.
class PlayersList : public Node {
public:
    PlayersList(Node& parent, const Settings& settings, const PlayersVariant& variant,
                Color accent);

private:
    void onResLoad(const Variables& reply);

    PlayersVariant variant;
    Color accent;
    Node& holder;
    LoadingIndicator& mcLoading;
    Request myLoaderRes = request();
};

}  // namespace brivomar
