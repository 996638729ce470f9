#pragma once

#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "runtime/time.h"

namespace brivomar {

inline constexpr double kMaxVolume = 3;

/// A soft, bell-like tone that dies away over its length.
struct Note {
    double hertz = 0;
    Millis start{0};
    Millis length{0};
};

struct Sound {
    std::string_view name;
    std::span<const Note> notes;
};

/// The samples of a sound, quiet enough that `kMaxVolume` does not clip.
std::vector<float> synthesize(const Sound& sound);

/// Plays sounds under the app's one global volume.
class Mixer {
public:
    explicit Mixer(AudioOut& out) : out(out) {}

    /// Plays from `start` into the sound, and then `loops` more times.
    void play(const Sound& sound, double volume, int loops, Millis start);
    void stopAll() { out.stopAll(); }

    double globalVolume() const { return global; }
    void setGlobalVolume(double volume);

private:
    AudioOut& out;
    double global = 1;
    std::map<std::string_view, std::shared_ptr<const std::vector<float>>> synthesized;
};

}  // namespace brivomar
