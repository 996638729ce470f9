#pragma once

#include <span>
#include <vector>

#include "platform/audio.h"

namespace brivomar {

/// The sounds under way, added up into one stream.
class Voices {
public:
    /// Does nothing when every channel is busy.
    void add(const Playback& playback);
    void clear() { voices.clear(); }
    bool empty() const { return voices.empty(); }
    void setMasterVolume(double volume) { master = static_cast<float>(volume); }

    /// Fills `out` with the next samples, which stay within -1 to 1 however many sounds overlap.
    void mix(std::span<float> out);

private:
    struct Voice {
        Playback playback;
        std::size_t position = 0;

        bool ended() const { return position == playback.samples->size(); }
    };

    std::vector<Voice> voices;
    float master = 1;
};

}  // namespace brivomar
