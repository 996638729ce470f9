#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tools/driver/canned_http.h"
#include "tools/driver/driver.h"

namespace brivomar {

/// Plays the whole app as a player would, on a temporary data directory and with a fixed seed.
///
/// The app starts with the first call that needs it. A `name` is the tail of an object's path. Any
/// call but `shows` and `pressable` that names an object which does not show ends the test, with a
/// list of what does.
class Player : public testing::Test {
public:
    using Texts = std::vector<std::string>;

    Player();
    ~Player() override;

    // Before the app starts.

    void useSeed(std::uint64_t seed);
    void useServer(const std::string& address);
    /// Writes a store's file; also for a store that the running app has yet to open.
    void seedStore(const std::string& name, std::string_view jsonText);
    /// Stands in for a file of `data/wordbanks/`, such as "yesno.txt".
    void useBank(const std::string& fileName, std::string text);

    // The device.

    /// The network unless `useServer` was called: it lists the requests, and takes canned replies.
    CannedHttp& network();
    /// While on, every flush fails and the files stay as they are.
    void failFlushes(bool failing = true);
    /// A store's file; null when there is none.
    nlohmann::json stored(const std::string& name) const;
    const std::filesystem::path& dataDir() const;
    Driver& driver();

    // Playing.

    /// Sits through the intro, up to the launcher's menu.
    void start();
    /// Opens game 1 to 8 from the launcher's menu, after the intro if that is still to come.
    void openGame(int number);
    /// Ends the app, starts it again on the same files and sits through the intro.
    void restart();
    /// Like a person, who sees a control before tapping it, these first wait for one that has just
    /// come up or changed under a finger to open, for `TouchGuard::kWait` at most.
    void tap(std::string_view name);
    void press(std::string_view name);
    void release(std::string_view name);
    /// Touches at once, whatever lies there.
    void tapAt(Point point);
    void key(Key key);
    void type(std::string_view text);
    void background();
    void foreground();
    void wait(Millis time);
    /// Delivers the outcomes of all requests.
    void settle();

    // Looking.

    bool shows(std::string_view name);
    bool pressable(std::string_view name);
    std::string text(std::string_view name);
    /// The text, which must be a whole number.
    std::int64_t number(std::string_view name);
    int state(std::string_view name);
    double alpha(std::string_view name);
    Rect box(std::string_view name);
    /// The labels of the loaded module's screen and the launcher's, and the module's name.
    std::string screen();
    std::string launcher();
    std::string moduleName();
    Texts layoutFaults();
    void shot(const std::filesystem::path& file, double scale = 1);
    /// What the screen shows at a point of the stage, drawn at a pixel to a unit.
    Color colorAt(Point point);

    // What reached the device.

    /// The sounds since the last call of either.
    Texts sounds();
    std::vector<SoundPlayed> soundsWithVolumes();
    /// These count from the start of the test.
    Texts opened();
    std::vector<MessageShared> shared();
    bool exited();
    Texts traces();

    // What a good speller knows: the shipped banks, in capitals.

    static bool isRightSpelling(std::string_view word);
    /// The word that `form` spells, rightly or wrongly. Ends the test when no bank has it.
    static std::string rightSpellingOf(std::string_view form);

private:
    struct Rig;

    StageObject object(std::string_view name);
    /// Where a tap on the object lands, once it may take one.
    Point aimAt(std::string_view name);
    DriverOptions& optionsBeforeStart();

    std::unique_ptr<Rig> rig;
};

std::ostream& operator<<(std::ostream& out, const SoundPlayed& sound);
std::ostream& operator<<(std::ostream& out, const MessageShared& shared);
std::ostream& operator<<(std::ostream& out, const Color& color);

}  // namespace brivomar
