/*
 * Checks how files are opened and read, and how a folder reached through a link is searched, while
 * the disk changes underneath. An OpenFile reports on writers at opening, then readToSize gives
 * the bytes of that opened version or nothing, and isAsOpened tells afterwards whether the file
 * still matches. A Folder is built once and asked again after its link moves. Each test builds its
 * files in its own scratch folder.
 */
#include "server/folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <thread>

#include "server/bench/scratch_folder.h"
#include "server/message.h"
#include "tests/server/http.h"
#include "tests/server/leases.h"

namespace brivomar::server {
namespace {

/// The files that this process holds open, as the system counts them.
std::ptrdiff_t openDescriptors() {
    // The iterator's own descriptor is counted too, so the result is meaningful only when compared
    // with another call's.
    const std::filesystem::directory_iterator each("/proc/self/fd");
    return std::distance(begin(each), end(each));
}

TEST(ServerOpenFile, RefusesWhatIsNoRegularFileAndKeepsNothingOpen) {
    const ScratchFolder scratch;
    // Nothing ever writes to this pipe, so an open that waited for a writer would hang the test.
    const auto pipe = scratch.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::ptrdiff_t before = openDescriptors();
    for (const auto& path : {scratch.path(), pipe}) {
        EXPECT_THROW(OpenFile{path}, std::runtime_error) << path;
    }
    EXPECT_THROW(OpenFile{scratch.path() / "missing"}, Refusal);
    // No destructor runs for an object whose constructor threw, so a descriptor left open by one
    // of the three attempts would show here.
    EXPECT_EQ(openDescriptors(), before);
}

TEST(ServerOpenFile, ReadsNoFileThatAWriterHoldsOpenAndHoldsOffWritersWhileItReads) {
    const ScratchFolder scratch;
    const auto file = scratch.path() / "app.js";
    const std::string first(100'000, 'a');
    writeFile(file, first);
    {
        std::ofstream writer(file, std::ios::binary | std::ios::app);
        EXPECT_EQ(OpenFile(file).writers(), OpenFile::Writers::Writing);
    }
    // Declared outside the block because the future of std::async waits in its destructor:
    // destroyed before `opened`, it would wait for a writer that is itself waiting for that file
    // to close.
    std::future<void> writer;
    {
        const OpenFile opened(file);
        // Ends the test on failure, since the loop below waits for a lease to be broken and would
        // have none to see.
        ASSERT_EQ(opened.writers(), OpenFile::Writers::None);
        // One that comes meanwhile to cut it and write anew waits until the file is closed.
        writer = std::async(std::launch::async, [&] { writeFile(file, "more"); });
        while (!leaseIsBreaking(file)) std::this_thread::yield();
        const std::optional<MappedBytes> bytes = opened.readToSize();
        ASSERT_TRUE(bytes);
        EXPECT_TRUE(bytes->view() == first);
        EXPECT_TRUE(opened.isAsOpened());
    }
    writer.get();
    EXPECT_EQ(readFile(file), "more");
}

TEST(ServerOpenFile, WithoutALeaseReadsAFileAsItWasOpenedAndTellsWhetherItStillIs) {
    if (!mayGiveFilesAway()) GTEST_SKIP() << "only root can give a file to another owner";
    const ScratchFolder scratch;
    const auto file = scratch.path() / "app.js";
    const std::string first(100'000, 'a');
    const struct {
        std::string name;
        std::function<void()> change;
        std::optional<std::string> read;
    } cases[] = {
        {"left as it is", [] {}, first},
        // Read on to its end, it would be more than the version that was opened.
        {"added to", [&] { std::ofstream(file, std::ios::app) << "more"; }, first},
        {"cut short", [&] { std::filesystem::resize_file(file, 10); }, std::nullopt},
    };
    for (const auto& each : cases) {
        writeFile(file, first);
        // Linux grants a lease only to a file's owner or to a process with CAP_LEASE, hence the
        // change of owner.
        giveAway(file);
        withoutLeases([&] {
            const OpenFile opened(file);
            EXPECT_EQ(opened.writers(), OpenFile::Writers::Untold) << each.name;
            EXPECT_EQ(opened.stampWhenOpened().size, first.size()) << each.name;
            each.change();
            const std::optional<MappedBytes> bytes = opened.readToSize();
            // A failure returns from this lambda alone, so the remaining cases still run.
            ASSERT_EQ(bytes.has_value(), each.read.has_value()) << each.name;
            if (bytes) {
                EXPECT_TRUE(bytes->view() == *each.read) << each.name;
            }
            // The file added to has 100,004 bytes by now: its first 100,000 are read as opened,
            // yet it no longer counts as unchanged.
            EXPECT_EQ(opened.isAsOpened(), each.name == "left as it is") << each.name;
        });
    }
}

TEST(ServerFolder, FollowsASwitchOfItsLinkAndServesNothingOutsideIt) {
    const ScratchFolder scratch;
    writeFile(scratch.path() / "one/index.html", "one");
    writeFile(scratch.path() / "two/index.html", "two");
    writeFile(scratch.path() / "secret", "secret");
    std::filesystem::create_symlink(scratch.path() / "secret", scratch.path() / "two/link");
    std::filesystem::create_directory_symlink("one", scratch.path() / "web");
    const Folder folder(scratch.path() / "web");
    const auto found = folder.find("./index.html");
    ASSERT_TRUE(found);
    EXPECT_EQ(readFile(*found), "one");

    std::filesystem::create_directory_symlink("two", scratch.path() / "web.tmp");
    // Renaming over the old link replaces it in one step, so "web" is never missing.
    std::filesystem::rename(scratch.path() / "web.tmp", scratch.path() / "web");
    // The path found earlier lies in "one", which the link has left.
    EXPECT_FALSE(folder.holds(*found));
    ASSERT_TRUE(folder.find("./index.html"));
    EXPECT_EQ(readFile(*folder.find("./index.html")), "two");
    // A link leading out, a file beside the folder, and the folder served before the switch.
    for (const char* name : {"./link", "./../secret", "./../one/index.html"}) {
        EXPECT_FALSE(folder.find(name)) << name;
    }
    // Removes the link itself; "two" and its files stay.
    std::filesystem::remove(scratch.path() / "web");
    EXPECT_FALSE(folder.find("./index.html"));
}

}  // namespace
}  // namespace brivomar::server
