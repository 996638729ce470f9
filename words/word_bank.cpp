/*
 * Reads word banks from text files into rows of one right word and its wrong forms. `loadBank`
 * starts a reader, whose `read` goes through a file line by line and hands each to `addRow` or
 * `addRange`. `addRange` calls `read` again for the file it names, so banks load depth first and
 * share one map. The first fault stops everything and travels up as text.
 */
#include "words/word_bank.h"

#include <algorithm>
#include <map>
#include <set>

#include "runtime/text.h"

namespace brivomar {
namespace {

constexpr std::size_t kShortestWord = 4;
constexpr std::size_t kLongestWord = 14;
constexpr std::size_t kFewestDifferentLetters = 3;
constexpr std::size_t kMostForms = 3;
/// Far above any real bank; files that pull each other in many times must not exhaust memory.
constexpr std::size_t kMostRows = 20000;

using Words = std::vector<std::string_view>;

Words wordsOf(std::string_view line) {
    constexpr std::string_view kSpace = " \t\r";
    // Drops a comment; without a '#', `find` gives `npos` and the whole line stays.
    line = line.substr(0, line.find('#'));
    Words words;
    for (auto start = line.find_first_not_of(kSpace); start != line.npos;) {
        // At the last word `end` may be `npos`; `substr` then stops at the end of the line, and
        // the next search ends the loop.
        const auto end = line.find_first_of(kSpace, start);
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(kSpace, end);
    }
    return words;
}

// A slash does not pass, so the name cannot lead into a subfolder.
bool isFileName(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](char character) {
        return isLetterOrDigit(character) || character == '_' || character == '.';
    });
}

/// Reads one bank with the files it pulls in. Each step answers what is wrong, or "" for nothing.
class BankReader {
public:
    BankReader(Assets& assets, std::size_t wrongForms) : assets(assets), wrongForms(wrongForms) {}

    /// Reads a file into `banks`, unless it is there already.
    std::string read(const std::string& name) {
        if (banks.contains(name)) return "";
        // `banks` holds finished files and `begun` all that were started. A name in `begun` alone
        // is still being read further up: if A pulls in B and B pulls in A, the second visit to A
        // stops here.
        if (!begun.insert(name).second) return name + " pulls itself in";
        const std::optional<std::string> text = assets.read("wordbanks/" + name);
        if (!text) return name + ":0: the file is missing";

        WordBank bank;
        int number = 0;
        for (const std::string_view line : split(*text, '\n')) {
            ++number;
            const Words words = wordsOf(line);
            if (words.empty()) continue;
            std::string fault = words[0][0] == '@' ? addRange(bank, words) : addRow(bank, words);
            // Checked after every line, so one range can overshoot the limit by no more than one
            // full bank before it is refused.
            if (fault.empty() && bank.size() > kMostRows) fault = "too many rows";
            // Faults nest as they travel up, as in "a:3: b:7: too many forms".
            if (!fault.empty()) return numbered(name + ':', number).append(": ").append(fault);
        }
        // Stored only when complete, which the check for files that pull themselves in relies on.
        banks[name] = std::move(bank);
        return "";
    }

    std::map<std::string, WordBank> banks;

private:
    std::string addRow(WordBank& bank, const Words& words) const {
        if (words.size() > kMostForms) return "too many forms";
        if (words.size() < 1 + wrongForms) return "too few forms";
        std::vector<std::string> forms;
        for (const std::string_view word : words) {
            if (!std::all_of(word.begin(), word.end(), isLetter))
                return "a form is not all letters";
            std::string form = upperCase(word);
            // Compared in capitals, so "Word" and "WORD" count as the same form.
            if (std::count(forms.begin(), forms.end(), form) > 0) return "two forms are the same";
            forms.push_back(std::move(form));
        }
        // The limits below apply to the right word alone; wrong forms may be of any length.
        const std::string& right = forms.front();
        if (right.size() < kShortestWord) return "the word is too short";
        if (right.size() > kLongestWord) return "the word is too long";
        // "NOON" has only two different letters and is refused.
        if (std::set<char>(right.begin(), right.end()).size() < kFewestDifferentLetters) {
            return "the word has too few different letters";
        }
        bank.push_back({right, {forms.begin() + 1, forms.end()}});
        return "";
    }

    std::string addRange(WordBank& bank, const Words& words) {
        const std::string name(words[0].substr(1));
        const Words ends = words.size() == 2 ? split(words[1], '-') : Words();
        if (ends.size() != 2 || !isFileName(name)) return "expected @FILE FIRST-LAST";
        // Must come before the lookup below, which would otherwise create an empty bank under that
        // name.
        if (std::string fault = read(name); !fault.empty()) return fault;

        const WordBank& source = banks[name];
        const std::int64_t first = parseWhole(ends[0]).value_or(0);
        const std::int64_t last = parseWhole(ends[1]).value_or(0);
        // An end that is not a number becomes 0 and fails here, as `first` must be at least 1 and
        // `last` no less than `first`.
        if (first < 1 || last < first || last > static_cast<std::int64_t>(source.size())) {
            return name + " has no such rows";
        }
        // Rows count from 1 and both ends belong to the range: 3-7 copies five rows. They are rows
        // of the finished source, not lines of its file.
        bank.insert(bank.end(), source.begin() + first - 1, source.begin() + last);
        return "";
    }

    Assets& assets;
    std::size_t wrongForms;
    std::set<std::string> begun;
};

}  // namespace

std::optional<WordBank> loadBank(Assets& assets, System& system, const BankFile& file) {
    BankReader reader(assets, file.wrongForms);
    std::string fault = reader.read(file.name);
    WordBank& bank = reader.banks[file.name];
    // Long words go only after reading, so that they still count in the row numbers of ranges. The
    // minimum below then applies to what is left.
    std::erase_if(bank,
                  [&file](const WordRow& row) { return row.right.size() > file.longestWord; });
    if (fault.empty() && bank.size() < file.rows) fault = file.name + ":0: too few rows";
    // `bank` is a reference into the reader, so without the move the rows would be copied.
    if (fault.empty()) return std::move(bank);
    system.trace("word bank " + fault);
    return std::nullopt;
}

}  // namespace brivomar
