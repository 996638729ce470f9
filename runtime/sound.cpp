/*
 * Turns lists of notes into sample buffers and hands them to the audio device. A sound is
 * synthesized when its name is first played, and later plays of that name share the buffer. The
 * map is keyed by views, so the text behind a sound's name must outlive the mixer.
 */
#include "runtime/sound.h"

#include <algorithm>
#include <cmath>

namespace brivomar {
namespace {

constexpr double kTurn = 6.283185307179586;
constexpr double kAttackSeconds = 0.004;
// At 0.6 / 3 = 0.2 in the buffer, a peak played at volume 3 reaches 0.6.
constexpr float kPeak = 0.6F / kMaxVolume;

std::size_t sampleAt(Millis time) {
    return static_cast<std::size_t>(time.count() * kSampleRate / 1000);
}

void addNote(std::vector<float>& samples, const Note& note) {
    const std::size_t first = sampleAt(note.start);
    const std::size_t count = sampleAt(note.length);
    // Only ever grows, so notes may come in any order and overlap; where they do, their samples
    // add up.
    samples.resize(std::max(samples.size(), first + count));
    for (std::size_t i = 0; i < count; ++i) {
        const double seconds = static_cast<double>(i) / kSampleRate;
        const double left = 1 - static_cast<double>(i) / static_cast<double>(count);
        // Climbs for 4 ms, while the square of what is left pulls it down: halfway through a long
        // note it is 0.25.
        const double envelope = std::min(1.0, seconds / kAttackSeconds) * left * left;
        const double angle = kTurn * note.hertz * seconds;
        const double wave = std::sin(angle) + 0.3 * left * std::sin(2 * angle);
        samples[first + i] += static_cast<float>(envelope * wave);
    }
}

}  // namespace

std::vector<float> synthesize(const Sound& sound) {
    std::vector<float> samples;
    for (const Note& note : sound.notes) addNote(samples, note);
    // Starting at 1 keeps quiet sounds quiet: a loudest sample of 0.5 ends as 0.1, one of 2 as
    // 0.2.
    float loudest = 1;
    for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
    for (float& sample : samples) sample *= kPeak / loudest;
    return samples;
}

void Mixer::play(const Sound& sound, double volume, int loops, Millis start) {
    if (global == 0) return;  // Nothing would be heard, so the audio device can stay asleep.
    auto& samples = synthesized[sound.name];
    if (!samples) samples = std::make_shared<const std::vector<float>>(synthesize(sound));
    if (sampleAt(start) >= samples->size()) return;
    out.play({sound.name, samples, std::clamp(volume, 0.0, kMaxVolume), loops, sampleAt(start)});
}

void Mixer::setGlobalVolume(double volume) {
    global = volume;
    out.setMasterVolume(volume);
}

}  // namespace brivomar
