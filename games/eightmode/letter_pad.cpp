/*
 * Adds to a keyboard the empty places that stay in view when the keys are hidden, and a light in
 * each key that flash switches on for a set time.
 */
#include "games/eightmode/letter_pad.h"

#include "ui/shapes.h"

namespace brivomar::eightmode {
namespace {

enum class Light { Off = 1, On };

constexpr KeyNames kKeyNames{.stem = "letter", .first = 1, .label = "tf_letter"};
constexpr Color kLightColor = kWhite.mixed(kWrong, 0.45);

}  // namespace

LetterPad::LetterPad(Node& parent, double top, const std::function<void(char)>& writeChar)
    : Node(parent, ""), mcLetters(add<Keyboard>("mcLetters", top, kKeyNames, writeChar)) {
    for (const char letter : kQwerty) {
        Button& key = mcLetters.key(letter);
        // The key's box counts from the keyboard, the patch's from the pad, hence the shift by
        // top.
        add<Patch>("", key.box().moved(0, top).inset(1, kLip), kSand.withAlpha(0.5),
                   style::kKey.radius);
        auto& bc = key.add<Node>("bc", key.face());
        bc.add<Patch>("", bc.area(), kLightColor, style::kKey.radius).onlyIn(Light::On);
        bc.setState(Light::Off);
        bc.sendToBack();
        lights.at(letter - 'A') = &bc;
    }
    mcLetters.bringToFront();
    setLive(false);
}

void LetterPad::flash(char letter, Millis length) {
    // The letter must be a capital: 'C' gives slot 2, and at throws outside the array.
    Node& bc = *lights.at(letter - 'A');
    bc.setState(Light::On);
    after(length, [&bc] { bc.setState(Light::Off); });
}

}  // namespace brivomar::eightmode
