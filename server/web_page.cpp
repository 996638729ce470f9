#include "server/web_page.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string_view>
#include <utility>

#include "server/compression.h"
#include "server/request_rules.h"

namespace brivomar::server {
namespace {

using namespace std::chrono_literals;

/// How often the files held are checked for having gone, which only a request does.
constexpr auto kCheckInterval = 1s;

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
std::string versionTag(std::string_view bytes) {
    return "W/\"" + std::to_string(std::hash<std::string_view>{}(bytes)) + '"';
}

/// How long requests wait at most for a file that keeps changing, short of the 2 s that a player
/// waits for anything.
constexpr auto kMostWait = 1500ms;
/// Requests that find a file changing further apart than this wait afresh: none waited between.
constexpr auto kRestlessGap = 200ms;

}  // namespace

WebPage::Found WebPage::find(const std::filesystem::path& file) {
    const std::optional<Stamp> stamp = Stamp::of(file);
    if (!stamp) throw Refusal(Status::NotFound, "not found");
    std::unique_lock lock(mutex);
    Entry& entry = files[file];
    if (entry.content && entry.stamp == *stamp) return {.content = entry.content};
    if (entry.reading) return {.readByAnother = true};
    entry.reading = true;
    const Held previous = entry.content;
    lock.unlock();
    return read(file, previous);
}

WebPage::Found WebPage::read(const std::filesystem::path& file, const Held& previous) {
    Held content;
    Stamp stamp;
    std::optional<std::chrono::milliseconds> askAfter;
    try {
        std::optional<MappedBytes> bytes;
        {
            const OpenFile opened(file);
            stamp = opened.stampWhenOpened();
            switch (opened.writers()) {
                case OpenFile::Writers::None:
                    bytes = opened.readToSize(stopping.get_token());
                    askAfter = kWriterCheck;
                    break;
                case OpenFile::Writers::Writing:
                    askAfter = kWriterCheck;
                    break;
                case OpenFile::Writers::Untold:
                    // Only times tell of a writer here, and those that the system marks files with
                    // may lag behind its clock, however long ago they say: the file must stand as
                    // it is while this server looks, and be the same after the read.
                    askAfter = settling(file, stamp);
                    if (askAfter) break;
                    bytes = opened.readToSize(stopping.get_token());
                    if (!opened.isAsOpened()) bytes.reset();
                    askAfter = kStillFor;
                    break;
            }
        }
        // Closed, and its lease let go of, before the compression: a writer waits for the read
        // alone. A file cut to nothing after it held bytes is being written again, as far as
        // anything tells, since a writer may cut it by its name and open it a moment later.
        if (bytes && bytes->view().empty() && previous && !previous->bytes.view().empty()) {
            bytes.reset();
        }
        if (!bytes || stopping.stop_requested()) {
            // Another request finds what is left to find.
        } else if (previous && previous->bytes.view() == bytes->view()) {
            // The same bytes, read again, keep what was made of them.
            content = previous;
        } else {
            // Compressed at once, by the thread that read it, so that no request waits for a
            // compression on a thread of its own: browsers all ask for it compressed.
            Content made{.bytes = std::move(*bytes)};
            made.tag = versionTag(made.bytes.view());
            std::optional<MappedBytes> packed(std::in_place);
            if (!kindOf(file).isCompressed) {
                packed = gzipMapped(made.bytes.view(), stopping.get_token());
            }
            // Nothing, if a stop cut the compression short.
            if (packed) {
                made.packed = std::move(*packed);
                content = std::make_shared<const Content>(std::move(made));
            }
        }
    } catch (...) {
        finish(file, nullptr, stamp, std::nullopt);
        throw;
    }
    return finish(file, content, stamp, stopping.stop_requested() ? std::nullopt : askAfter);
}

std::optional<std::chrono::milliseconds> WebPage::settling(const std::filesystem::path& file,
                                                           const Stamp& stamp) {
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard lock(mutex);
    Entry& entry = files.find(file)->second;
    if (!(entry.seen == stamp)) {
        entry.seen = stamp;
        entry.seenSince = now;
    }
    if (now - entry.seenSince >= kStillFor) return std::nullopt;
    return std::chrono::ceil<std::chrono::milliseconds>(entry.seenSince + kStillFor - now);
}

WebPage::Found WebPage::finish(const std::filesystem::path& file, const Held& content,
                               const Stamp& stamp,
                               std::optional<std::chrono::milliseconds> askAfter) {
    std::vector<std::function<void()>> waiting;
    Found found;
    {
        const std::lock_guard lock(mutex);
        const auto entry = files.find(file);
        waiting = std::move(entry->second.waiting);
        if (content) {
            entry->second = {.stamp = stamp, .content = content};
            found.content = content;
        } else if (askAfter) {
            entry->second.reading = false;
            found = restless(entry->second, *askAfter);
        } else {
            // A failed read, or one that gave way to a stop, leaves nothing behind: the next
            // request tries again.
            files.erase(entry);
        }
    }
    for (const auto& again : waiting) again();
    return found;
}

WebPage::Found WebPage::restless(Entry& entry, std::chrono::milliseconds askAfter) {
    const auto now = std::chrono::steady_clock::now();
    if (!entry.restlessSince || now - entry.lastRestless > kRestlessGap) {
        entry.restlessSince = now;
    }
    entry.lastRestless = now;
    // The version before, or none: a reply within the time that a player waits.
    if (now - *entry.restlessSince >= kMostWait) return {.content = entry.content};
    return {.askAfter = askAfter};
}

void WebPage::await(const std::filesystem::path& file, std::function<void()> again) {
    std::unique_lock lock(mutex);
    const auto found = files.find(file);
    if (found != files.end() && found->second.reading) {
        found->second.waiting.push_back(std::move(again));
        return;
    }
    // The read ended meanwhile.
    lock.unlock();
    again();
}

void WebPage::letGoOfGone() {
    std::vector<std::pair<std::filesystem::path, Stamp>> held;
    {
        const std::lock_guard lock(mutex);
        const auto now = std::chrono::steady_clock::now();
        if (now < nextCheck) return;
        nextCheck = now + kCheckInterval;
        for (const auto& [file, entry] : files) {
            if (!entry.reading) held.emplace_back(file, entry.stamp);
        }
    }
    std::erase_if(held, [this](const auto& file) {
        return folder.holds(file.first) && Stamp::of(file.first).has_value();
    });
    const std::lock_guard lock(mutex);
    for (const auto& [file, stamp] : held) {
        const auto found = files.find(file);
        if (found != files.end() && !found->second.reading && found->second.stamp == stamp) {
            files.erase(found);
        }
    }
}

Reply WebPage::serve(const Request& request) {
    const auto stopped = [] {
        return Reply{.status = Status::Unavailable, .body = "the server is stopping\n"};
    };
    if (stopping.stop_requested()) return stopped();
    const auto file =
        folder.find("./" + request.path + (request.path.ends_with('/') ? "index.html" : ""));
    if (!file) throw Refusal(Status::NotFound, "not found");

    const Found found = find(*file);
    // Nothing that waits for a file outlasts a stop.
    if (!found.content && stopping.stop_requested()) return stopped();
    if (found.readByAnother) {
        return {.askAgain = [this, file = *file](std::function<void()> again) {
            await(file, std::move(again));
        }};
    }
    if (found.askAfter) return {.askAfter = found.askAfter};
    if (!found.content) {
        return {.status = Status::Unavailable,
                .body = "the file is being written\n",
                .headers = {{"Retry-After", "1"}}};
    }
    const Held& held = found.content;
    const FileKind kind = kindOf(*file);
    Reply reply{
        .mediaType = std::string(kind.mediaType),
        .headers = {
            {"Cache-Control", "no-cache"}, {"ETag", held->tag}, {"Vary", "Accept-Encoding"}}};
    if (namesTag(request.header("if-none-match"), held->tag)) {
        reply.status = Status::NotModified;
    } else if (!kind.isCompressed && takesGzip(request.header("accept-encoding"))) {
        reply.headers["Content-Encoding"] = "gzip";
        reply.sharedBody = SharedBytes(held, held->packed.view());
    } else {
        reply.sharedBody = SharedBytes(held, held->bytes.view());
    }
    return reply;
}

}  // namespace brivomar::server
