/*
 * Carries out the app's sound, storage, network and system requests by calling methods of the
 * page's objects by name; packed files are instead read through the ordinary file API. Most
 * answers are the return value of the call. A request's body is the exception: `start` returns
 * nothing, and the body comes in later through `WebApp::deliver` under the same id.
 */
#include "backends/web/web_device.h"

#include <fstream>
#include <iterator>

namespace brivomar {

using emscripten::val;

void WebAudio::play(const Playback& playback) {
    // The view copies nothing and is good only until the samples are freed or the program's memory
    // grows, so `speaker` must not hold on to it after the call.
    const val samples(
        emscripten::typed_memory_view(playback.samples->size(), playback.samples->data()));
    speaker.call<void>("play", std::string(playback.name), samples, kSampleRate, playback.volume,
                       playback.loops, playback.start);
}

void WebAudio::stopAll() {
    speaker.call<void>("stopAll");
}

void WebAudio::setMasterVolume(double volume) {
    speaker.call<void>("setMasterVolume", volume);
}

std::optional<std::string> WebStorage::read(const std::string& name) {
    return optionalText(storage.call<val>("read", name));
}

bool WebStorage::write(const std::string& name, std::string_view text) {
    return storage.call<bool>("write", name, std::string(text));
}

bool WebStorage::setAside(const std::string& name) {
    return storage.call<bool>("setAside", name);
}

std::optional<std::string> EmbeddedAssets::read(const std::string& path) {
    std::ifstream file("/data/" + path, std::ios::binary);
    // A file that cannot be opened gives nothing, while an empty one gives an empty text.
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WebHttp::start(const HttpRequest& request) {
    const bool isPost = request.form.has_value();
    // A form, even an empty one, makes it a POST. One of the two arguments after the address is
    // null: a POST has no byte limit, and other requests have no form. The time limit goes as a
    // double because a 64-bit count is no plain JavaScript number.
    requests.call<void>("start", request.id, request.address,
                        isPost ? val(*request.form) : val::null(),
                        isPost ? val::null() : val(request.maxBytes),
                        static_cast<double>(std::chrono::milliseconds(kSilenceLimit).count()));
}

void WebHttp::cancel(RequestId id) {
    requests.call<void>("cancel", id);
}

void WebSystem::open(const std::string& address) {
    system.call<void>("open", address);
}

SharedVia WebSystem::share(const std::string& title, const std::string& message) {
    // The clipboard is tried only after the share sheet reports false, and it gets the message
    // without the title.
    if (system.call<bool>("share", title, message)) return SharedVia::Sheet;
    return system.call<bool>("copy", message) ? SharedVia::Clipboard : SharedVia::Nothing;
}

void WebSystem::exit() {
    system.call<void>("exit");
}

void WebSystem::trace(const std::string& line) {
    system.call<void>("trace", line);
}

std::optional<std::string> optionalText(const val& value) {
    if (value.isNull()) return std::nullopt;
    return value.as<std::string>();
}

}  // namespace brivomar
