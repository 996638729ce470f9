/*
 * Turns fields into a form-encoded body, and a reply's body back into variables. Encoding escapes
 * both halves of a pair before joining them, so a "&" or "=" inside a value is not taken for a
 * separator; decoding splits first and unescapes after for the same reason. `rows` then reads a
 * list out of the decoded map by numbered names, through `get`.
 */
#include "runtime/form.h"

#include <algorithm>

#include "runtime/text.h"

namespace brivomar {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

std::string escape(std::string_view text) {
    std::string result;
    for (const char character : text) {
        // Unsigned, so that bytes from 128 up index `kHexDigits` within its range: 0xC3 gives 12
        // and 3, hence "%C3".
        const auto byte = static_cast<unsigned char>(character);
        if (isLetterOrDigit(character) || character == '-' || character == '.' ||
            character == '_') {
            result += character;
        } else {
            result += {'%', kHexDigits[byte >> 4], kHexDigits[byte & 15]};
        }
    }
    return result;
}

/// The byte that the percent escape at the start of `text` stands for.
std::optional<char> escapedByte(std::string_view text) {
    if (text.size() < 3 || text[0] != '%') return std::nullopt;
    // Upper case first, as `kHexDigits` has no small letters: "%4a" gives 4 and 10, and 4 << 4 |
    // 10 is 74, "J".
    const std::string digits = upperCase(text.substr(1, 2));
    const auto high = kHexDigits.find(digits[0]);
    const auto low = kHexDigits.find(digits[1]);
    if (high == kHexDigits.npos || low == kHexDigits.npos) return std::nullopt;
    return static_cast<char>(high << 4 | low);
}

std::string unescape(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const std::optional<char> byte = escapedByte(text);
        // Without an escape just one byte is used up, so in "100%+a" the "%" stays and the "+"
        // still becomes a space.
        result += byte.value_or(text[0] == '+' ? ' ' : text[0]);
        text.remove_prefix(byte ? 3 : 1);
    }
    // Done on the whole, since one character may be spread over several escapes.
    return wellFormed(result);
}

/// Plain enough to tell variables from the error page of a proxy or a captive portal.
bool isName(std::string_view name) {
    return !name.empty() && name.find_first_of("<>\"{ ") == name.npos;
}

/// The count of a list reply; one with too many digits to hold counts as `most`.
int rowCount(std::string_view cant, int most) {
    if (cant.empty() || cant.find_first_not_of("0123456789") != cant.npos) return 0;
    return static_cast<int>(std::min<std::int64_t>(parseWhole(cant).value_or(most), most));
}

}  // namespace

std::string encodeForm(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += escape(name) + '=' + escape(value);
    }
    return body;
}

std::optional<Variables> Variables::decode(std::string_view body) {
    constexpr std::string_view kSpace = " \t\r\n";
    // For a blank body both searches give `npos`: `min` turns the first into the full size, and
    // adding 1 wraps the second to 0. Such a body decodes to no variables, not to a failure.
    body.remove_prefix(std::min(body.find_first_not_of(kSpace), body.size()));
    body = body.substr(0, body.find_last_not_of(kSpace) + 1);

    Variables variables;
    for (const std::string_view pair : split(body, '&')) {
        if (pair.empty()) continue;
        const auto equals = pair.find('=');
        if (equals == pair.npos || !isName(pair.substr(0, equals))) return std::nullopt;
        // A name that comes twice keeps its first value, as `emplace` does not overwrite.
        variables.values.emplace(unescape(pair.substr(0, equals)),
                                 unescape(pair.substr(equals + 1)));
    }
    return variables;
}

std::optional<std::string> Variables::get(const std::string& name) const {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

std::vector<std::vector<std::string>> Variables::rows(const std::vector<std::string_view>& columns,
                                                      int most) const {
    std::vector<std::vector<std::string>> result;
    const int count = rowCount(get("cant").value_or(""), most);
    for (int index = 0; index < count; ++index) {
        std::vector<std::string> row;
        bool present = false;
        for (const std::string_view column : columns) {
            const std::optional<std::string> value = get(numbered(column, index));
            // A variable that is there but empty still makes the row count as present.
            present = present || value.has_value();
            row.push_back(value.value_or(""));
        }
        if (!present) break;
        result.push_back(std::move(row));
    }
    return result;
}

}  // namespace brivomar
