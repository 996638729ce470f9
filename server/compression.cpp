#include "server/compression.h"

#include <zlib.h>

#include <array>
#include <stdexcept>

namespace brivomar::server {
namespace {

/// One zlib stream over `input`, writing into `output`, which it ends at what it wrote.
class Stream {
public:
    Stream(std::string_view input, std::string& output) : output(output) {
        // zlib never writes through next_in.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        stream.avail_in = static_cast<uInt>(input.size());
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    z_stream* get() { return &stream; }

    /// Runs `step` once, with room for all of `output`.
    int run(int (*step)(z_streamp, int)) {
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = static_cast<uInt>(output.size());
        const int result = step(&stream, Z_FINISH);
        output.resize(stream.total_out);
        return result;
    }

    /// Runs `step` until it ends the stream, adding to `output` what each run writes, so that
    /// memory is touched only for what was written, never for room that stays empty.
    int runInPieces(int (*step)(z_streamp, int)) {
        constexpr std::size_t kPieceBytes = 64 * 1024;
        std::array<Bytef, kPieceBytes> piece{};
        int result = Z_OK;
        while (result == Z_OK) {
            stream.next_out = piece.data();
            stream.avail_out = static_cast<uInt>(piece.size());
            result = step(&stream, Z_FINISH);
            output.append(reinterpret_cast<const char*>(piece.data()),
                          piece.size() - stream.avail_out);
        }
        return result;
    }

    bool tookAll() const { return stream.avail_in == 0; }

private:
    z_stream stream{};
    std::string& output;
};

}  // namespace

std::string gzip(std::string_view bytes) {
    constexpr int kGzipWindowBits = MAX_WBITS + 16;
    std::string packed;
    Stream stream(bytes, packed);
    if (deflateInit2(stream.get(), Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits,
                     MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("cannot start compressing");
    }
    // Room for the most that it may come to, made at once so that it never moves as it grows: pages
    // that it leaves unwritten are, as a rule, never made resident. What packs to far less, as text
    // does, then moves to room of its own size, and lets the rest go.
    packed.reserve(deflateBound(stream.get(), bytes.size()));
    const int result = stream.runInPieces(deflate);
    deflateEnd(stream.get());
    if (result != Z_STREAM_END) throw std::runtime_error("cannot compress");
    if (packed.size() < packed.capacity() / 2) packed.shrink_to_fit();
    return packed;
}

Inflated decompress(std::string_view packed, std::size_t limit) {
    constexpr int kAnyHeaderWindowBits = MAX_WBITS + 32;
    Inflated inflated;
    Stream stream(packed, inflated.bytes);
    if (inflateInit2(stream.get(), kAnyHeaderWindowBits) != Z_OK) {
        throw std::runtime_error("cannot start decompressing");
    }
    // One byte more than the limit tells a body that is too large from one that fits exactly.
    inflated.bytes.resize(limit + 1);
    const int result = stream.run(inflate);
    inflateEnd(stream.get());
    if (inflated.bytes.size() > limit) {
        inflated.outcome = Inflated::Outcome::TooLarge;
    } else if (result == Z_STREAM_END && stream.tookAll()) {
        inflated.outcome = Inflated::Outcome::Whole;
    }
    if (inflated.outcome != Inflated::Outcome::Whole) inflated.bytes.clear();
    return inflated;
}

}  // namespace brivomar::server
