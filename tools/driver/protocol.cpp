/*
 * Turns a line of text into a call on the driver, and the result into a line of JSON.
 * `answerCommand` hands the line to `carryOut`, which picks the command and returns the fields
 * special to it; the small parsers throw `DriverError` on words that do not fit, and that becomes
 * an answer with `ok` false. In either case the answer also tells where the app now is and which
 * device events were waiting in the log. `replyCommand` goes the other way and writes a line that
 * `bodyFrom` can read back.
 */
#include "tools/driver/protocol.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "runtime/text.h"
#include "tools/driver/layout_faults.h"

namespace brivomar {
namespace {

using Json = nlohmann::ordered_json;
using Words = std::vector<std::string_view>;

constexpr Millis kLongestWait = 24h;
constexpr std::int64_t kHighestFinger = 9;

Words wordsOf(std::string_view line) {
    Words words = split(line, ' ');
    // Spaces in a row leave empty words behind, which would count as arguments.
    std::erase(words, "");
    return words;
}

double numberFrom(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so `12px` is refused; `inf` and `nan` do parse, and are
    // caught by the last test.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        throw DriverError("\"" + std::string(word) + "\" is not a number");
    }
    return value;
}

/// The point of `down X Y [FINGER]` or `up X Y [FINGER]`.
Point pointFrom(const Words& words) {
    return {numberFrom(words[1]), numberFrom(words[2])};
}

/// Touches that are down at once are told apart by their fingers; without one, it is finger 0.
int fingerFrom(const Words& words) {
    if (words.size() < 4) return 0;
    const std::optional<std::int64_t> finger = parseWhole(words[3]);
    if (!finger || *finger < 0 || *finger > kHighestFinger) {
        throw DriverError("a finger is a whole number from 0 to 9");
    }
    return static_cast<int>(*finger);
}

Millis timeFrom(std::string_view word) {
    // What is no whole number becomes -1, so the one test below refuses it together with negative
    // times.
    const Millis time(parseWhole(word).value_or(-1));
    if (time < 0ms || time > kLongestWait) {
        throw DriverError("the time must be whole milliseconds, from 0 to a day");
    }
    return time;
}

Key keyFrom(std::string_view word) {
    if (word == "back") return Key::Back;
    if (word == "menu") return Key::Menu;
    if (word == "search") return Key::Search;
    if (word == "backspace") return Key::Backspace;
    throw DriverError("unknown key \"" + std::string(word) + "\"");
}

RequestId requestFrom(std::string_view word) {
    // A word that does not parse becomes 0, which is refused as no request has that number. The
    // upper bound keeps the cast below from changing the value.
    const std::int64_t id = parseWhole(word).value_or(0);
    if (id < 1 || id > std::numeric_limits<RequestId>::max()) {
        throw DriverError("requests are numbered from 1");
    }
    return static_cast<RequestId>(id);
}

std::string bodyFrom(std::string_view word) {
    std::string body;
    for (std::size_t at = 0; at < word.size(); ++at) {
        auto byte = static_cast<unsigned char>(word[at]);
        if (byte == '\\') {
            // For `a\20b` the digits are `20`, which give a space, so the body is `a b`. Near the
            // end of the word `substr` gives fewer than two characters, and the count below
            // refuses them.
            const std::string_view digits = word.substr(at + 1, 2);
            const char* const end =
                std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16).ptr;
            if (end - digits.data() != 2) throw DriverError("a \\ takes two hexadecimal digits");
            at += 2;
        }
        body += static_cast<char>(byte);
    }
    return body;
}

/// Whole numbers are written without a fraction.
Json plain(double value) {
    // 12.0 is written as 12; 12.5 rounds to 13, which differs, and stays 12.5.
    const std::int64_t whole = std::llround(value);
    return static_cast<double>(whole) == value ? Json(whole) : Json(value);
}

Json describe(const SoundPlayed& sound) {
    return {{"sound", sound.name}, {"volume", plain(sound.volume)}};
}

Json describe(const AddressOpened& opened) {
    // Both pairs of braces are needed: with one, the JSON library would make an array of two
    // strings.
    return {{"open", opened.address}};
}

Json describe(const MessageShared& shared) {
    return {{"share", {{"title", shared.title}, {"message", shared.message}}}};
}

Json describe(ExitAsked /*event*/) {
    return {{"exit", true}};
}

