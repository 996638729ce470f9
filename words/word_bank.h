#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/storage.h"
#include "platform/system.h"

namespace brivomar {

/// A word and the ways in which people misspell it, the commonest first. All in capitals.
struct WordRow {
    std::string right;
    std::vector<std::string> wrong;

    bool operator==(const WordRow&) const = default;
};

using WordBank = std::vector<WordRow>;

/// A file under `data/wordbanks/`, and what the rules that play it rely on.
struct BankFile {
    std::string name;
    /// The fewest wrong forms that a row may have.
    std::size_t wrongForms = 1;
    /// The fewest rows that a game can be played with.
    std::size_t rows = 10;
    /// Rows with a longer right form are left out, and do not count.
    std::size_t longestWord = std::string::npos;
};

/// Reads a bank whole. A missing or malformed file gives nothing, and a trace line that names the
/// file and the line.
///
/// A line holds the right form (4 to 14 letters, three of them different) and up to two wrong ones,
/// or "@FILE FIRST-LAST", which stands for those rows of another file. "#" starts a comment.
std::optional<WordBank> loadBank(Assets& assets, System& system, const BankFile& file);

}  // namespace brivomar
