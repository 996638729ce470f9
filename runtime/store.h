#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/storage.h"
#include "platform/system.h"

namespace brivomar {

/// A stored number. Totals grow for as long as the app is played, so it is wide.
using Number = std::int64_t;
using Numbers = std::vector<Number>;
using Texts = std::vector<std::string>;
using StoreValue = std::variant<Number, std::string, Numbers, Texts>;

/// Defaults that a store receives when the first of their keys is missing. They are also what
/// these keys read as whenever they are absent or hold the wrong kind of value.
struct FirstRun {
    enum When {
        Absent,
        /// Absent, 0 or the empty text.
        Empty,
    };

    When when = Absent;
    std::vector<std::pair<std::string, StoreValue>> defaults;
};

struct StoreLayout {
    std::string name;
    std::vector<FirstRun> firstRuns;
};

/// A named set of keys and values, kept as one flat JSON object. No operation fails towards its
/// caller: trouble goes to the trace, and the values live on in memory.
class GameStore {
public:
    GameStore(Storage& storage, System& system, StoreLayout layout);
    ~GameStore();

    /// Reads what is stored, unless changes are still unsaved, and writes the defaults that are
    /// due.
    void open();

    bool has(const std::string& key) const;
    Number number(const std::string& key) const;
    std::string text(const std::string& key) const;
    Numbers numbers(const std::string& key) const;
    Texts texts(const std::string& key) const;

    /// Changes a value in memory; `flush` keeps it.
    void set(const std::string& key, const StoreValue& value);
    void flush();
    /// `set` and `flush`.
    void save(const std::string& key, const StoreValue& value);

private:
    struct Values;

    void load();
    bool isDue(const FirstRun& firstRun) const;
    template <class Kind>
    Kind read(const std::string& key) const;

    Storage& storage;
    System& system;
    StoreLayout layout;
    std::unique_ptr<Values> values;
    bool unsaved = false;
    /// The stored text could not be parsed, and still stands where a flush would write.
    bool damaged = false;
};

/// The app's stores. They outlive the modules that open them, so that values whose flush failed
/// are still there for the next one.
class Stores {
public:
    Stores(Storage& storage, System& system) : storage(storage), system(system) {}

    GameStore& open(const StoreLayout& layout);

private:
    Storage& storage;
    System& system;
    std::map<std::string, GameStore> stores;
};

}  // namespace brivomar
