#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brivomar::server {

struct Icon {
    std::string mediaType;
    /// Shared by every reply that serves it.
    std::shared_ptr<const std::string> bytes;
};

struct PromotedApp {
    std::string id;
    std::string list;  ///< The tab of the grid that shows it.
    Icon icon;
};

/// The maker's apps. It holds the icons too, so no request ever names a file.
struct Catalogue {
    std::string storePage;             ///< Followed by an app's id, the address of its web page.
    std::vector<PromotedApp> apps;     ///< At least one.
    std::optional<std::string> offer;  ///< The id of one of `apps`.

    /// Null for an unknown id.
    const PromotedApp* find(const std::string& id) const;
};

/// Whether `name` is one of the grid's two tabs.
bool isListName(const std::string& name);

/// Reads a catalogue and its icons. Throws a message that says what is wrong with it.
Catalogue loadCatalogue(const std::filesystem::path& file);

}  // namespace brivomar::server
