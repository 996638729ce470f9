#pragma once

#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "server/mapped_bytes.h"

namespace brivomar::server {

/// `bytes` in gzip's format, in memory of its own size that goes back to the system as it ends, as
/// does what compressing it took; nothing if `stop` is asked for first, which is looked at between
/// pieces of a megabyte. Throws if zlib fails.
std::optional<MappedBytes> gzipMapped(std::string_view bytes, const std::stop_token& stop = {});

/// The same, as a text.
inline std::string gzip(std::string_view bytes) {
    return std::string(gzipMapped(bytes)->view());
}

/// What a client's compressed body held.
struct Inflated {
    enum class Outcome {
        Whole,       ///< One stream, ending where the body ends.
        TooLarge,    ///< It held more than the limit.
        Unreadable,  ///< It was cut short, damaged, or followed by other bytes.
    };
    Outcome outcome = Outcome::Unreadable;
    std::string bytes;  ///< When whole.
};

/// The content of `packed`, one stream in gzip's or zlib's format, if it holds at most `limit`
/// bytes. A second stream after the first counts as other bytes: it would be dropped unread.
Inflated decompress(std::string_view packed, std::size_t limit);

}  // namespace brivomar::server
