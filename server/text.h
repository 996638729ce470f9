#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brivomar::server {

/// The value of `text` if it is decimal digits and nothing else, and fits 64 bits.
std::optional<std::int64_t> parseWholeNumber(std::string_view text);

/// Whether `text` is not empty and holds only ASCII letters, digits and characters of `others`.
bool isAlphanumeric(std::string_view text, std::string_view others = {});

/// `text` with everything but letters, digits and "-._~" written as %XX.
std::string percentEncode(std::string_view text);

}  // namespace brivomar::server
