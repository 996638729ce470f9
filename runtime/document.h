#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/node.h"

namespace brivomar {

/// The launcher or a game: it shows one screen at a time, beneath any panels of its own, and keeps
/// what outlives a screen.
class Document : public Node {
public:
    using Node::Node;

    /// The label of the screen that shows; "" for none, and for a screen without one.
    const std::string& currentLabel() const { return label; }

protected:
    Node* currentScreen() const { return screen; }

private:
    friend class Screen;
    template <class Next, class Owner, class... Arguments>
    friend void gotoScreen(Owner& document, Arguments&&... arguments);

    Node* screen = nullptr;
    std::string label;
};

/// One screen of a document. Entering builds it and leaving drops it, so its constructor is its
/// set-up and every entry starts afresh. A constructor must not move on to another screen.
class Screen : public Node {
public:
    Screen(Document& document, std::string label) : Node(document, "") {
        document.label = std::move(label);
    }
};

/// Leaves the document's screen and enters a new `Next(document, arguments...)`.
template <class Next, class Owner, class... Arguments>
void gotoScreen(Owner& document, Arguments&&... arguments) {
    Document& base = document;
    if (base.screen != nullptr) base.screen->remove();
    base.screen =
        &base.adopt(std::make_unique<Next>(document, std::forward<Arguments>(arguments)...));
    base.screen->sendToBack();
}

}  // namespace brivomar
