/*
 * Feeds short sample lists to a mixer and checks the samples that come out of successive calls.
 */
#include "backends/desktop/window/voices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brivomar {
namespace {

using Samples = std::vector<float>;

Samples next(Voices& voices, std::size_t count) {
    // The 9 would show wherever the mix left a sample unwritten.
    Samples out(count, 9);
    voices.mix(out);
    return out;
}

TEST(Voices, SoundsLoopFromTheirStartAndAddUpUnderTheMasterVolume) {
    const auto samples = std::make_shared<const Samples>(Samples{0.5, 0.125, -0.25});
    Voices voices;
    voices.add({.samples = samples, .volume = 2, .loops = 2, .start = 1});
    EXPECT_EQ(next(voices, 3), (Samples{0.25, -0.5, 0.25}));

    voices.add({.samples = samples});
    voices.setMasterVolume(0.5);
    // The first voice has -0.5, 0.25, -0.5 left, its two loops being repeats after the first pass.
    // Adding 0.5, 0.125, -0.25 and halving gives this.
    EXPECT_EQ(next(voices, 4), (Samples{0, 0.1875, -0.375, 0}));
    EXPECT_TRUE(voices.empty());
}

TEST(Voices, OverlappingSoundsAreLimitedSoftly) {
    const auto samples = std::make_shared<const Samples>(Samples{0.15, 0.2, -0.2});
    Voices voices;
    for (int count = 0; count < 2; ++count) voices.add({.samples = samples, .volume = 3});
    const Samples out = next(voices, 3);
    EXPECT_LT(out[0], out[1]);
    EXPECT_LT(out[1], 1);
    EXPECT_EQ(out[2], -out[1]);
}

}  // namespace
}  // namespace brivomar
