/*
 * Feeds small word banks from memory to loadBank and checks the rows it returns and the faults it
 * traces. The fixture holds a folder of files and a log; most tests write game.txt through load(),
 * which starts with an empty log, and let it pull in rows of other files. A fault anywhere must
 * yield no bank at all and one traced line that says where it lies.
 */
#include "words/word_bank.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "tests/words/trace_log.h"

namespace brivomar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BankFolder : public Assets {
public:
    // Needs the full path, with the wordbanks/ folder that put() adds; an unknown path counts as a
    // missing file.
    std::optional<std::string> read(const std::string& path) override {
        const auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return found->second;
    }
    void put(const std::string& name, const std::string& text) {
        // Replaces a file of the same name, so a test can load game.txt again and again.
        files["wordbanks/" + name] = text;
    }

private:
    std::map<std::string, std::string> files;
};

class WordBankTest : public testing::Test {
protected:
    // Two rows, the first with one wrong form and the second with two. Ranges count these rows,
    // not the heading or the blank line.
    WordBankTest() { folder.put("core.txt", "# Two rows\nweird wierd\n\nfriend freind frend\n"); }

    std::optional<WordBank> load(const std::string& text, std::size_t wrongForms = 1) {
        folder.put("game.txt", text);
        // Drops the lines of earlier loads, so a test sees the faults of its last one.
        log.lines.clear();
        return loadBank(folder, log, {.name = "game.txt", .wrongForms = wrongForms, .rows = 1});
    }

    BankFolder folder;
    TraceLog log;
};

