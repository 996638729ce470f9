#include "runtime/random.h"

namespace brivomar {

int Random::below(int bound) {
    return static_cast<int>(next() % static_cast<std::uint64_t>(bound));
}

double Random::unit() {
    return static_cast<double>(next() >> 11) * 0x1p-53;
}

// The SplitMix64 generator: small, and good for any seed, also 0.
std::uint64_t Random::next() {
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

}  // namespace brivomar
