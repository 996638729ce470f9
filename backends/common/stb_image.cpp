// stb_image, compiled with only the two formats that the app accepts.

#include <cstdlib>

namespace {

/// Enough for the largest accepted picture. A PNG's data can inflate far beyond the size that its
/// header states, and the decoder would follow it into gigabytes.
constexpr std::size_t kLargestBlock = std::size_t{72} << 20;

}  // namespace

// Blocks start zeroed, so that a truncated file cannot show what was in memory before.
#define STBI_MALLOC(size) ((size) <= kLargestBlock ? std::calloc(size, 1) : nullptr)
#define STBI_REALLOC(block, size) ((size) <= kLargestBlock ? std::realloc(block, size) : nullptr)
#define STBI_FREE(block) std::free(block)
#define STBI_ASSERT(condition) static_cast<void>(0)
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
