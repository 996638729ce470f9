#pragma once

#include <string_view>

namespace brivomar {

/// How one game's list of players' scores differs from the others'.
struct PlayersVariant {
    /// What takes the press that opens a row's link.
    enum class Target { PictureAndButton, WholeRow };

    /// The request's path on the server.
    std::string_view path;
    /// Stands in front of every link of the reply.
    std::string_view linkPrefix;
    Target target = Target::WholeRow;
};

}  // namespace brivomar
