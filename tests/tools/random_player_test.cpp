/*
 * Checks the random player's two promises. A session's recorded commands, fed to the driver
 * program with the same seed, must give the same object lists and stores. The audit must throw a
 * fault when the records contradict each other or an earlier check.
 */
#include "tools/random_player/random_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "backends/desktop/files.h"
#include "runtime/text.h"
#include "tools/driver/protocol.h"
#include "tools/driver/scratch_dir.h"
#include "tools/random_player/fault.h"

namespace brivomar {
namespace {

using testing::HasSubstr;

TEST(RandomPlayer, ItsScriptLeadsTheDriverTheSameWayAndToTheSameStores) {
    constexpr std::uint64_t kSeed = 7;
    Texts script;
    // The kinds of command that the script has yet to use; the recorder strikes them out as they
    // come.
    Texts looks;
    std::set<std::string> unused{"reply", "fail", "flushes fail", "restart", "type", "background"};
    Session session(kSeed, [&](const std::string& command) {
        script.push_back(command);
        std::erase_if(unused, [&](const std::string& start) { return command.starts_with(start); });
    });
    RandomPlayer player(session, kSeed, RandomPlayer::Luck::Bad);
    // Plays at least 800 actions, then goes on until no kind is left unused.
    for (int action = 0; action < 800 || !unused.empty(); ++action) {
        ASSERT_LT(action, 20'000) << "never used: " << *unused.begin();
        player.act();
        if (action % 20 == 19) {
            // This look goes straight to the driver, past the session's recorder, so the script
            // needs it added by hand at the same point.
            script.emplace_back("objects");
            looks.push_back(answerCommand(session.driver(), "objects"));
        }
    }

    const ScratchDir folder;
    const auto data = folder.path() / "data";
    std::ofstream(folder.path() / "script") << joinLines(script) << '\n';
    const std::string command = "cd " + folder.path().string() + " && " BRIVOMAR_DRIVE +
                                " --data-dir data --seed 7 <script 2>traces | grep objects >looks";
    ASSERT_EQ(std::system(command.c_str()), 0);

    EXPECT_TRUE(readFile(folder.path() / "looks") == joinLines(looks) + '\n');
    for (const auto& [store, text] : session.stores()) {
        EXPECT_EQ(readFile(data / (store + ".json")), text);
    }
}

TEST(Audit, FindsRecordsThatDoNotAddUp) {
    // Adds up: 0 + 10 + 20 is the total of 30, and the score in the other store agrees. The first
    // case below raises its own sum to 40 and leaves that score at 30.
    const MemoryStorage::Contents sound{{"brivomarsss", R"({"score": 30})"},
                                        {"nodwyre", R"({"total": 30, "progress1": [0, 10, 20]})"}};
    const std::pair<const char*, const char*> cases[]{
        {R"({"total": 40, "progress1": [0, 10, 20, 10]})", "should be 40"},
        {R"({"total": 30, "progress1": [0, 10]})", "lost a game"},
        {R"({"total": 30, "progress1": [0, 20, 10]})", "lost a game"},
        {R"({"total": 30})", "lost a game"},
        {R"({"total": 3)", "cannot be read"}};
    for (const auto& [text, message] : cases) {
        // An audit compares with what it saw before, so each case starts afresh and sees the sound
        // records first.
        Audit audit;
        audit.check(sound, /*unsaved=*/false);
        MemoryStorage::Contents spoilt = sound;
        spoilt["nodwyre"] = text;
        EXPECT_THAT([&] { audit.check(spoilt, /*unsaved=*/false); },
                    testing::ThrowsMessage<Fault>(HasSubstr(message)));
    }
}

}  // namespace
}  // namespace brivomar
