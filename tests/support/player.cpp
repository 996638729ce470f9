/*
 * Runs the app in a driver, on a scratch directory with patched assets and a canned network, and
 * turns named objects into touches and readings. The Rig owns all of these; the first call of
 * driver() builds the app from the options, which are closed to change from then on. Touches and
 * readings look their object up on the stage at the moment of the call, so they follow whatever
 * shows by then. What the app sends out gathers in the device's log, from which sounds are removed
 * as they are read and the rest is not.
 */
#include "tests/support/player.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>

#include "backends/desktop/file_storage.h"
#include "backends/desktop/files.h"
#include "backends/desktop/renderer.h"
#include "runtime/text.h"
#include "tools/driver/layout_faults.h"
#include "tools/driver/scratch_dir.h"
#include "tools/driver/spellings.h"

namespace brivomar {
namespace {

constexpr std::uint64_t kSeed = 1;
constexpr Millis kIntroTime = 1750ms;
/// A game loads on the next frame, and its menu comes up under the finger that chose it: the
/// player looks at it for a moment before a tap there counts.
constexpr Millis kLoadTime = TouchGuard::kWait;

// Looks in the patches first, by the full path asked for, and falls back on the shipped files. A
// patch counts from the next read of its path; it does not change what the app has already read.
class PatchedAssets : public FileAssets {
public:
    PatchedAssets() : FileAssets(findShareDir()) {}

    std::optional<std::string> read(const std::string& path) override {
        const auto patch = patches.find(path);
        return patch != patches.end() ? patch->second : FileAssets::read(path);
    }

