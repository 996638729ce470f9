/*
 * Maps each right and wrong form in the shared word banks to its right word, reading the banks
 * once, at the first lookup, and keeping the map.
 */
#include "tools/driver/spellings.h"

#include <unordered_map>

#include "backends/desktop/files.h"
#include "tools/driver/device_log.h"
#include "words/word_bank.h"

namespace brivomar {
namespace {

using Spellings = std::unordered_map<std::string, std::string>;

Spellings readSpellings() {
    FileAssets assets(findShareDir());
    DeviceLog log;
    Spellings spellings;
    for (const auto& file : std::filesystem::directory_iterator(findShareDir() / "wordbanks")) {
        const auto bank = loadBank(assets, log, {file.path().filename(), 0, 0});
        for (const WordRow& row : bank.value_or(WordBank())) {
            // Assigned, while wrong forms are only emplaced, so a right form maps to itself even
            // if another row, read earlier or later, lists it as wrong.
            spellings[row.right] = row.right;
            for (const std::string& wrong : row.wrong) spellings.emplace(wrong, row.right);
        }
    }
    return spellings;
}

}  // namespace

std::optional<std::string> wordSpelledBy(const std::string& form) {
    static const Spellings kSpellings = readSpellings();
    const auto found = kSpellings.find(form);
    if (found == kSpellings.end()) return std::nullopt;
    return found->second;
}

}  // namespace brivomar
