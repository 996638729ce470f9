#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/stage.h"
#include "runtime/text.h"

namespace brivomar {

/// Every character is half as wide as the font size.
struct FakeTypeface : Typeface {
    double width(std::string_view text) const override {
        double sum = 0;
        for (; !text.empty(); text = withoutLastCharacter(text)) sum += 0.5;
        return sum;
    }
};

/// Takes the file "picture" and no other.
struct FakeDecoder : PictureDecoder {
    std::unique_ptr<Picture> decode(std::string_view file, double /*side*/) override {
        return file == "picture" ? std::make_unique<Picture>() : nullptr;
    }
};

struct FakeAudio : AudioOut {
    void play(const Playback& playback) override { played.push_back(playback); }
    void stopAll() override { played.clear(); }
    void setMasterVolume(double volume) override { master = volume; }

    std::vector<Playback> played;
    double master = 1;
};

struct FakeStorage : Storage, Assets {
    std::optional<std::string> read(const std::string& name) override {
        return files.contains(name) ? std::optional(files[name]) : std::nullopt;
    }
    bool write(const std::string& name, std::string_view text) override {
        if (canWrite) files[name] = text;
        return canWrite;
    }
    bool setAside(const std::string& name) override {
        if (canSetAside) aside.push_back(files.extract(name).mapped());
        return canSetAside;
    }

    std::map<std::string, std::string> files;
    std::vector<std::string> aside;
    bool canWrite = true;
    bool canSetAside = true;
};

struct FakeHttp : Http {
    void start(const HttpRequest& request) override { started.push_back(request); }
    void cancel(RequestId id) override { cancelled.push_back(id); }

    std::vector<HttpRequest> started;
    std::vector<RequestId> cancelled;
};

struct FakeSystem : System {
    void open(const std::string& /*address*/) override {}
    SharedVia share(const std::string& /*title*/, const std::string& /*message*/) override {
        return SharedVia::Nothing;
    }
    void exit() override {}
    void trace(const std::string& line) override { traced.push_back(line); }

    std::vector<std::string> traced;
};

/// A node that lets the test fill the members that a real one would declare.
struct Probe : Node {
    explicit Probe(Node& parent, Rect box = kStage) : Node(parent, "", box) {}

    using Node::after;
    Timer& addTimer(Millis period, Action action) {
        return *timers.emplace_back(new Timer(timer(period, std::move(action))));
    }

    std::vector<std::unique_ptr<Timer>> timers;
    Tween first = tween();
    Tween second = tween();
    Request slot = request();
};

/// A stage on a fake platform, and a log of what happened on it.
class StageTest : public testing::Test {
protected:
    using Log = std::vector<std::string>;

    /// Lets time pass as a backend that is never late does.
    void wait(Millis time) {
        const Millis end = stage.now() + time;
        do {
            stage.advance(std::min(stage.nextWake().value_or(time), end - stage.now()));
        } while (stage.now() < end);
    }
    void tap(Point point) {
        stage.pointerDown(point);
        stage.pointerUp(point);
    }
    /// A handler of any kind that writes `entry` to the log.
    auto note(const std::string& entry) {
        return [this, entry](auto&&...) { log.push_back(entry); };
    }
    /// The entries since the last call.
    Log taken() { return std::exchange(log, {}); }

    FakeTypeface typeface;
    FakeDecoder decoder;
    FakeAudio audio;
    FakeStorage storage;
    FakeHttp http;
    FakeSystem system;
    Log log;
    Stage stage{{typeface, decoder, audio, storage, storage, http, system}, 1};
    Node& root = stage.root();
};

}  // namespace brivomar
