#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace brivomar {

/// Each target defines this, to try one input. Its first inputs lie in `seeds/`.
void fuzz(std::string_view input);

inline void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace brivomar

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brivomar::fuzz({reinterpret_cast<const char*>(data), size});
    return 0;
}
