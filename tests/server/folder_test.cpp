#include "server/folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "server/bench/scratch_folder.h"
#include "server/message.h"
#include "tests/server/http.h"

namespace brivomar::server {
namespace {

/// The files that this process holds open, as the system counts them.
std::ptrdiff_t openDescriptors() {
    const std::filesystem::directory_iterator each("/proc/self/fd");
    return std::distance(begin(each), end(each));
}

TEST(ServerOpenFile, RefusesWhatIsNoRegularFileAndKeepsNothingOpen) {
    const ScratchFolder scratch;
    const auto pipe = scratch.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::ptrdiff_t before = openDescriptors();
    for (const auto& path : {scratch.path(), pipe}) {
        EXPECT_THROW(OpenFile{path}, std::runtime_error) << path;
    }
    EXPECT_THROW(OpenFile{scratch.path() / "missing"}, Refusal);
    EXPECT_EQ(openDescriptors(), before);
}

TEST(ServerOpenFile, ReadsAFileAsItWasOpenedAndTellsWhetherItStillIs) {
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
    for (const auto& [name, change, read] : cases) {
        writeFile(file, first);
        const OpenFile opened(file);
        EXPECT_EQ(opened.opened().size, first.size()) << name;
        change();
        const std::optional<MappedBytes> bytes = opened.readToSize();
        ASSERT_EQ(bytes.has_value(), read.has_value()) << name;
        if (bytes) {
            EXPECT_TRUE(bytes->view() == *read) << name;
        }
        EXPECT_EQ(opened.isAsOpened(), name == "left as it is") << name;
    }
}

}  // namespace
}  // namespace brivomar::server
