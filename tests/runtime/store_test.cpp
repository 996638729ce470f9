/*
 * Checks how a game's store fills in its defaults, survives bad values and damaged files, and
 * holds on to what it could not write. Each test changes the text in FakeStorage or makes it
 * refuse to write or move, opens the store through the fixture, and compares the file, the values
 * read and the trace.
 */
#include "tests/runtime/fake_platform.h"

namespace brivomar {
namespace {

using testing::HasSubstr;

class StoreTest : public StageTest {
protected:
    GameStore& open() {
        return stage.stores.open(
            {"game",
             {{FirstRun::Absent, {{"best", 5}, {"scores", Numbers{1, 2}}}},
              {FirstRun::Empty, {{"nick", "PLAYER"}, {"names", Texts{"A"}}}}}});
    }
    std::string& file() { return storage.files["game"]; }

    const std::string firstRun = R"({"best":5,"names":["A"],"nick":"PLAYER","scores":[1,2]})"
                                 "\n";
};

TEST_F(StoreTest, EachGroupOfDefaultsIsWrittenWhenItsFirstKeyIsMissing) {
    open();
    EXPECT_EQ(file(), firstRun);

    // "best" is there, if zero, so the first group is not written and "scores" reads as its
    // default without entering the file. "nick" is there but empty, which counts as missing for
    // the second group, so that is written whole and "names" goes from "B" to "A". The unknown key
    // stays.
    file() = R"({"best":0,"nick":"","names":["B"],"later":{"kept":true}})";
    EXPECT_EQ(open().numbers("scores"), (Numbers{1, 2}));
    EXPECT_EQ(file(), R"({"best":0,"later":{"kept":true},"names":["A"],"nick":"PLAYER"})"
                      "\n");
}

TEST_F(StoreTest, AValueOfTheWrongKindReadsAsItsFirstRunValue) {
    for (const std::string value : {"true", "{}", "1.5", "1e300", "[1,\"A\"]", "[[]]"}) {
        SCOPED_TRACE(value);
        file() = "{";
        for (const std::string key : {"best", "scores", "nick", "names", "other"}) {
            file().append('"' + key + "\":").append(value).push_back(',');
        }
        file().back() = '}';
        const GameStore& store = open();
        EXPECT_EQ(store.number("best"), 5);
        EXPECT_EQ(store.numbers("scores"), (Numbers{1, 2}));
        EXPECT_EQ(store.text("nick"), "PLAYER");
        EXPECT_EQ(store.texts("names"), Texts{"A"});
        EXPECT_EQ(store.number("other"), 0);
    }
    // A value of the wrong kind is no damage: the file stays where it is.
    EXPECT_TRUE(storage.aside.empty());
}

TEST_F(StoreTest, WhateverIsSavedCanBeReadBack) {
    open().save("best", std::numeric_limits<Number>::max());
    open().save("nick", "a\"\n\xFF");
    // The largest number is cut to 2 to the power of 53, up to which a double holds each whole
    // number exactly.
    EXPECT_EQ(open().number("best"), Number{1} << 53);
    EXPECT_EQ(open().text("nick"), "a\"\n\uFFFD");
}

TEST_F(StoreTest, ADamagedFileIsSetAsideAndTheStoreStartsAfresh) {
    const Texts damaged = {"", R"({"best":12)", "[1]", "{\"nick\":\"\xFF\"}",
                           "{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + '}'};
    for (const std::string& text : damaged) {
        file() = text;
        open();
        EXPECT_EQ(file(), firstRun);
    }
    // EXPECT_EQ would print the 200,000 brackets of the last text on a failure.
    EXPECT_TRUE(storage.aside == damaged);
    EXPECT_EQ(system.traced.size(), damaged.size());
}

TEST_F(StoreTest, ADamagedFileThatCannotBeMovedIsNeverOverwritten) {
    file() = "damaged";
    storage.canSetAside = false;
    open().save("best", 9);
    EXPECT_EQ(file(), "damaged");

    storage.canSetAside = true;
    open();
    EXPECT_EQ(storage.aside, Texts{"damaged"});
    // The value saved while the file could not be moved was kept in memory, and is written once
    // the file is out of the way.
    EXPECT_THAT(file(), HasSubstr(R"("best":9)"));
}

TEST_F(StoreTest, AFailedFlushIsTracedAndItsValuesWaitForTheNext) {
    GameStore& store = open();
    storage.canWrite = false;
    store.save("best", 9);
    EXPECT_EQ(system.traced, Log{"store game could not be saved"});
    // Opening the store again must not read the older file over a value that still waits to be
    // written.
    EXPECT_EQ(open().number("best"), 9);

    storage.canWrite = true;
    store.flush();
    EXPECT_THAT(file(), HasSubstr(R"("best":9)"));
}

}  // namespace
}  // namespace brivomar
