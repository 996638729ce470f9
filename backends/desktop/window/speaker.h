#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

#include "backends/desktop/window/voices.h"
#include "runtime/time.h"

namespace brivomar {

/// The sound card. It is opened by the first sound, paused by silence and closed by a long one.
class Speaker : public AudioOut {
public:
    /// `wake` is called on the audio thread when the last sound has ended, to ask for a `rest`.
    explicit Speaker(std::function<void()> wake) : wake(std::move(wake)) {}
    ~Speaker() override { close(); }

    void play(const Playback& playback) override;
    void stopAll() override;
    void setMasterVolume(double volume) override;

    /// Pauses a silent device and closes one that has been paused for `closeAfter`, since SDL keeps
    /// feeding it until then. Answers how soon it wants to be called again.
    std::optional<Millis> rest(Millis closeAfter);

private:
    bool open();
    void close();
    bool silent();
    static void fill(void* self, Uint8* stream, int bytes);

    const std::function<void()> wake;
    SDL_AudioDeviceID device = 0;
    bool unavailable = false;
    std::optional<std::chrono::steady_clock::time_point> pausedAt;

    /// Guards `voices`, which the audio thread mixes.
    std::mutex mutex;
    Voices voices;
};

}  // namespace brivomar