    std::map<std::string, std::string> patches;
};

// Copies the events of one kind in the order they came and leaves the log as it was.
template <class Event>
std::vector<Event> eventsOf(const DeviceLog& device) {
    std::vector<Event> found;
    for (const DeviceEvent& event : device.events) {
        if (const auto* each = std::get_if<Event>(&event)) found.push_back(*each);
    }
    return found;
}

}  // namespace

// The order of the members matters. The options point at the storage, assets and network, so these
// come before them, and the driver stands last so that it is destroyed first, while all that it
// uses is still there.
struct Player::Rig {
    ScratchDir dataDir;
    FileStorage storage{dataDir.path()};
    PatchedAssets assets;
    CannedHttp network;
    DriverOptions options{.seed = kSeed, .storage = &storage, .assets = &assets, .http = &network};
    std::optional<Driver> driver;
};

Player::Player() : rig(std::make_unique<Rig>()) {}

Player::~Player() = default;

DriverOptions& Player::optionsBeforeStart() {
    // The driver is built from these options once, so a later change is refused loudly instead of
    // being lost.
    if (rig->driver) throw std::logic_error("too late: the app has started");
    return rig->options;
}

void Player::useSeed(std::uint64_t seed) {
    optionsBeforeStart().seed = seed;
}

void Player::useServer(const std::string& address) {
    optionsBeforeStart().server = address;
    // Without this the canned network would go on answering and no request would reach the
    // address.
    optionsBeforeStart().http = nullptr;
}

void Player::seedStore(const std::string& name, std::string_view jsonText) {
    // Writes the file directly, past the storage object, and replaces any earlier content.
    std::ofstream(dataDir() / (name + ".json")) << jsonText;
}

void Player::useBank(const std::string& fileName, std::string text) {
    rig->assets.patches["wordbanks/" + fileName] = std::move(text);
}

CannedHttp& Player::network() {
    return rig->network;
}

void Player::failFlushes(bool failing) {
    driver().failFlushes(failing);
}

nlohmann::json Player::stored(const std::string& name) const {
    // A missing file is parsed as the text "null" and gives a null value; a file that is not valid
    // JSON throws.
    return nlohmann::json::parse(rig->storage.read(name).value_or("null"));
}

const std::filesystem::path& Player::dataDir() const {
    return rig->dataDir.path();
}

Driver& Player::driver() {
    if (!rig->driver) rig->driver.emplace(rig->options);
    return *rig->driver;
}

void Player::start() {
    // Waits for what is left of the intro by the stage's own clock. At 500 ms that is 1250 ms;
    // after 1750 ms it is nothing, so openGame can call this every time.
    wait(std::max(0ms, kIntroTime - driver().stage().now()));
}

void Player::openGame(int number) {
    start();
    tap(numbered("g", number));
    wait(kLoadTime);
}

void Player::restart() {
    driver().restart();
    start();
}

StageObject Player::object(std::string_view name) {
    if (auto found = findObject(driver().stage(), name)) return std::move(*found);
    // The message lists everything that shows, since a wrong name and a wrong screen look alike
    // from the test.
    std::string message = "no object \"" + std::string(name) + "\" shows; launcher \"" +
                          launcher() + "\", screen \"" + screen() + "\", showing:";
    for (const StageObject& each : listObjects(driver().stage())) message += "\n  " + each.path;
    throw DriverError(message);
}

void Player::tap(std::string_view name) {
    tapAt(aimAt(name));
}

void Player::press(std::string_view name) {
    driver().stage().pointerDown(aimAt(name));
}

// Goes on frame by frame while the stage keeps the object shut at its centre. The object is looked
// up anew on each pass, and once more for the result, because it may move or be replaced
// meanwhile. When the time runs out the point is returned all the same, and the touch then meets
// whatever the stage makes of it.
Point Player::aimAt(std::string_view name) {
    const Stage& stage = driver().stage();
    for (Millis waited{0}; waited < TouchGuard::kWait; waited += frames(1)) {
        const Node& node = *object(name).node;
        if (!stage.keepsShut(node, node.boxOnStage().centre())) break;
        wait(frames(1));
    }
    return box(name).centre();
}

void Player::release(std::string_view name) {
    // Does not wait, unlike press: the finger is already down, and it lifts where the object's
    // centre is now.
    driver().stage().pointerUp(box(name).centre());
}

void Player::tapAt(Point point) {
    // No time passes between the two, so a tap never counts as a long press.
    driver().stage().pointerDown(point);
    driver().stage().pointerUp(point);
}

void Player::key(Key key) {
    driver().stage().keyDown(key);
}

void Player::type(std::string_view text) {
    driver().stage().type(text);
}

void Player::background() {
    driver().setActive(false);
}

void Player::foreground() {
    driver().setActive(true);
}

void Player::wait(Millis time) {
    driver().wait(time);
}

void Player::settle() {
    driver().settle();
}

bool Player::shows(std::string_view name) {
    return findObject(driver().stage(), name).has_value();
}

bool Player::pressable(std::string_view name) {
    const std::optional<StageObject> found = findObject(driver().stage(), name);
    // An object that does not show gives false here, where most other readings throw.
    return found && found->pressable();
}

std::string Player::text(std::string_view name) {
    const StageObject found = object(name);
    if (auto shown = found.node->shownText()) return std::move(*shown);
    throw DriverError(found.path + " shows no text");
}

std::int64_t Player::number(std::string_view name) {
    if (const auto value = parseWhole(text(name))) return *value;
    throw DriverError(std::string(name) + " reads \"" + text(name) + "\", which is no number");
}

int Player::state(std::string_view name) {
    return object(name).node->stateNumber();
}

double Player::alpha(std::string_view name) {
    return object(name).alpha;
}

Rect Player::box(std::string_view name) {
    return object(name).node->boxOnStage();
}

std::string Player::screen() {
    return driver().app().screenLabel();
}

std::string Player::launcher() {
    return driver().app().launcherLabel();
}

std::string Player::moduleName() {
    return driver().app().moduleName();
}

Player::Texts Player::layoutFaults() {
    // The namespace is needed: inside the class the bare name would find this method and not the
    // free function.
    return brivomar::layoutFaults(driver().stage());
}

void Player::shot(const std::filesystem::path& file, double scale) {
    driver().shot(file, scale);
}

// Draws the whole stage afresh on each call, one pixel to a unit, and cuts fractions off the
// point. A point on the right or lower edge would fall just outside the buffer, so it is moved to
// the last column or row.
Color Player::colorAt(Point point) {
    const auto width = static_cast<int>(kStage.width);
    const auto height = static_cast<int>(kStage.height);
    std::vector<std::uint32_t> pixels(width * height);
    driver().draw({pixels.data(), width, height, width});
    const auto x = std::clamp(static_cast<int>(point.x), 0, width - 1);
    const auto y = std::clamp(static_cast<int>(point.y), 0, height - 1);
    // The stage is opaque, and so its pixels are too.
    return Color::hex(pixels[y * width + x] & 0xFFFFFF);
}

Player::Texts Player::sounds() {
    Texts names;
    for (const SoundPlayed& sound : soundsWithVolumes()) names.push_back(sound.name);
    return names;
}

std::vector<SoundPlayed> Player::soundsWithVolumes() {
    std::vector<SoundPlayed> heard = eventsOf<SoundPlayed>(driver().device());
    // Removes the sounds after they are copied, so the next call hears just what is new. Other
    // events stay, as opened, shared and exited count from the start. As sounds() comes through
    // here too, a call of either empties the log for both.
    std::erase_if(driver().device().events, [](const DeviceEvent& event) {
        return std::holds_alternative<SoundPlayed>(event);
    });
    return heard;
}

Player::Texts Player::opened() {
    Texts addresses;
    for (const auto& each : eventsOf<AddressOpened>(driver().device())) {
        addresses.push_back(each.address);
    }
    return addresses;
}

std::vector<MessageShared> Player::shared() {
    return eventsOf<MessageShared>(driver().device());
}

bool Player::exited() {
    return !eventsOf<ExitAsked>(driver().device()).empty();
}

Player::Texts Player::traces() {
    return driver().device().traces;
}

bool Player::isRightSpelling(std::string_view word) {
    // A right spelling leads to itself and a wrong one to another word. A form that no bank has
    // gives no word, which equals no string, so the answer is false.
    return wordSpelledBy(upperCase(word)) == upperCase(word);
}

std::string Player::rightSpellingOf(std::string_view form) {
    if (auto word = wordSpelledBy(upperCase(form))) return std::move(*word);
    throw DriverError("no bank has \"" + std::string(form) + '"');
}

std::ostream& operator<<(std::ostream& out, const SoundPlayed& sound) {
    return out << sound.name << " at " << sound.volume;
}

std::ostream& operator<<(std::ostream& out, const MessageShared& shared) {
    return out << shared.title << ": " << shared.message;
}

std::ostream& operator<<(std::ostream& out, const Color& color) {
    // Room for "#", six hex digits and the closing null, eight characters in all; 0x009999 prints
    // as #009999.
    std::array<char, 10> hex{};
    std::snprintf(hex.data(), hex.size(), "#%02X%02X%02X", color.red, color.green, color.blue);
    return out << hex.data();
}

}  // namespace brivomar
