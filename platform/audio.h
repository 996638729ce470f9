#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace brivomar {

inline constexpr int kSampleRate = 22050;

struct Playback {
    /// The sound's name. The same name always comes with the same samples.
    std::string_view name;
    /// Mono, at `kSampleRate`.
    std::shared_ptr<const std::vector<float>> samples;
    double volume = 1;
    /// How many more times it plays after the first.
    int loops = 0;
    /// The sample at which every pass starts; always inside `samples`.
    std::size_t start = 0;
};

class AudioOut {
public:
    virtual ~AudioOut() = default;

    /// Plays nothing when there is no device or no free channel.
    virtual void play(const Playback& playback) = 0;
    virtual void stopAll() = 0;
    /// Multiplies every playback, also those under way. Starts at 1.
    virtual void setMasterVolume(double volume) = 0;
};

}  // namespace brivomar
