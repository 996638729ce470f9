/*
 * Holds each store as one JSON object in memory and writes it out whole. Opening loads the stored
 * text, sets the defaults that are due and flushes them. Reads check the kind of a value and fall
 * back to its default. Changes only mark the store unsaved, and the mark goes when a write
 * succeeds; until then, opening the same name again keeps the values in memory instead of loading
 * over them.
 */
#include "runtime/store.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

namespace brivomar {
namespace {

using Json = nlohmann::json;

/// The largest number that every JSON reader keeps exactly; sums of two cannot overflow.
constexpr Number kLargest = Number{1} << 53;
/// Writing JSON recurses, so a file nested deeper than any store is refused when it is read.
constexpr int kMaxDepth = 16;

std::optional<Json> parseObject(const std::string& text) {
    bool tooDeep = false;
    const auto watchDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        tooDeep = tooDeep || depth > kMaxDepth;
        return !tooDeep;
    };
    Json json = Json::parse(text, watchDepth, /*allow_exceptions=*/false);
    // With exceptions off, text that is not JSON parses to a discarded value, which is no object
    // either, so this refuses both.
    if (tooDeep || !json.is_object()) return std::nullopt;
    return json;
}

bool convert(const Json& json, Number& number) {
    if (!json.is_number()) return false;
    const auto value = json.get<double>();
    // The range is tested before the cast, which is undefined for a double that the integer cannot
    // hold. 3.0 passes as 3; 2.5 is refused.
    if (std::abs(value) > static_cast<double>(kLargest) || value != std::trunc(value)) return false;
    number = static_cast<Number>(value);
    return true;
}

bool convert(const Json& json, std::string& text) {
    if (json.is_string()) text = json.get<std::string>();
    return json.is_string();
}

template <class Item>
bool convert(const Json& json, std::vector<Item>& list) {
    // Stops at the first item of the wrong kind and leaves the list partly filled; `read` then
    // drops it for the default.
    return json.is_array() && std::all_of(json.begin(), json.end(), [&list](const Json& item) {
               return convert(item, list.emplace_back());
           });
}

}  // namespace

/// Kept as JSON, so that keys and values this version does not understand survive a flush.
struct GameStore::Values {
    Json json = Json::object();
};

GameStore::GameStore(Storage& storage, System& system, StoreLayout layout)
    : storage(storage),
      system(system),
      layout(std::move(layout)),
      values(std::make_unique<Values>()) {}

GameStore::~GameStore() = default;

void GameStore::open() {
    if (!unsaved) load();
    for (const FirstRun& firstRun : layout.firstRuns) {
        if (!isDue(firstRun)) continue;
        // Once a group is due, all its defaults are set, even over keys that already hold a value.
        for (const auto& [key, value] : firstRun.defaults) set(key, value);
    }
    if (unsaved) flush();
}

void GameStore::load() {
    const std::optional<std::string> stored = storage.read(layout.name);
    std::optional<Json> parsed = stored ? parseObject(*stored) : std::nullopt;
    // Nothing stored is no damage: the store just starts empty.
    damaged = stored && !parsed;
    if (damaged) system.trace("store " + layout.name + " cannot be read; starting afresh");
    values->json = parsed ? std::move(*parsed) : Json::object();
}

bool GameStore::isDue(const FirstRun& firstRun) const {
    // The first key speaks for the whole group, so a group needs at least one default.
    const std::string& key = firstRun.defaults.front().first;
    if (!has(key)) return true;
    const Json& value = values->json[key];
    return firstRun.when == FirstRun::Empty && (value == 0 || value == Json(""));
}

bool GameStore::has(const std::string& key) const {
    const auto found = values->json.find(key);
    return found != values->json.end() && !found->is_null();
}

template <class Kind>
Kind GameStore::read(const std::string& key) const {
    // `has` must be asked first: `[]` on this object would add a null under a missing key, even
    // from a const method.
    if (Kind value{}; has(key) && convert(values->json[key], value)) return value;
    for (const FirstRun& firstRun : layout.firstRuns) {
        for (const auto& [name, value] : firstRun.defaults) {
            if (name == key && std::holds_alternative<Kind>(value)) return std::get<Kind>(value);
        }
    }
    return Kind{};
}

Number GameStore::number(const std::string& key) const {
    return read<Number>(key);
}

std::string GameStore::text(const std::string& key) const {
    return read<std::string>(key);
}

Numbers GameStore::numbers(const std::string& key) const {
    return read<Numbers>(key);
}

Texts GameStore::texts(const std::string& key) const {
    return read<Texts>(key);
}

void GameStore::set(const std::string& key, const StoreValue& value) {
    Json json = std::visit([](const auto& held) { return Json(held); }, value);
    // Keeps a single number within what `convert` accepts when it is read back.
    if (json.is_number()) json = std::clamp(json.get<Number>(), -kLargest, kLargest);
    // An equal value leaves the mark alone, so saving it again causes no write by itself.
    if (has(key) && values->json[key] == json) return;
    values->json[key] = std::move(json);
    unsaved = true;
}

void GameStore::flush() {
    if (!unsaved) return;
    // With `replace`, bytes that are not UTF-8 become replacement characters; the default handler
    // would throw.
    const std::string text =
        values->json.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
    // Written, it would be read back as damaged and set aside whole, so the last file stays.
    if (text.size() > kMostStoreBytes) {
        system.trace("store " + layout.name + " could not be saved: it would be longer than " +
                     std::to_string(kMostStoreBytes >> 20) + " MiB");
        return;
    }
    // Order matters: while the damaged text cannot be set aside, `damaged` stays true, the write
    // below is skipped and the store stays unsaved, so a later flush tries both again.
    damaged = damaged && !storage.setAside(layout.name);
    unsaved = damaged || !storage.write(layout.name, text);
    if (unsaved) system.trace("store " + layout.name + " could not be saved");
}

void GameStore::save(const std::string& key, const StoreValue& value) {
    set(key, value);
    flush();
}

GameStore& Stores::open(const StoreLayout& layout) {
    // Builds a store only for a new name; for a known one the layout passed here is ignored.
    // References stay valid, since a map does not move its items.
    GameStore& store = stores.try_emplace(layout.name, storage, system, layout).first->second;
    store.open();
    return store;
}

}  // namespace brivomar