TEST_F(WordBankTest, ReadsRowsInCapitalsWhateverTheSpacingCommentsAndLineEnds) {
    // Repeated rows are kept, and the last row needs no line end.
    EXPECT_EQ(
        load("# A heading\r\n\r\n  February\tFebuary  Febrary # two r's\r\n"
             "until untill#note\nuntil untill"),
        (WordBank{
            {"FEBRUARY", {"FEBUARY", "FEBRARY"}}, {"UNTIL", {"UNTILL"}}, {"UNTIL", {"UNTILL"}}}));
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST_F(WordBankTest, RangesCountRowsAfterTheOtherFilesOwnRanges) {
    // Its rows are weird, friend, truly and forty, as the two pulled in count first. Rows 2-3 are
    // therefore friend and truly.
    folder.put("middle.txt", "@core.txt 1-2\ntruly truely\nforty fourty\n");
    EXPECT_EQ(load("@middle.txt 2-3\nuntil untill\n@core.txt 1-1 # pulled in a second time\n"),
              (WordBank{{"FRIEND", {"FREIND", "FREND"}},
                        {"TRULY", {"TRUELY"}},
                        {"UNTIL", {"UNTILL"}},
                        {"WEIRD", {"WIERD"}}}));
}

TEST_F(WordBankTest, TheCallerSetsHowManyWrongFormsARowNeeds) {
    EXPECT_EQ(load("yolk\n", 0), (WordBank{{"YOLK", {}}}));
    EXPECT_EQ(load("friend freind frend\nweird wierd\n", 2), std::nullopt);
    // The first row has its two wrong forms, so only the second is at fault.
    EXPECT_THAT(log.lines, ElementsAre("word bank game.txt:2: too few forms"));
}

TEST_F(WordBankTest, OneBadLineFailsTheWholeBankAndIsTracedWithFileAndLine) {
    // Only row 1 is asked for below, yet the bad second row must still fail the bank.
    folder.put("broken.txt", "weird wierd\nfriend fr3nd\n");
    // Closes a circle through game.txt. The fault then names each file on the way: game.txt:4,
    // loop.txt:1, and the file that pulls itself in.
    folder.put("loop.txt", "@game.txt 1-1\n");
    const std::string badInclude = "expected @FILE FIRST-LAST";
    const std::string badRange = "core.txt has no such rows";
    // Each bad line with the message it must give. A range of the wrong shape and one with
    // impossible numbers differ in message, and a number too big for 64 bits belongs to the second
    // kind.
    const std::vector<std::pair<std::string, std::string>> faults = {
        {"weird", "too few forms"},
        {"weird wierd weerd wird", "too many forms"},
        {"weird, wierd", "a form is not all letters"},
        {"naive na\xC3\xAFve", "a form is not all letters"},
        {"weird WEIRD", "two forms are the same"},
        {"weird wierd wierd", "two forms are the same"},
        {"its itz", "the word is too short"},
        {"congratulations congradulations", "the word is too long"},
        {"noon nune", "the word has too few different letters"},
        {"@core.txt", badInclude},
        {"@core.txt 1", badInclude},
        {"@core.txt -1-2", badInclude},
        {"@core.txt 1-2 1-2", badInclude},
        {"@../core.txt 1-2", badInclude},
        {"@core.txt 0-1", badRange},
        {"@core.txt 2-1", badRange},
        {"@core.txt 1-3", badRange},
        {"@core.txt 1-2x", badRange},
        {"@core.txt 1-99999999999999999999", badRange},
        {"@absent.txt 1-2", "absent.txt:0: the file is missing"},
        {"@broken.txt 1-1", "broken.txt:2: a form is not all letters"},
        {"@game.txt 1-1", "game.txt pulls itself in"},
        {"@loop.txt 1-1", "loop.txt:1: game.txt pulls itself in"},
    };
    for (const auto& [line, fault] : faults) {
        SCOPED_TRACE(line);
        EXPECT_EQ(load("# A heading\n\nuntil untill\n" + line + "\nforty fourty\n"), std::nullopt);
        EXPECT_THAT(log.lines, ElementsAre("word bank game.txt:4: " + fault));
    }
}

TEST_F(WordBankTest, AMissingOrTooShortBankFails) {
    EXPECT_EQ(loadBank(folder, log, {.name = "absent.txt"}), std::nullopt);
    EXPECT_EQ(loadBank(folder, log, {.name = "core.txt", .rows = 3}), std::nullopt);
    EXPECT_NE(loadBank(folder, log, {.name = "core.txt", .rows = 2}), std::nullopt);
    EXPECT_THAT(log.lines, ElementsAre("word bank absent.txt:0: the file is missing",
                                       "word bank core.txt:0: too few rows"));
}

TEST_F(WordBankTest, WordsTooLongForTheCallerAreLeftOutBeforeTheRowsAreCounted) {
    folder.put("game.txt", "friend freind\nweird wierd\n");
    // "friend" has six letters and is left out without a trace; "weird" has five, stays, and meets
    // the one row asked for. At four letters none is left.
    EXPECT_EQ(loadBank(folder, log, {.name = "game.txt", .rows = 1, .longestWord = 5}),
              (WordBank{{"WEIRD", {"WIERD"}}}));
    EXPECT_EQ(loadBank(folder, log, {.name = "game.txt", .rows = 1, .longestWord = 4}),
              std::nullopt);
    EXPECT_THAT(log.lines, ElementsAre("word bank game.txt:0: too few rows"));
}

TEST_F(WordBankTest, FilesThatDoubleEachOtherAreStoppedBeforeMemoryRunsOut) {
    constexpr int kDoublings = 20;
    std::string range = "@core.txt 1-2\n";
    for (int step = 1; step <= kDoublings; ++step) {
        const std::string name = "double" + std::to_string(step) + ".txt";
        folder.put(name, range + range);
        // Each file pulls in the one before twice, so file 1 has 4 rows and file 20 has 2 << 20,
        // over two million. The range must name that exact count, or it would fail for having no
        // such rows.
        range = "@" + name + " 1-" + std::to_string(2 << step) + "\n";
    }
    EXPECT_EQ(load(range), std::nullopt);
    // Only the end is compared, since the line also names the files through which the limit was
    // reached.
    EXPECT_THAT(log.lines, ElementsAre(testing::EndsWith("too many rows")));
}

}  // namespace
}  // namespace brivomar
