#include "backends/desktop/window/voices.h"

#include <algorithm>
#include <cmath>

namespace brivomar {
namespace {

constexpr std::size_t kChannels = 32;
/// Up to here samples pass unchanged, which covers any one sound at any volume.
constexpr float kKnee = 0.7F;

/// Bends a loud sum towards 1, since cutting it off would crackle.
float limited(float sample) {
    const float excess = std::abs(sample) - kKnee;
    if (excess <= 0) return sample;
    return std::copysign(kKnee + (1 - kKnee) * std::tanh(excess / (1 - kKnee)), sample);
}

}  // namespace

void Voices::add(const Playback& playback) {
    if (voices.size() < kChannels) voices.push_back({playback, playback.start});
}

void Voices::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0F);
    for (Voice& voice : voices) {
        Playback& playback = voice.playback;
        for (std::size_t i = 0; i < out.size() && !voice.ended(); ++i) {
            out[i] += (*playback.samples)[voice.position++] * static_cast<float>(playback.volume);
            if (voice.ended() && playback.loops-- > 0) voice.position = playback.start;
        }
    }
    std::erase_if(voices, [](const Voice& voice) { return voice.ended(); });
    for (float& sample : out) sample = limited(sample * master);
}

}  // namespace brivomar
