/*
 * Plays sounds through an SDL device whose audio thread calls `fill` to mix the voices. `play`
 * opens the device on demand and resumes it; once the voices run out, `fill` calls `wake`, and
 * `rest` then pauses the device and later closes it. The mutex covers the voices alone, so the
 * device and its pause time must stay with the thread that calls `play` and `rest`.
 */
#include "backends/desktop/window/speaker.h"

namespace brivomar {
namespace {

constexpr Uint16 kBufferSamples = 512;

}  // namespace

void Speaker::play(const Playback& playback) {
    if (!open()) return;
    {
        const std::lock_guard lock(mutex);
        voices.add(playback);
    }
    pausedAt.reset();
    SDL_PauseAudioDevice(device, SDL_FALSE);
}

void Speaker::stopAll() {
    const std::lock_guard lock(mutex);
    voices.clear();
}

void Speaker::setMasterVolume(double volume) {
    const std::lock_guard lock(mutex);
    voices.setMasterVolume(volume);
}

std::optional<Millis> Speaker::rest(Millis closeAfter) {
    if (device == 0 || !silent()) return std::nullopt;
    const auto now = std::chrono::steady_clock::now();
    if (!pausedAt) {
        SDL_PauseAudioDevice(device, SDL_TRUE);
        pausedAt = now;
    }
    // Paused 200 ms ago with a limit of 500 ms, this answers 300 ms. Rounding up keeps a last
    // fraction of a millisecond from counting as zero and closing early.
    const auto left = std::chrono::ceil<Millis>(*pausedAt + closeAfter - now);
    if (left > 0ms) return left;
    close();
    return std::nullopt;
}

bool Speaker::open() {
    // A failure to open is remembered, so later sounds return here without trying again.
    if (device != 0 || unavailable) return !unavailable;
    const SDL_AudioSpec format{.freq = kSampleRate,
                               .format = AUDIO_F32SYS,
                               .channels = 1,
                               .samples = kBufferSamples,
                               .callback = fill,
                               .userdata = this};
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        device = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &format, nullptr, 0);
    }
    unavailable = device == 0;
    if (unavailable) SDL_Log("playing without sound: %s", SDL_GetError());
    return !unavailable;
}

void Speaker::close() {
    if (device != 0) SDL_CloseAudioDevice(device);
    device = 0;
}

bool Speaker::silent() {
    const std::lock_guard lock(mutex);
    return voices.empty();
}

void Speaker::fill(void* self, Uint8* stream, int bytes) {
    auto& speaker = *static_cast<Speaker*>(self);
    {
        const std::lock_guard lock(speaker.mutex);
        // SDL counts bytes: 2048 of them are 512 mono float samples.
        speaker.voices.mix({reinterpret_cast<float*>(stream), bytes / sizeof(float)});
    }
    // `silent` takes the mutex again, and it is not recursive, so the lock above has to end first.
    if (speaker.silent()) speaker.wake();
}

}  // namespace brivomar
