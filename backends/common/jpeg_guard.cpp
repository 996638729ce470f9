#include "backends/common/jpeg_guard.h"

namespace brivomar {
namespace {

constexpr std::string_view kImageStart = "\xFF\xD8";
constexpr std::string_view kScanStart = "\xFF\xDA";
constexpr std::string_view kCodeTables = "\xFF\xC4";
constexpr std::size_t kMarkerBytes = 2;
constexpr std::size_t kLengthBytes = 2;

/// A real progressive JPEG has about ten scans. Each costs a pass over the whole picture, but
/// takes only a few bytes.
constexpr int kMostScans = 64;
constexpr int kMostTableSegments = 4 * kMostScans;
constexpr std::size_t kCodeLengths = 16;
constexpr std::size_t kMostCodes = 256;

/// Beyond its end a file reads as zeros, as it does for the decoder.
std::size_t byteAt(std::string_view file, std::size_t at) {
    return at < file.size() ? static_cast<unsigned char>(file[at]) : 0;
}

/// Where the segment ends whose marker stands at `at`.
std::size_t segmentEnd(std::string_view file, std::size_t at) {
    return at + kMarkerBytes + (byteAt(file, at + 2) << 8 | byteAt(file, at + 3));
}

/// The application segments 0 and 14 say how to read the colours, so they do not count.
bool isMetadata(std::size_t marker) {
    return marker > 0xE0 && marker != 0xEE;
}

std::string withoutMetadata(std::string_view file) {
    std::string kept(kImageStart);
    file.remove_prefix(kImageStart.size());
    while (file.starts_with('\xFF') && !file.starts_with(kScanStart)) {
        if (byteAt(file, 1) == 0xFF) {
            file.remove_prefix(1);  // Padding before a marker.
            continue;
        }
        const std::string_view segment = file.substr(0, segmentEnd(file, 0));
        if (!isMetadata(byteAt(file, 1))) kept += segment;
        file.remove_prefix(segment.size());
    }
    return kept.append(file);
}

/// Before version 2.28 the decoder writes past its arrays when a table has too many codes.
bool tablesFit(std::string_view file, std::size_t marker) {
    const std::size_t end = segmentEnd(file, marker);
    std::size_t at = marker + kMarkerBytes + kLengthBytes;
    while (at < end) {
        std::size_t codes = 0;
        for (std::size_t bits = 1; bits <= kCodeLengths; ++bits) codes += byteAt(file, at + bits);
        if (codes > kMostCodes) return false;
        at += 1 + kCodeLengths + codes;
    }
    return at == end;
}

}  // namespace

std::optional<std::string> guardedJpeg(std::string_view file) {
    if (!file.starts_with(kImageStart)) return std::nullopt;
    // With the metadata gone, whatever looks like a marker can be checked as one. That way it does
    // not matter where the decoder takes the segments of a broken file to start.
    std::string bare = withoutMetadata(file);
    int scans = 0;
    int tables = 0;
    for (std::size_t at = bare.find('\xFF'); at != bare.npos; at = bare.find('\xFF', at + 1)) {
        const std::string_view marker = std::string_view(bare).substr(at, kMarkerBytes);
        if (marker == kScanStart && ++scans > kMostScans) return std::nullopt;
        if (marker == kCodeTables && (++tables > kMostTableSegments || !tablesFit(bare, at)))
            return std::nullopt;
    }
    return bare;
}

}  // namespace brivomar
