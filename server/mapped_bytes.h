#pragma once

#include <cstddef>
#include <string_view>

namespace brivomar::server {

/// Bytes in memory mapped for them alone, which goes back to the system as they end. Memory from
/// the heap would stay in the heap of whichever thread made it, and a file of the page that is
/// read and compressed anew for each version would pile up there, a copy in each thread's heap.
class MappedBytes {
public:
    MappedBytes() = default;
    /// Room for `room` bytes, of which none is filled, and none is resident until it is written.
    /// Throws `std::bad_alloc` if the system has no room.
    explicit MappedBytes(std::size_t room);
    MappedBytes(MappedBytes&& other) noexcept;
    MappedBytes& operator=(MappedBytes&& other) noexcept;
    MappedBytes(const MappedBytes&) = delete;
    MappedBytes& operator=(const MappedBytes&) = delete;
    ~MappedBytes();

    char* data() { return start; }
    std::string_view view() const { return {start, filled}; }
    std::size_t room() const { return mapped; }

    /// Counts the first `size` bytes of the room as filled; at most the room.
    void fill(std::size_t size);
    /// Gives the room beyond what is filled back to the system, but for the rest of its last page.
    void shrinkToFit();

private:
    void release();

    char* start = nullptr;
    std::size_t mapped = 0;
    std::size_t filled = 0;
};

}  // namespace brivomar::server
