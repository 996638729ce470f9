#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "backends/desktop/renderer.h"

namespace brivomar::bench {

using Duration = std::chrono::duration<double, std::milli>;

inline constexpr Duration kOneFrame{1000.0 / 60};
inline constexpr Duration kLongestFrame{2};
/// Each time is the shortest of this many tries, since other work on the machine only adds to it.
inline constexpr int kTries = 5;

inline constexpr int kGames = 8;

/// A phone's display.
struct Surface {
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1800;

    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight);
    const PixelBuffer buffer{pixels.data(), kWidth, kHeight, kWidth};
};

template <class Work>
Duration timeOf(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

/// Prints the figures, and remembers whether any was over its limit.
class Report {
public:
    void add(const std::string& what, double value, double limit, const char* unit) {
        met = met && value <= limit;
        std::printf("%s: %.2f %s (target: at most %.4g)%s\n", what.c_str(), value, unit, limit,
                    value <= limit ? "" : " MISSED");
        std::fflush(stdout);
    }
    void add(const std::string& what, Duration time, Duration limit) {
        add(what, time.count(), limit.count(), "ms");
    }
    bool allMet() const { return met; }

private:
    bool met = true;
};

/// Must come first, while the process holds nothing but the app.
void measureMemory(Surface& surface, Report& report);
void measureOpening(Surface& surface, Report& report);
void measureFramesAndTouches(Surface& surface, Report& report);

}  // namespace brivomar::bench
