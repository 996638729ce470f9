#include "server/web_page.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <stdexcept>

#include "server/compression.h"
#include "server/request_rules.h"

namespace brivomar::server {
namespace {

using namespace std::chrono_literals;

/// Longer than any file system's steps of time: a file last written this long before it was read
/// cannot be written again without its time changing.
constexpr auto kSettling = 2s;

struct FileKind {
    std::string_view extension;
    std::string_view mediaType = "application/octet-stream";
    bool isCompressed = false;
};

constexpr auto kFileKinds = std::to_array<FileKind>({
    {".html", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".txt", "text/plain; charset=utf-8"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".wasm", "application/wasm"},
    {".svg", "image/svg+xml"},
    {".ico", "image/vnd.microsoft.icon"},
    {".png", "image/png", true},
    {".jpg", "image/jpeg", true},
    {".ttf", "font/ttf"},
    {".otf", "font/otf"},
    {".woff", "font/woff", true},
    {".woff2", "font/woff2", true},
});

FileKind kindOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    const auto* found = std::find_if(kFileKinds.begin(), kFileKinds.end(),
                                     [&](const auto& kind) { return kind.extension == extension; });
    return found == kFileKinds.end() ? FileKind{} : *found;
}

/// Made from the content, since a build or a package may give different files the same date.
std::string versionTag(const std::string& bytes) {
    return "W/\"" + std::to_string(std::hash<std::string>{}(bytes)) + '"';
}

}  // namespace

WebPage::Held WebPage::content(const std::filesystem::path& file) {
    std::error_code error;
    const Stamp stamp{.size = std::filesystem::file_size(file, error),
                      .time = std::filesystem::last_write_time(file, error)};
    if (error) throw std::runtime_error("cannot read " + file.string());

    std::unique_lock lock(mutex);
    Entry& entry = files[file];
    const bool inFlight =
        entry.content.valid() && entry.content.wait_for(0s) != std::future_status::ready;
    if (entry.content.valid() && entry.stamp == stamp && (entry.settled || inFlight)) {
        const std::shared_future<Held> held = entry.content;
        lock.unlock();
        return held.get();
    }
    std::promise<Held> loading;
    const std::shared_future<Held> previous = entry.content;
    const std::uint64_t serial = ++loads;
    entry = {.stamp = stamp,
             .settled = stamp.time + kSettling < std::filesystem::file_time_type::clock::now(),
             .serial = serial,
             .content = loading.get_future().share()};
    const std::shared_future<Held> result = entry.content;
    lock.unlock();

    try {
        loading.set_value(load(file, previous));
    } catch (...) {
        loading.set_exception(std::current_exception());
        // So that a later request tries again.
        lock.lock();
        const auto found = files.find(file);
        if (found != files.end() && found->second.serial == serial) files.erase(found);
    }
    return result.get();
}

WebPage::Held WebPage::load(const std::filesystem::path& file,
                            const std::shared_future<Held>& previous) {
    auto bytes = std::make_shared<const std::string>(readFile(file));
    const std::string tag = versionTag(*bytes);
    // The same content, read again, keeps what was made of it.
    if (previous.valid() && previous.wait_for(0s) == std::future_status::ready) {
        try {
            if (Held held = previous.get(); held->tag == tag) return held;
        } catch (const std::exception&) {
            // The last read failed: this one stands on its own.
        }
    }
    return std::make_shared<Content>(Content{.bytes = std::move(bytes), .tag = tag});
}

// Compressing a large file takes a while: requests for it meanwhile wait for the one compression,
// and requests for other files go on.
WebPage::Bytes WebPage::packed(Content& content) {
    std::unique_lock lock(mutex);
    if (content.packed.valid()) {
        const std::shared_future<Bytes> cached = content.packed;
        lock.unlock();
        return cached.get();
    }
    std::promise<Bytes> packing;
    content.packed = packing.get_future().share();
    const std::shared_future<Bytes> result = content.packed;
    lock.unlock();

    try {
        packing.set_value(std::make_shared<const std::string>(gzip(*content.bytes)));
    } catch (...) {
        packing.set_exception(std::current_exception());
        // So that a later request tries again.
        lock.lock();
        content.packed = {};
    }
    return result.get();
}

Reply WebPage::serve(const Request& request) {
    const auto file =
        folder.find("./" + request.path + (request.path.ends_with('/') ? "index.html" : ""));
    if (!file) throw Refusal(Status::NotFound, "not found");

    const Held held = content(*file);
    const FileKind kind = kindOf(*file);
    Reply reply{
        .mediaType = std::string(kind.mediaType),
        .headers = {
            {"Cache-Control", "no-cache"}, {"ETag", held->tag}, {"Vary", "Accept-Encoding"}}};
    if (namesTag(request.header("if-none-match"), held->tag)) {
        reply.status = Status::NotModified;
    } else if (!kind.isCompressed && takesGzip(request.header("accept-encoding"))) {
        reply.headers["Content-Encoding"] = "gzip";
        reply.sharedBody = packed(*held);
    } else {
        reply.sharedBody = held->bytes;
    }
    return reply;
}

}  // namespace brivomar::server
