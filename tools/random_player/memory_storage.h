/*
 * Keeps each store's text in a map, so a write takes effect at once and is never refused, and
 * everything is gone with the object.
 */
#pragma once

#include <map>

#include "platform/storage.h"

namespace brivomar {

class MemoryStorage : public Storage {
public:
    using Contents = std::map<std::string, std::string>;

    std::optional<std::string> read(const std::string& name) override {
        const auto found = contents.find(name);
        if (found == contents.end()) return std::nullopt;
        return found->second;
    }
    bool write(const std::string& name, std::string_view text) override {
        contents[name] = text;
        return true;
    }
    // The text is dropped, so a later `read` finds nothing.
    bool setAside(const std::string& name) override { return contents.erase(name) > 0; }

    Contents contents;
};

}  // namespace brivomar
