/*
 * Keeps bytes in private anonymous mappings of whole pages and unmaps them on destruction. A null
 * start goes with sizes of zero, which moving, shrinking and releasing all preserve, so a
 * moved-from object can still be destroyed or assigned to.
 */
#include "server/mapped_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>
#include <stdexcept>
#include <utility>

namespace brivomar::server {
namespace {

// Rounds up: with pages of 4096 bytes, 5000 gives 8192, while 4096 and 0 stay as they are.
std::size_t wholePages(std::size_t bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

}  // namespace

MappedBytes::MappedBytes(std::size_t room) : mapped(wholePages(room)) {
    // mmap refuses a length of zero, so an empty room keeps its null start.
    if (mapped == 0) return;
    void* const at =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    start = static_cast<char*>(at);
}

MappedBytes::MappedBytes(MappedBytes&& other) noexcept
    : start(std::exchange(other.start, nullptr)),
      mapped(std::exchange(other.mapped, 0)),
      filled(std::exchange(other.filled, 0)) {}

MappedBytes& MappedBytes::operator=(MappedBytes&& other) noexcept {
    if (this != &other) {
        release();
        start = std::exchange(other.start, nullptr);
        mapped = std::exchange(other.mapped, 0);
        filled = std::exchange(other.filled, 0);
    }
    return *this;
}

MappedBytes::~MappedBytes() {
    release();
}

void MappedBytes::fill(std::size_t size) {
    if (size > mapped) throw std::length_error("more bytes than room");
    filled = size;
}

void MappedBytes::shrinkToFit() {
    const std::size_t kept = wholePages(filled);
    if (kept == mapped) return;
    // `kept` is a multiple of the page size, as munmap needs of the address: with three pages of
    // 4096 mapped and 5000 bytes filled, the third goes.
    munmap(start + kept, mapped - kept);
    mapped = kept;
    if (mapped == 0) start = nullptr;
}

void MappedBytes::release() {
    if (start != nullptr) munmap(start, mapped);
    start = nullptr;
    mapped = 0;
    filled = 0;
}

}  // namespace brivomar::server
