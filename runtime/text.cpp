/*
 * Small helpers for ASCII and UTF-8 text. Letters and digits are judged byte by byte and only
 * within ASCII, while whole characters are found by telling continuation bytes from the bytes that
 * start a character. Functions that return views point into their argument, which must outlive the
 * result.
 */
#include "runtime/text.h"

#include <algorithm>
#include <charconv>

namespace brivomar {
namespace {

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// The bytes of the well-formed character that `text` starts with; 0 if it starts with none.
std::size_t characterLength(std::string_view text) {
    // Needs at least one byte, which the loop in `wellFormed` ensures.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only start overlong forms, and
    // leads above 0xF4 pass 0x10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return 0;
    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (text.size() < length) return 0;

    // Keeps the lead's payload bits. For C3 A9 the mask is 0x1F, leaving 3; then 3 << 6 | 0x29
    // gives 0xE9.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(text[i])) return 0;
        code = code << 6 | (text[i] & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

}  // namespace

std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& character : result) {
        if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
    }
    return result;
}

bool isLetter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

bool isLetterOrDigit(char character) {
    return isLetter(character) || (character >= '0' && character <= '9');
}

std::optional<std::int64_t> parseWhole(std::string_view text) {
    std::int64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not belong, so "12a" fails on the pointer; an
    // empty or too large number fails on the error code. "-5" passes, "+5" does not.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // What follows the last separator, so even an empty text gives one piece;
    // `TextField::breakLines` relies on that.
    pieces.push_back(text);
    return pieces;
}

void addOnce(std::vector<std::string>& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

std::string joinLines(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text.append(item).push_back('\n');
    if (!text.empty()) text.pop_back();
    return text;
}

std::string wellFormed(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const std::size_t length = characterLength(text);
        result += length > 0 ? text.substr(0, length) : "?";
        // A bad byte costs only itself and reading resumes right after it: C3 41 becomes "?A".
        text.remove_prefix(length > 0 ? length : 1);
    }
    return result;
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Counts the bytes that start characters and cuts before the one after the last wanted, so
        // no character is split.
        if (!isContinuation(text[i]) && count-- == 0) return text.substr(0, i);
    }
    return text;
}

std::string_view withoutLastCharacter(std::string_view text) {
    while (!text.empty() && isContinuation(text.back())) text.remove_suffix(1);
    if (!text.empty()) text.remove_suffix(1);
    return text;
}

std::string numbered(std::string_view stem, int number) {
    return std::string(stem) + std::to_string(number);
}

}  // namespace brivomar