Json describe(const StageObject& object) {
    const Rect box = object.node->boxOnStage();
    Json result{{"path", object.path},
                {"box", {plain(box.x), plain(box.y), plain(box.width), plain(box.height)}},
                {"alpha", plain(object.alpha)},
                {"pressable", object.pressable()}};
    if (const auto text = object.node->shownText()) result["text"] = *text;
    if (object.node->stateNumber() > 0) result["state"] = object.node->stateNumber();
    return result;
}

/// Answers the fields that the command adds to its answer.
Json carryOut(Driver& driver, std::string_view line) {
    Stage& stage = driver.stage();
    const Words words = wordsOf(line);
    const auto is = [&words](std::string_view command, std::size_t arguments) {
        // The size is compared first, so an empty line never reaches `words[0]`.
        return words.size() == 1 + arguments && words[0] == command;
    };
    Json added = Json::object();
    if (is("wait", 1)) {
        driver.wait(timeFrom(words[1]));
    } else if (is("press", 1)) {
        driver.press(words[1]);
    } else if (is("release", 1)) {
        driver.release(words[1]);
    } else if (is("tap", 1)) {
        driver.tap(words[1]);
    } else if (is("down", 2) || is("down", 3)) {
        stage.pointerDown(pointFrom(words), fingerFrom(words));
    } else if (is("up", 2) || is("up", 3)) {
        stage.pointerUp(pointFrom(words), fingerFrom(words));
    } else if (is("key", 1)) {
        stage.keyDown(keyFrom(words[1]));
    } else if (constexpr std::string_view kType = "type "; line.starts_with(kType)) {
        // Taken from the line and not from the words, so that spaces in the text are kept.
        stage.type(line.substr(kType.size()));
    } else if (is("background", 0) || is("foreground", 0)) {
        driver.setActive(is("foreground", 0));
    } else if (is("settle", 0)) {
        driver.settle();
    } else if (is("reply", 1) || is("reply", 2)) {
        // Without a body the request gets an empty one; `fail` is what passes none at all.
        driver.reply(requestFrom(words[1]), is("reply", 2) ? bodyFrom(words[2]) : "");
    } else if (is("fail", 1)) {
        driver.reply(requestFrom(words[1]), std::nullopt);
    } else if (is("flushes", 1) && (words[1] == "fail" || words[1] == "work")) {
        driver.failFlushes(words[1] == "fail");
    } else if (is("restart", 0)) {
        // `stage` refers to the old app's stage and must not be used after this call.
        driver.restart();
    } else if (is("objects", 0)) {
        Json& objects = added["objects"] = Json::array();
        for (const StageObject& object : listObjects(stage)) objects.push_back(describe(object));
    } else if (is("layout", 0)) {
        added["faults"] = layoutFaults(stage);
    } else if (is("shot", 1) || is("shot", 2)) {
        driver.shot(words[1], is("shot", 2) ? numberFrom(words[2]) : 1);
    } else {
        throw DriverError("unknown command, or wrong number of arguments: " + std::string(line));
    }
    return added;
}

}  // namespace

std::string replyCommand(RequestId id, std::string_view body) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string line = "reply " + std::to_string(id) + ' ';
    for (const unsigned char byte : body) {
        // The space would split the word and the backslash be read as an escape, so these and
        // whatever is not printable ASCII become two digits: a space, 32, gives 2 and 0, hence
        // `\20`. An empty body leaves just the number and a space, which reads back as a reply
        // with an empty body.
        if (byte > ' ' && byte <= '~' && byte != '\\') {
            line += static_cast<char>(byte);
        } else {
            line += {'\\', kDigits[byte / 16], kDigits[byte % 16]};
        }
    }
    return line;
}

std::string answerCommand(Driver& driver, std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    Json answer{{"ok", true}};
    Json added = Json::object();
    try {
        added = carryOut(driver, line);
    } catch (const DriverError& error) {
        answer = {{"ok", false}, {"error", error.what()}};
    }
    answer["launcher"] = driver.app().launcherLabel();
    answer["module"] = driver.app().moduleName();
    answer["screen"] = driver.app().screenLabel();
    Json& events = answer["events"] = Json::array();
    // Taking the events out empties the log, so each is told in one answer only.
    for (const DeviceEvent& event : std::exchange(driver.device().events, {})) {
        events.push_back(std::visit([](const auto& each) { return describe(each); }, event));
    }
    answer.update(added);
    // Bytes that are not valid UTF-8 are replaced, where the library's default would throw. The
    // indent of -1 keeps the answer on one line.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace brivomar
