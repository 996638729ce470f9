#pragma once

#include "promo/settings.h"
#include "runtime/store.h"
#include "ui/notes.h"

namespace brivomar {

/// Two tabs over the maker's apps, four to a row. It asks once, for the list of the stored tab.
class AppGrid : public Node {
public:
    /// `reload` is called when a tab has been chosen, and is to replace this grid with a new one.
    AppGrid(Node& parent, Rect box, const Settings& settings, Action reload);

private:
    void addTab(int index, const std::string& num);
    void chooseTyp(const std::string& typ);
    void onResLoad(const Variables& reply);

    Action reload;
    GameStore& sopicc;
    Node& holder;
    LoadingIndicator& mcLoading;
    Request myLoaderRes = request();
};

}  // namespace brivomar
