#pragma once

#include <optional>
#include <string>

namespace brivomar {

/// What a good speller knows: the word that `form` spells, rightly or wrongly, by the shipped
/// banks. Nothing when no bank has it. Both are in capitals.
std::optional<std::string> wordSpelledBy(const std::string& form);

}  // namespace brivomar
