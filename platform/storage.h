#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brivomar {

/// The longest text that a `Storage` has to read back. A history of two million games, at eight
/// bytes a game, would still fit; a longer text is no store of this app, and reading it whole
/// could take all the memory there is.
inline constexpr std::size_t kMostStoreBytes = std::size_t{16} << 20;

/// Named texts that survive a restart.
class Storage {
public:
    virtual ~Storage() = default;

    /// Nothing when the name was never written; the empty text when it exists but cannot be read.
    /// A text longer than `kMostStoreBytes` may read as one that cannot be read.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    /// Replaces the text whole and durably, or leaves the old one and answers false.
    [[nodiscard]] virtual bool write(const std::string& name, std::string_view text) = 0;
    /// Moves the text to a name that is never read or written again, so that it can be rescued.
    [[nodiscard]] virtual bool setAside(const std::string& name) = 0;
};

/// The files that ship with the app, by their path below `data/`.
class Assets {
public:
    virtual ~Assets() = default;

    virtual std::optional<std::string> read(const std::string& path) = 0;
};

}  // namespace brivomar
