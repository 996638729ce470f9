#pragma once

#include <chrono>
#include <cstdint>

namespace brivomar {

using namespace std::chrono_literals;

using Millis = std::chrono::milliseconds;

inline constexpr int kFramesPerSecond = 60;

/// How long `count` logical frames last. Frame n falls at `frames(n)` after the app's start.
constexpr Millis frames(std::int64_t count) {
    return Millis(count * 1000 / kFramesPerSecond);
}

/// The time of the first logical frame that falls after `time`.
constexpr Millis frameAfter(Millis time) {
    return frames(((time.count() + 1) * kFramesPerSecond + 999) / 1000);
}

}  // namespace brivomar
