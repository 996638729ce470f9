/*
 * Checks, by the samples and playbacks that FakeAudio records, that the mixer neither clips nor
 * clicks and passes on nothing that cannot be heard.
 */
#include <cmath>

#include "tests/runtime/fake_platform.h"

namespace brivomar {
namespace {

using SoundTest = StageTest;

/// Notes in unison add up to the loudest that a table can ask for.
constexpr Note kUnison[] = {{440, 0ms, 200ms}, {440, 0ms, 200ms}, {440, 0ms, 200ms}};
constexpr Sound kLoud{"loud", kUnison};

TEST_F(SoundTest, TheLoudestSoundAtTheHighestVolumeNeitherClipsNorClicks) {
    stage.mixer.play(kLoud, 100, 0, 0ms);
    const Playback& playback = audio.played.at(0);
    EXPECT_EQ(playback.volume, kMaxVolume);
    float peak = 0;
    for (const float sample : *playback.samples) peak = std::max(peak, std::abs(sample));
    // A product of 1 or more would clip; the lower bound keeps a mixer that is merely far too
    // quiet from passing.
    EXPECT_THAT(peak * kMaxVolume, testing::AllOf(testing::Gt(0.25), testing::Lt(1)));
    EXPECT_NEAR(playback.samples->front(), 0, 0.001);
    EXPECT_NEAR(playback.samples->back(), 0, 0.001);
}

TEST_F(SoundTest, WhatCannotBeHeardNeverReachesTheDevice) {
    // The start lies 200 ms in, which is the whole length of the sound, so nothing is left to
    // play.
    stage.mixer.play(kLoud, 1, 0, 200ms);
    stage.mixer.setGlobalVolume(0);
    stage.mixer.play(kLoud, 1, 0, 0ms);
    EXPECT_EQ(audio.master, 0);
    EXPECT_TRUE(audio.played.empty());

    stage.mixer.setGlobalVolume(1);
    stage.mixer.play(kLoud, 1, 2, 100ms);
    EXPECT_EQ(audio.played.at(0).start, kSampleRate / 10U);
    EXPECT_EQ(audio.played.at(0).loops, 2);
}

}  // namespace
}  // namespace brivomar
