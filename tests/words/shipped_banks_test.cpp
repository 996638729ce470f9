// Holds the banks in data/wordbanks/ against real dictionaries, and against each other.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_set>

#include "runtime/text.h"
#include "tests/words/trace_log.h"
#include "tools/driver/scratch_dir.h"
#include "words/word_bank.h"

namespace brivomar {
namespace {

// Both limits are allowed: forms of 3 and of 14 letters pass.
constexpr std::size_t kShortestWrongForm = 3;
constexpr std::size_t kLongestWrongForm = 14;

// Reads the banks straight from the data folder. A file that cannot be opened gives nullopt, which
// the loader traces as missing.
class ShippedAssets : public Assets {
public:
    std::optional<std::string> read(const std::string& path) override {
        const std::ifstream file(BRIVOMAR_DATA_DIR "/" + path);
        if (!file) return std::nullopt;
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

// Loads a bank that must have no faults: any traced line fails the running test, and an empty bank
// comes back so that the caller can go on. A row with fewer than wrongForms wrong forms is such a
// fault.
WordBank shipped(const std::string& name, std::size_t wrongForms = 1) {
    ShippedAssets assets;
    TraceLog log;
    const auto bank = loadBank(assets, log, {.name = name, .wrongForms = wrongForms});
    EXPECT_THAT(log.lines, testing::IsEmpty());
    return bank.value_or(WordBank());
}

/// Each word of every file in the folder, with all the wrong forms that any bank gives it.
std::map<std::string, std::set<std::string>> everyWord() {
    std::map<std::string, std::set<std::string>> words;
    for (const auto& file : std::filesystem::directory_iterator(BRIVOMAR_DATA_DIR "/wordbanks")) {
        if (file.path().extension() != ".txt") continue;
        // Asks for no wrong forms, since the letter lists have none.
        for (const WordRow& row : shipped(file.path().filename(), 0)) {
            // A word found in several banks gets one entry, and a form that they share is kept
            // once.
            words[row.right].insert(row.wrong.begin(), row.wrong.end());
        }
    }
    // The tests loop over this map, and over an empty one they would pass without checking a
    // thing.
    EXPECT_FALSE(words.empty());
    return words;
}

/// The words of a system dictionary, in capitals.
std::unordered_set<std::string> dictionary(const std::string& name) {
    // A missing file leaves the set empty, so callers must check for that before they look words
    // up. Otherwise every wrong form would seem to be no word.
    std::ifstream file("/usr/share/dict/" + name);
    std::unordered_set<std::string> words;
    for (std::string word; std::getline(file, word);) words.insert(upperCase(word));
    return words;
}

std::string lowerCase(std::string text) {
    for (char& letter : text) {
        // std::tolower is undefined for negative values, which a plain char may hold, hence the
        // cast to unsigned first.
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return text;
}

/// Rows `first` to `last`, counted from 1.
WordBank rows(const WordBank& bank, std::ptrdiff_t first, std::ptrdiff_t last) {
    // Both ends are included: rows 1 to 193 run from begin() to begin() + 193, which is 193 rows.
    // A range past the end fails the test and yields no rows, rather than reading beyond the bank.
    if (last <= std::ssize(bank)) return {bank.begin() + first - 1, bank.begin() + last};
    ADD_FAILURE() << "the bank has no row " << last;
    return {};
}

// Puts the pieces one after another and keeps duplicates. The order matters, because the result is
// compared with a shipped bank row by row.
WordBank joined(const std::vector<WordBank>& pieces) {
    WordBank bank;
    for (const WordBank& piece : pieces) bank.insert(bank.end(), piece.begin(), piece.end());
    return bank;
}

TEST(ShippedBanks, EveryRightFormIsBothAmericanAndBritish) {
    const auto words = everyWord();
    for (const char* name : {"american-english", "british-english"}) {
        const auto known = dictionary(name);
        ASSERT_FALSE(known.empty()) << "the dictionary " << name << " is not installed";
        // A word has to be in both lists, so one that is spelled differently on either side of the
        // Atlantic fails in one of them.
        for (const auto& [right, wrong] : words) {
            EXPECT_TRUE(known.contains(right)) << right << " is not in " << name;
        }
    }
}

TEST(ShippedBanks, NoWrongFormIsAWordOrARegionalVariant) {
    const auto words = everyWord();
    for (const char* name :
         {"american-english-huge", "british-english-huge", "canadian-english-huge"}) {
        // The huge lists hold rarer words than the plain ones used for the right forms, which
        // makes this the stricter check for a form that must be no word.
        const auto known = dictionary(name);
        ASSERT_FALSE(known.empty()) << "the dictionary " << name << " is not installed";
        for (const auto& [right, wrong] : words) {
            for (const std::string& form : wrong) {
                EXPECT_FALSE(known.contains(form)) << form << " is in " << name;
            }
        }
    }
}

// The spell checkers of the US, Britain, Canada, Australia and South Africa also know the words
// that their affix rules build, so they catch forms that no word list holds, such as British
// "incidently". Forms go in lower case: one that only a proper noun spells alike is still wrong.
TEST(ShippedBanks, NoEnglishSpellCheckerAcceptsAWrongForm) {
    // A set, so a form is checked once however many words have it.
    std::set<std::string> forms;
    for (const auto& [right, wrong] : everyWord()) {
        for (const std::string& form : wrong) forms.insert(lowerCase(form));
    }
    const ScratchDir folder;
    std::ofstream(folder.path() / "forms") << joinLines({forms.begin(), forms.end()}) << '\n';
    for (const char* name : {"en_US", "en_GB", "en_CA", "en_AU", "en_ZA"}) {
        SCOPED_TRACE(name);
        const std::string dictionary = std::string("/usr/share/hunspell/") + name;
        // Hunspell needs both files: the .dic lists the words and the .aff holds the affix rules.
        ASSERT_TRUE(std::filesystem::exists(dictionary + ".dic") &&
                    std::filesystem::exists(dictionary + ".aff"))
            << "the Hunspell dictionary " << name << " is not installed";
        // Hunspell lists the words it rejects; an empty personal dictionary keeps the user's out.
        const std::string command = "cd " + folder.path().string() + " && hunspell -d " +
                                    dictionary + " -p /dev/null -l forms >rejected";
        ASSERT_EQ(std::system(command.c_str()), 0) << "hunspell could not check the forms";
        std::ifstream output(folder.path() / "rejected");
        std::set<std::string> rejected;
        for (std::string word; std::getline(output, word);) rejected.insert(word);
        // Looks for each form among the rejected ones, so a form missing from the output counts as
        // accepted.
        for (const std::string& form : forms) {
            EXPECT_TRUE(rejected.contains(form)) << form << " is accepted by " << name;
        }
    }
}

TEST(ShippedBanks, EveryWrongFormFitsATileAndBelongsToOneWord) {
    // Shared by all the words. A word's own forms are already free of repeats, so a second
    // insertion means that another right word has the same wrong form.
    std::set<std::string> seen;
    for (const auto& [right, wrong] : everyWord()) {
        for (const std::string& form : wrong) {
            EXPECT_GE(form.size(), kShortestWrongForm) << form;
            EXPECT_LE(form.size(), kLongestWrongForm) << form;
            EXPECT_TRUE(seen.insert(form).second) << form << " stands for two words";
        }
    }
}

TEST(ShippedBanks, EachBankHasItsSizeAndNoWordTwice) {
    // The wrongForms here is the least that each row needs: two in yesno.txt, none in the letter
    // lists, one elsewhere.
    struct Expected {
        std::string name;
        std::size_t rows;
        std::size_t wrongForms = 1;
    };
    const std::vector<Expected> banks = {
        {"yesno.txt", 320, 2},
        {"pairs.txt", 999},
        {"tickwords.txt", 869},
        {"fallingtiles.txt", 869},
        {"leveljudge.txt", 970},
        {"timebar.txt", 1319},
        {"lettermemory.txt", 1192},
        {"blankletters.txt", 1228},
        {"eightmode_tick.txt", 996},
        {"eightmode_pick.txt", 915},
        {"eightmode_letters4.txt", 15, 0},
        {"eightmode_letters5.txt", 87, 0},
        {"eightmode_letters6.txt", 154, 0},
        {"eightmode_letters7.txt", 224, 0},
        {"eightmode_letters8.txt", 203, 0},
    };
    for (const Expected& expected : banks) {
        SCOPED_TRACE(expected.name);
        const WordBank bank = shipped(expected.name, expected.wrongForms);
        // The size must match exactly, so adding or removing a row in a bank means changing its
        // number in the table above.
        EXPECT_EQ(bank.size(), expected.rows);
        // Made anew for each bank, because a word may appear in several banks but only once in
        // each.
        std::set<std::string> seen;
        for (const WordRow& row : bank) EXPECT_TRUE(seen.insert(row.right).second) << row.right;
    }
}

TEST(ShippedBanks, EachLetterListHoldsBareWordsOfItsLength) {
    for (const int length : {4, 5, 6, 7, 8}) {
        // Builds the file name from the length, as in eightmode_letters4.txt for 4.
        for (const WordRow& row : shipped(numbered("eightmode_letters", length) + ".txt", 0)) {
            EXPECT_EQ(std::ssize(row.right), length) << row.right;
            EXPECT_TRUE(row.wrong.empty()) << row.right;
        }
    }
}

// The banks are built from ranges of two, yesno.txt and pairs.txt, and must stay equal to them row
// for row. A change in either has to be carried into each bank that shares the row, and a row
// added in the middle shifts the ranges below.
TEST(ShippedBanks, TheGamesShareTheirRanges) {
    const WordBank core = shipped("yesno.txt");
    const WordBank pairs = shipped("pairs.txt");
    // Loading has made sure of at least one wrong form; this rules out a second.
    for (const WordRow& row : pairs) EXPECT_EQ(row.wrong.size(), 1U) << row.right;
    const WordBank head = rows(core, 1, 193);
    const WordBank tail = rows(core, 194, 320);
    // 193 + 676 gives the 869 rows of tickwords.txt. With the tail's 127 that makes the 996 of
    // eightmode_tick.txt, and with the last 323 pairs the 1319 of timebar.txt.
    const WordBank tick = joined({head, rows(pairs, 1, 676)});

    EXPECT_TRUE(shipped("tickwords.txt") == tick);
    EXPECT_TRUE(shipped("eightmode_tick.txt") == joined({tick, tail}));
    EXPECT_TRUE(shipped("timebar.txt") == joined({tick, tail, rows(pairs, 677, 999)}));
    EXPECT_TRUE(shipped("eightmode_pick.txt") == joined({head, rows(pairs, 1, 595), tail}));
    EXPECT_TRUE(shipped("lettermemory.txt") == joined({head, pairs}));
    // The first 193 + 999 = 1192 rows are shared; the other 36 of its 1228 are its own.
    EXPECT_TRUE(rows(shipped("blankletters.txt"), 1, 1192) == joined({head, pairs}));

    // Checks that a bank departs from the shared rows in one wrong form alone. It takes the shared
    // bank by value, so it can copy the bank's own form into that row and then compare the whole.
    // The row counts from 1.
    const auto expectOwnWrongForm = [](const std::string& name, std::size_t row, WordBank shared) {
        SCOPED_TRACE(name);
        const WordBank bank = shipped(name);
        EXPECT_NE(bank.at(row - 1).wrong, shared.at(row - 1).wrong);
        shared.at(row - 1).wrong = bank.at(row - 1).wrong;
        EXPECT_TRUE(bank == shared);
    };
    expectOwnWrongForm("fallingtiles.txt", 557, tick);
    // Row 617 lies past the head's 193, so it is row 424 of the pairs. The bank has 869 + 101 =
    // 970 rows.
    expectOwnWrongForm("leveljudge.txt", 617, joined({tick, rows(core, 194, 294)}));
}

}  // namespace
}  // namespace brivomar
