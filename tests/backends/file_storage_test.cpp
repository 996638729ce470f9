/*
 * Puts a file-backed text store through absent, damaged and oversized files, failing writes, a
 * second instance and a writer killed midway. The fixture's tests start from a `folder` that does
 * not exist, and judge by what the storage answers and by what lies on the disk afterwards. Steps
 * that could block, or that change or end a process, run in a forked child, whose exit code and
 * files are what the parent sees. Some tests go through `GameStore` on top of the storage, and the
 * last goes through the whole game.
 */
#include "backends/desktop/file_storage.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "backends/desktop/files.h"
#include "runtime/store.h"
#include "tests/support/player.h"
#include "tools/driver/device_log.h"
#include "tools/driver/scratch_dir.h"

namespace brivomar {
namespace {

namespace fs = std::filesystem;

class FileStorageTest : public testing::Test {
protected:
    ScratchDir scratch;
    // Initialised from `scratch`, so it must be declared after it.
    const fs::path folder = scratch.path() / "not/yet/there";
};

TEST_F(FileStorageTest, TellsAnAbsentTextFromOneThatCannotBeRead) {
    FileStorage storage(folder);
    EXPECT_EQ(storage.read("names"), std::nullopt);
    // A directory under the file's name exists but holds no text, so the answer is an empty string
    // and not nothing.
    fs::create_directory(folder / "names.json");
    EXPECT_EQ(storage.read("names"), "");
}

TEST_F(FileStorageTest, AWriteThatRunsOutOfRoomLeavesTheOldFileAndNothingElse) {
    const auto writeTooMuch = [this] {
        FileStorage storage(folder);
        // The hard limit drops as well as the soft one, and may not be raised again without
        // privilege, so this runs in the child of EXPECT_EXIT. Of the texts below, 3 bytes fit
        // within 100 and 5000 do not.
        const rlimit fewBytes{100, 100};
        // By default this signal kills a process that writes past the limit; ignored, the write
        // fails with an error that the storage can answer.
        std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &fewBytes);
        const bool right =
            storage.write("names", "old") && !storage.write("names", std::string(5000, 'x'));
        ::_exit(right ? 0 : 1);
    };
    EXPECT_EXIT(writeTooMuch(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile(folder / "names.json"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

TEST_F(FileStorageTest, SettingAsideKeepsEveryEarlierCopy) {
    FileStorage storage(folder);
    for (const char* text : {"first", "second"}) {
        ASSERT_TRUE(storage.write("names", text));
        ASSERT_TRUE(storage.setAside("names"));
        EXPECT_EQ(storage.read("names"), std::nullopt);
    }
    EXPECT_EQ(readFile(folder / "names.json.damaged-1"), "first");
    EXPECT_EQ(readFile(folder / "names.json.damaged-2"), "second");
}

/// Fails, rather than hangs, when `act` blocks or reads without end: it runs in a child process
/// that an alarm ends.
void expectPromptly(const std::function<bool()>& act) {
    // When time runs out SIGALRM kills the child, which then has no exit code 0. What `act`
    // changes in memory is lost with the child; what it writes to disk stays for the caller to
    // check.
    constexpr unsigned kSeconds = 5;
    EXPECT_EXIT(
        {
            ::alarm(kSeconds);
            ::_exit(act() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

/// Takes no room on the disk.
void makeZeros(const fs::path& file, std::uintmax_t size) {
    std::ofstream(file).close();
    fs::resize_file(file, size);
}

TEST_F(FileStorageTest, WhatIsNoPlainFileOfAStoresSizeReadsAsDamagedAtOnceAndIsSetAsideWhole) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type aside;
    } cases[]{
        {"pipe", [](const fs::path& file) { ::mkfifo(file.c_str(), 0600); }, fs::file_type::fifo},
        {"device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         fs::file_type::symlink},
        {"long", [](const fs::path& file) { makeZeros(file, kMostStoreBytes + 1); },
         fs::file_type::regular},
    };
    fs::create_directories(folder);
    FileStorage storage(folder);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        each.make(folder / (each.name + std::string(".json")));
        expectPromptly([&] { return storage.read(each.name) == ""; });
        ASSERT_TRUE(storage.setAside(each.name));
        const fs::path aside = folder / (each.name + std::string(".json.damaged-1"));
        // The link itself must have moved: following it would report the type of /dev/zero.
        EXPECT_EQ(fs::symlink_status(aside).type(), each.aside);
        EXPECT_EQ(storage.read(each.name), std::nullopt);
        EXPECT_TRUE(storage.write(each.name, "{}"));
        EXPECT_EQ(storage.read(each.name), "{}");
    }
    // Exactly the limit still reads whole, where one byte more counted as damaged above.
    makeZeros(folder / "largest.json", kMostStoreBytes);
    EXPECT_EQ(storage.read("largest"), std::string(kMostStoreBytes, '\0'));
}

TEST_F(FileStorageTest, AStoreTooLongToBeReadBackIsNotWrittenAndItsLastFileStays) {
    FileStorage storage(folder);
    DeviceLog log;
    GameStore store(storage, log, {.name = "names"});
    store.open();
    store.save("filler", "");
    // Texts this long are compared by their lengths, which a failure can print.
    const std::size_t fits = kMostStoreBytes - fs::file_size(folder / "names.json");

    store.save("filler", std::string(fits, 'x'));
    EXPECT_THAT(log.traces, testing::IsEmpty());
    store.save("filler", std::string(fits + 1, 'x'));
    EXPECT_THAT(log.traces, testing::ElementsAre("store names could not be saved: it would be "
                                                 "longer than 16 MiB"));
    // The failed save keeps the longer text in memory, while the file stays at the last one that
    // fitted.
    EXPECT_EQ(store.text("filler").size(), fits + 1);
    EXPECT_EQ(fs::file_size(folder / "names.json"), kMostStoreBytes);

    DeviceLog later;
    GameStore reread(storage, later, {.name = "names"});
    reread.open();
    EXPECT_EQ(reread.text("filler").size(), fits);
    EXPECT_THAT(later.traces, testing::IsEmpty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

TEST_F(FileStorageTest, AWriteReplacesWhatWasLeftAtItsDraftAndNeverWritesThroughIt) {
    const fs::path draft = folder / "names.json.new";
    const fs::path elsewhere = scratch.path() / "elsewhere";
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[]{
        {"link", [&] { fs::create_symlink(elsewhere, draft); }},
        {"pipe", [&] { ::mkfifo(draft.c_str(), 0600); }},
    };
    std::ofstream(elsewhere) << "elsewhere";
    FileStorage storage(folder);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        each.make();
        expectPromptly([&] { return storage.write("names", each.name); });
        EXPECT_EQ(fs::symlink_status(folder / "names.json").type(), fs::file_type::regular);
        EXPECT_EQ(storage.read("names"), each.name);
        // The draft is gone after a write, which lets the next round make its own at the same
        // path.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
    }
    EXPECT_EQ(readFile(elsewhere), "elsewhere");
}

TEST_F(FileStorageTest, OnlyOneInstanceAtATimeGetsTheFolder) {
    std::optional<FileStorage> first(folder);
    EXPECT_THAT([this] { FileStorage second(folder); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("already running")));
    first.reset();
    EXPECT_NO_THROW(FileStorage{folder});
}

/// Counts up in a store without end, and reports each count once it is flushed.
[[noreturn]] void keepFlushing(const fs::path& folder, int reports) {
    FileStorage storage(folder);
    DeviceLog log;
    GameStore store(storage, log, {.name = "names"});
    store.open();
    // Counting goes on from the stored value, so the numbers grow from one killed writer to the
    // next. A failed save leaves a trace, which ends the loop.
    for (Number count = store.number("count") + 1; log.traces.empty(); ++count) {
        // Texts of very different lengths, so that a mix of two would not parse.
        store.set("filler", std::string(count % 2 == 0 ? 20000 : 10, 'x'));
        store.save("count", count);
        if (::write(reports, &count, sizeof count) != sizeof count) break;
    }
    ::_exit(1);
}

/// Kills a writer after one flush and `share` of the time that its second took. Answers the last
/// count that it reported.
Number killWriter(const fs::path& folder, double share) {
    using Clock = std::chrono::steady_clock;
    std::array<int, 2> ends{};
    if (::pipe(ends.data()) != 0) throw std::runtime_error("no pipe");
    const Descriptor reports(ends[0]);
    const pid_t writer = ::fork();
    if (writer < 0) throw std::runtime_error("no process");
    if (writer == 0) keepFlushing(folder, ends[1]);
    ::close(ends[1]);

    Number flushed = 0;
    // Reads 0 once the writer is dead and the parent's copy of the write end is closed, which ends
    // the draining loop after the kill.
    const auto hear = [&] { return ::read(reports.get(), &flushed, sizeof flushed) > 0; };
    EXPECT_TRUE(hear());
    const Clock::time_point before = Clock::now();
    EXPECT_TRUE(hear());
    // If the second flush took 2 ms, a share of 0.5 kills 3 ms after `before`, about 1 ms after
    // that flush was heard.
    const auto moment = before + (Clock::now() - before) * (1 + share);
    while (Clock::now() < moment) continue;
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    while (hear()) continue;
    return flushed;
}

TEST_F(FileStorageTest, AKilledWriterLeavesAWholeStoreWithItsLastFlush) {
    constexpr int kKills = 200;
    for (int kill = 0; kill < kKills; ++kill) {
        // The shares run from 0 to 1.99, which spreads the kills over about two flushes.
        const Number flushed = killWriter(folder, 2.0 * kill / kKills);
        const auto text = FileStorage(folder).read("names");
        const auto store = nlohmann::json::parse(text.value_or(""), nullptr, false);
        ASSERT_TRUE(store.is_object()) << "after kill " << kill;
        // Greater is right too: a writer can die after its flush and before its report.
        ASSERT_GE(store["count"], flushed) << "after kill " << kill;
    }
}

class AStoreThatIsNoFile : public Player {};

TEST_F(AStoreThatIsNoFile, IsSetAsideAndTheGameStartsAsOnAFirstRun) {
    const fs::path store = dataDir() / "corvinels.json";
    ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0);
    // The game opens in the child, so the parent can check no more than what it left on the disk.
    expectPromptly([this] {
        openGame(1);
        return screen() == "menu";
    });
    // Reading a pipe that is still there could hang this process too.
    ASSERT_EQ(fs::symlink_status(store).type(), fs::file_type::regular);
    EXPECT_EQ(stored("corvinels"),
              R"({"score": 0, "best": 0, "consent": 0, "progress2": [0], "g": 0,
                                      "nick": "GUEST", "players": 1})"_json);
    EXPECT_EQ(fs::symlink_status(dataDir() / "corvinels.json.damaged-1").type(),
              fs::file_type::fifo);
}

}  // namespace
}  // namespace brivomar
