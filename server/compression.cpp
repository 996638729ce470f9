#include "server/compression.h"

#include <sys/mman.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace brivomar::server {
namespace {

/// Before each piece of memory that zlib works in, the size of its mapping, which unmapping takes.
constexpr std::size_t kSizeRoom = alignof(std::max_align_t);

voidpf mapForZlib(voidpf /*opaque*/, uInt items, uInt size) {
    const std::size_t bytes = kSizeRoom + std::size_t{items} * size;
    void* const at =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return Z_NULL;
    std::memcpy(at, &bytes, sizeof bytes);
    return static_cast<char*>(at) + kSizeRoom;
}

void unmapForZlib(voidpf /*opaque*/, voidpf address) {
    char* const at = static_cast<char*>(address) - kSizeRoom;
    std::size_t bytes = 0;
    std::memcpy(&bytes, at, sizeof bytes);
    munmap(at, bytes);
}

/// One zlib stream over `input`.
class Stream {
public:
    explicit Stream(std::string_view input) {
        // zlib never writes through next_in.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        stream.avail_in = static_cast<uInt>(input.size());
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    z_stream* get() { return &stream; }

    /// Has zlib take the memory that it works in from the system, and give it back as it ends:
    /// compressing a large file takes some hundreds of KiB, which the heap of each thread that
    /// compressed would otherwise keep.
    void workInMappedMemory() {
        stream.zalloc = mapForZlib;
        stream.zfree = unmapForZlib;
    }

    /// Runs `step` once, with the `room` bytes at `output` to write into.
    int run(int (*step)(z_streamp, int), char* output, std::size_t room) {
        stream.next_out = reinterpret_cast<Bytef*>(output);
        stream.avail_out = static_cast<uInt>(room);
        return step(&stream, Z_FINISH);
    }

    /// Deflates `input` a piece at a time into the `room` bytes at `output`, unless `stop` is asked
    /// for between two pieces: Z_STREAM_END once it is all written.
    int deflatePieces(std::string_view input, char* output, std::size_t room,
                      const std::stop_token& stop) {
        constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
        stream.next_out = reinterpret_cast<Bytef*>(output);
        stream.avail_out = static_cast<uInt>(room);
        int result = Z_OK;
        for (std::size_t at = 0; result == Z_OK && !stop.stop_requested();) {
            const std::size_t piece = std::min(kPieceBytes, input.size() - at);
            // zlib never writes through next_in.
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data() + at));
            stream.avail_in = static_cast<uInt>(piece);
            at += piece;
            result = deflate(&stream, at == input.size() ? Z_FINISH : Z_NO_FLUSH);
        }
        return result;
    }

    std::size_t written() const { return stream.total_out; }
    bool tookAll() const { return stream.avail_in == 0; }

private:
    z_stream stream{};
};

}  // namespace

std::optional<MappedBytes> gzipMapped(std::string_view bytes, const std::stop_token& stop) {
    constexpr int kGzipWindowBits = MAX_WBITS + 16;
    Stream stream({});
    stream.workInMappedMemory();
    if (deflateInit2(stream.get(), Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits,
                     MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("cannot start compressing");
    }
    // Room for the most that it may come to, of which only what is written is ever resident. What
    // packs to less, as text does, gives the rest of the room back.
    MappedBytes packed(deflateBound(stream.get(), bytes.size()));
    const int result = stream.deflatePieces(bytes, packed.data(), packed.room(), stop);
    deflateEnd(stream.get());
    if (result == Z_OK && stop.stop_requested()) return std::nullopt;
    if (result != Z_STREAM_END) throw std::runtime_error("cannot compress");
    packed.fill(stream.written());
    packed.shrinkToFit();
    return packed;
}

Inflated decompress(std::string_view packed, std::size_t limit) {
    constexpr int kAnyHeaderWindowBits = MAX_WBITS + 32;
    Inflated inflated;
    Stream stream(packed);
    if (inflateInit2(stream.get(), kAnyHeaderWindowBits) != Z_OK) {
        throw std::runtime_error("cannot start decompressing");
    }
    // One byte more than the limit tells a body that is too large from one that fits exactly.
    inflated.bytes.resize(limit + 1);
    const int result = stream.run(inflate, inflated.bytes.data(), inflated.bytes.size());
    inflateEnd(stream.get());
    inflated.bytes.resize(stream.written());
    if (inflated.bytes.size() > limit) {
        inflated.outcome = Inflated::Outcome::TooLarge;
    } else if (result == Z_STREAM_END && stream.tookAll()) {
        inflated.outcome = Inflated::Outcome::Whole;
    }
    if (inflated.outcome != Inflated::Outcome::Whole) inflated.bytes.clear();
    return inflated;
}

}  // namespace brivomar::server
