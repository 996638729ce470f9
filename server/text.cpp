/*
 * Parses, checks and encodes short strings, keeping no state; letters and digits are plain ASCII
 * ranges, so the locale changes nothing.
 */
#include "server/text.h"

#include <algorithm>
#include <charconv>

namespace brivomar::server {
namespace {

bool isLetterOrDigit(char c, std::string_view others) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           others.find(c) != std::string_view::npos;
}

}  // namespace

std::optional<std::int64_t> parseWholeNumber(std::string_view text) {
    // `from_chars` would take a minus sign, so "-5" is refused here; a plus sign or a leading
    // space it refuses itself.
    if (text.starts_with('-')) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Empty text and overflow set `error`, while "12a" yields 12 but stops short of `end`.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

bool isAlphanumeric(std::string_view text, std::string_view others) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [others](char c) { return isLetterOrDigit(c, others); });
}

std::string percentEncode(std::string_view text) {
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        if (isLetterOrDigit(c, "-._~")) {
            encoded += c;
        } else {
            // Unsigned, since a negative `char` would index outside the digits: byte 233 gives 14
            // and 9, hence %E9.
            const auto byte = static_cast<unsigned char>(c);
            encoded += {'%', kHexDigits[byte / 16], kHexDigits[byte % 16]};
        }
    }
    return encoded;
}

}  // namespace brivomar::server
