#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brivomar {

/// `text` with a to z turned into capitals.
std::string upperCase(std::string_view text);

bool isLetter(char character);
bool isLetterOrDigit(char character);

/// The value of a text that is a whole decimal number and nothing else.
std::optional<std::int64_t> parseWhole(std::string_view text);

/// The pieces between the separators, empty ones included. They point into `text`.
std::vector<std::string_view> split(std::string_view text, char separator);

/// Appends `item` unless the list holds it already.
void addOnce(std::vector<std::string>& list, const std::string& item);

/// The items, one a line.
std::string joinLines(const std::vector<std::string>& items);

/// `text` with every byte that is not part of well-formed UTF-8 turned into "?".
std::string wellFormed(std::string_view text);

/// The first `count` characters of a UTF-8 text.
std::string_view firstCharacters(std::string_view text, std::size_t count);

/// A UTF-8 text less its last character.
std::string_view withoutLastCharacter(std::string_view text);

/// A stem and a number run together: "btn3", "progress8".
std::string numbered(std::string_view stem, int number);

}  // namespace brivomar
