#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/audio.h"
#include "platform/system.h"

namespace brivomar {

struct SoundPlayed {
    std::string name;
    /// Its own volume times the master volume.
    double volume = 1;

    bool operator==(const SoundPlayed&) const = default;
};

struct AddressOpened {
    std::string address;
};

struct MessageShared {
    std::string title;
    std::string message;

    bool operator==(const MessageShared&) const = default;
};

struct ExitAsked {};

using DeviceEvent = std::variant<SoundPlayed, AddressOpened, MessageShared, ExitAsked>;

/// A device that only writes down what reaches it.
class DeviceLog : public AudioOut, public System {
public:
    void play(const Playback& playback) override {
        events.emplace_back(SoundPlayed{std::string(playback.name), playback.volume * master});
    }
    void stopAll() override { ++soundStops; }
    void setMasterVolume(double volume) override { master = volume; }

    void open(const std::string& address) override { events.emplace_back(AddressOpened{address}); }
    SharedVia share(const std::string& title, const std::string& message) override {
        events.emplace_back(MessageShared{title, message});
        return sharesVia;
    }
    void exit() override { events.emplace_back(ExitAsked{}); }
    void trace(const std::string& line) override { traces.push_back(line); }

    double masterVolume() const { return master; }

    /// Both in order; whoever reads them may clear them.
    std::vector<DeviceEvent> events;
    std::vector<std::string> traces;
    /// How often all sounds were stopped.
    int soundStops = 0;
    SharedVia sharesVia = SharedVia::Sheet;

private:
    double master = 1;
};

}  // namespace brivomar
