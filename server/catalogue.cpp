/*
 * Turns a JSON catalogue into a Catalogue held in memory, icons included, or throws a message that
 * leads with the catalogue's path. loadCatalogue parses the file, checks the store page, then
 * passes each entry of "apps" to addApp, which validates it and appends it to the Catalogue under
 * construction. The size of each list and the offer's id are checked after that loop, since both
 * need the finished list.
 */
#include "server/catalogue.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/folder.h"
#include "server/text.h"

namespace brivomar::server {
namespace {

using Json = nlohmann::json;

/// The app takes no larger picture.
constexpr std::uintmax_t kMaxIconBytes = 2 * 1024 * 1024;
/// The grid's tab shows no more.
constexpr std::size_t kMaxAppsInAList = 16;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";

void require(bool condition, const std::string& complaint) {
    if (!condition) throw std::runtime_error(complaint);
}

/// Catches misspelt keys, which would otherwise be ignored in silence.
void requireObject(const Json& json, std::initializer_list<std::string_view> keys) {
    require(json.is_object(), "expected an object, found " + std::string(json.type_name()));
    // A missing key passes here; readText refuses it where it is required, which leaves "offer"
    // optional.
    for (const auto& item : json.items()) {
        require(std::find(keys.begin(), keys.end(), item.key()) != keys.end(),
                "unknown key \"" + item.key() + '"');
    }
}

std::string readText(const Json& object, const std::string& key) {
    // The test for the key comes first because indexing a const Json with an absent key is
    // undefined behaviour.
    require(object.contains(key) && object[key].is_string(), '"' + key + "\" must be a text");
    return object[key].get<std::string>();
}

Icon readIcon(const std::string& name, const Folder& folder) {
    const auto file = folder.find(name);
    if (!file) throw std::runtime_error(name + " is not a file inside the catalogue's folder");
    // The size is checked before the read, so a larger file is never loaded. Exactly 2097152 bytes
    // still pass.
    require(std::filesystem::file_size(*file) <= kMaxIconBytes, name + " is larger than 2 MiB");
    std::string bytes = readFile(*file);
    // The leading bytes decide the media type, not the name: a JPEG called icon.png is recorded as
    // image/jpeg.
    const bool isPng = bytes.starts_with(kPngSignature);
    require(isPng || bytes.starts_with(kJpegSignature), name + " is not a PNG or JPEG picture");
    return {isPng ? "image/png" : "image/jpeg",
            std::make_shared<const std::string>(std::move(bytes))};
}

void addApp(Catalogue& catalogue, const Json& json, const Folder& folder) try {
    requireObject(json, {"id", "list", "icon"});
    PromotedApp app{.id = readText(json, "id"), .list = readText(json, "list")};
    require(isAlphanumeric(app.id, "._-"), R"("id" must be letters, digits and "._-")");
    require(catalogue.find(app.id) == nullptr, app.id + " is listed twice");
    require(isListName(app.list), R"("list" must be "android" or "premium")");
    app.icon = readIcon(readText(json, "icon"), folder);
    catalogue.apps.push_back(std::move(app));
} catch (const std::exception& error) {
    // An app is appended as the last step, so the failing one is not yet counted: with two apps
    // stored, the message begins "app 3: ".
    throw std::runtime_error("app " + std::to_string(catalogue.apps.size() + 1) + ": " +
                             error.what());
}

}  // namespace

// The pointer leads into `apps`, so appending an app may leave it dangling.
const PromotedApp* Catalogue::find(const std::string& id) const {
    const auto found =
        std::find_if(apps.begin(), apps.end(), [&id](const auto& app) { return app.id == id; });
    return found == apps.end() ? nullptr : &*found;
}

bool isListName(const std::string& name) {
    // addApp's complaint and loadCatalogue's count repeat these names and must change with them.
    return name == "android" || name == "premium";
}

Catalogue loadCatalogue(const std::filesystem::path& file) try {
    const Json json = Json::parse(readFile(file));
    requireObject(json, {"storePage", "offer", "apps"});

    Catalogue catalogue{.storePage = readText(json, "storePage")};
    const std::string& page = catalogue.storePage;
    require((page.starts_with("https://") || page.starts_with("http://")) && page.ends_with("?id="),
            R"("storePage" must be a web address that ends in "?id=")");

    require(json.contains("apps") && json["apps"].is_array() && !json["apps"].empty(),
            R"("apps" must be a list of at least one app)");
    // A bare "catalogue.json" has an empty parent path; made absolute first, it yields the working
    // directory.
    const Folder folder(std::filesystem::absolute(file).parent_path());
    for (const Json& app : json["apps"]) addApp(catalogue, app, folder);
    for (const std::string list : {"android", "premium"}) {
        // Sixteen apps pass and a seventeenth throws; a list with none is accepted.
        require(std::count_if(catalogue.apps.begin(), catalogue.apps.end(),
                              [&](const auto& app) { return app.list == list; }) <=
                    static_cast<std::ptrdiff_t>(kMaxAppsInAList),
                "the " + list + " list has room for " + std::to_string(kMaxAppsInAList) + " apps");
    }

    if (json.contains("offer")) {
        catalogue.offer = readText(json, "offer");
        require(catalogue.find(*catalogue.offer) != nullptr,
                R"("offer" must be the id of one of the apps)");
    }
    return catalogue;
} catch (const std::exception& error) {
    throw std::runtime_error("catalogue " + file.string() + ": " + error.what());
}

}  // namespace brivomar::server
