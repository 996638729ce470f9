#pragma once

#include <emscripten/val.h>

#include <utility>

#include "platform/platform.h"

// Each class here hands its calls to the object of the same purpose in page/.

namespace brivomar {

class WebAudio : public AudioOut {
public:
    explicit WebAudio(emscripten::val speaker) : speaker(std::move(speaker)) {}

    void play(const Playback& playback) override;
    void stopAll() override;
    void setMasterVolume(double volume) override;

private:
    emscripten::val speaker;
};

class WebStorage : public Storage {
public:
    explicit WebStorage(emscripten::val storage) : storage(std::move(storage)) {}

    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, std::string_view text) override;
    bool setAside(const std::string& name) override;

private:
    emscripten::val storage;
};

/// The files that the linker packed into the program.
class EmbeddedAssets : public Assets {
public:
    std::optional<std::string> read(const std::string& path) override;
};

class WebHttp : public Http {
public:
    explicit WebHttp(emscripten::val requests) : requests(std::move(requests)) {}

    void start(const HttpRequest& request) override;
    void cancel(RequestId id) override;

private:
    emscripten::val requests;
};

class WebSystem : public System {
public:
    explicit WebSystem(emscripten::val system) : system(std::move(system)) {}

    void open(const std::string& address) override;
    SharedVia share(const std::string& title, const std::string& message) override;
    void exit() override;
    void trace(const std::string& line) override;

private:
    emscripten::val system;
};

/// The text of a JavaScript string or the bytes of a `Uint8Array`; nothing for null.
std::optional<std::string> optionalText(const emscripten::val& value);

}  // namespace brivomar
