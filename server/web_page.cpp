#include "server/web_page.h"

#include <time.h>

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

/// How far behind the system's clock a file's last change must be for it to count as still at
/// once, by far more than the clock that marks files may lag behind.
constexpr auto kLongAgo = 1s;

/// Whether the system's clock puts `stamp`'s last change well behind, or well ahead, as after the
/// clock was set back: a change now would give the file another change time.
bool changedLongAgo(const Stamp& stamp) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const auto time = [](const timespec& at) {
        return std::chrono::seconds(at.tv_sec) + std::chrono::nanoseconds(at.tv_nsec);
    };
    const auto since = time(now) - time(stamp.changed);
    return since >= kLongAgo || since <= -kLongAgo;
}

}  // namespace

WebPage::Found WebPage::find(const std::filesystem::path& file) {
    const std::optional<Stamp> stamp = Stamp::of(file);
    if (!stamp) throw Refusal(Status::NotFound, "not found");
    const auto now = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex);
    Entry& entry = files[file];
    if (entry.content && entry.stamp == *stamp) return {.content = entry.content};
    if (entry.reading) return {.reading = true};
    if (!(entry.seen == *stamp)) {
        entry.seen = *stamp;
        entry.seenSince = now;
    }
    // The times that the system marks files with may lag behind its clock, and so tell little of
    // a change a moment before: the file must stand as it is while this server looks.
    if (!changedLongAgo(*stamp) && now - entry.seenSince < kStillFor) {
        return restless(
            entry, std::chrono::ceil<std::chrono::milliseconds>(entry.seenSince + kStillFor - now));
    }
    entry.reading = true;
    const Held previous = entry.content;
    lock.unlock();
    return read(file, *stamp, previous);
}

WebPage::Found WebPage::read(const std::filesystem::path& file, const Stamp& still,
                             const Held& previous) {
    Held content;
    Stamp stamp;
    std::optional<MappedBytes> bytes;
    try {
        const OpenFile opened(file);
        stamp = opened.opened();
        if (stamp == still) bytes = opened.readToSize();
        if (!bytes || !opened.isAsOpened()) {
            // Changed as it was opened or read: what was read may be of no one version.
        } else if (previous && previous->bytes.view() == bytes->view()) {
            // The same bytes, read again, keep what was made of them.
            content = previous;
        } else {
            // Compressed at once, by the thread that read it, so that no request waits for a
            // compression on a thread of its own: browsers all ask for it compressed.
            Content made{.bytes = std::move(*bytes)};
            made.tag = versionTag(made.bytes.view());
            if (!kindOf(file).isCompressed) made.packed = gzipMapped(made.bytes.view());
            content = std::make_shared<const Content>(std::move(made));
        }
    } catch (...) {
        finish(file, nullptr, stamp, std::nullopt);
        throw;
    }
    return finish(file, content, stamp, kStillFor);
}

WebPage::Found WebPage::finish(const std::filesystem::path& file, const Held& content,
                               const Stamp& stamp,
                               std::optional<std::chrono::milliseconds> settling) {
    std::vector<std::function<void()>> waiting;
    Found found;
    {
        const std::lock_guard lock(mutex);
        const auto entry = files.find(file);
        waiting = std::move(entry->second.waiting);
        if (content) {
            entry->second = {.stamp = stamp, .content = content};
            found.content = content;
        } else if (settling) {
            entry->second.reading = false;
            found = restless(entry->second, *settling);
        } else {
            // A failed read leaves nothing behind: the next request tries again.
            files.erase(entry);
        }
    }
    for (const auto& again : waiting) again();
    return found;
}

WebPage::Found WebPage::restless(Entry& entry, std::chrono::milliseconds settling) {
    const auto now = std::chrono::steady_clock::now();
    if (!entry.restlessSince || now - entry.lastRestless > kRestlessGap) {
        entry.restlessSince = now;
    }
    entry.lastRestless = now;
    // The version before, or none: a reply within the time that a player waits.
    if (now - *entry.restlessSince >= kMostWait) return {.content = entry.content};
    return {.askAfter = settling};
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
    std::erase_if(held, [](const auto& file) { return Stamp::of(file.first).has_value(); });
    const std::lock_guard lock(mutex);
    for (const auto& [file, stamp] : held) {
        const auto found = files.find(file);
        if (found != files.end() && !found->second.reading && found->second.stamp == stamp) {
            files.erase(found);
        }
    }
}

Reply WebPage::serve(const Request& request) {
    const auto file =
        folder.find("./" + request.path + (request.path.ends_with('/') ? "index.html" : ""));
    if (!file) throw Refusal(Status::NotFound, "not found");

    const Found found = find(*file);
    if (found.reading) {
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
