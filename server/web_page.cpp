#include "server/web_page.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <optional>
#include <stdexcept>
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
std::string versionTag(const std::string& bytes) {
    return "W/\"" + std::to_string(std::hash<std::string>{}(bytes)) + '"';
}

/// A file opened for reading, closed with this.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file)
        // Never to wait on a pipe put in the place of a file since it was found.
        : descriptor(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
        // A file that was deleted since it was found is not found.
        if (descriptor < 0 && errno == ENOENT) throw Refusal(Status::NotFound, "not found");
        if (descriptor < 0) throw std::runtime_error("cannot open " + file.string());
        if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
            // No destructor runs for what its constructor did not make.
            close(descriptor);
            throw std::runtime_error("cannot read " + file.string());
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close(descriptor); }

    /// As the file was when it was opened.
    const struct stat& opened() const { return status; }

    /// All that the file holds, however much that is: one being written may be longer or shorter
    /// than its size said a moment before.
    std::string readAll() const {
        constexpr std::size_t kPieceBytes = 64 * 1024;
        std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
        std::array<char, kPieceBytes> piece{};
        for (std::size_t filled = 0;;) {
            // Past the size that it had, the rest comes a piece at a time.
            const bool within = filled < bytes.size();
            char* const into = within ? bytes.data() + filled : piece.data();
            const std::size_t room = within ? bytes.size() - filled : piece.size();
            const ssize_t got = read(descriptor, into, room);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw std::runtime_error("cannot read a file of the page");
            if (got == 0) {
                bytes.resize(filled);
                break;
            }
            if (!within) bytes.append(piece.data(), static_cast<std::size_t>(got));
            filled += static_cast<std::size_t>(got);
        }
        // A file that grew or shrank as it was read keeps no room that it does not fill.
        bytes.shrink_to_fit();
        return bytes;
    }

private:
    int descriptor;
    struct stat status {};
};

}  // namespace

bool WebPage::Stamp::operator==(const Stamp& other) const {
    const auto same = [](const timespec& one, const timespec& another) {
        return one.tv_sec == another.tv_sec && one.tv_nsec == another.tv_nsec;
    };
    return device == other.device && inode == other.inode && size == other.size &&
           same(modified, other.modified) && same(changed, other.changed);
}

WebPage::Stamp WebPage::stampOf(const struct stat& status) {
    return {.device = status.st_dev,
            .inode = status.st_ino,
            .size = status.st_size,
            .modified = status.st_mtim,
            .changed = status.st_ctim};
}

std::optional<WebPage::Stamp> WebPage::stampOf(const std::filesystem::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return std::nullopt;
    return stampOf(status);
}

// Any change to a file after it was opened gives it a change time of its own, even within one
// step of the system's clock, as Linux marks a time that was looked at. So the stamp taken as the
// file is opened tells whether what was read is still the file: a file written while it was read
// is read once more, by the next request after.
WebPage::Held WebPage::content(const std::filesystem::path& file) {
    const std::optional<Stamp> stamp = stampOf(file);
    if (!stamp) throw Refusal(Status::NotFound, "not found");
    std::unique_lock lock(mutex);
    Entry& entry = files[file];
    if (entry.content && entry.stamp == *stamp) return entry.content;
    if (entry.reading) return nullptr;
    entry.reading = true;
    const Held previous = entry.content;
    lock.unlock();
    return read(file, previous);
}

WebPage::Held WebPage::read(const std::filesystem::path& file, const Held& previous) {
    Held content;
    Stamp stamp;
    try {
        const OpenFile opened(file);
        stamp = stampOf(opened.opened());
        std::string bytes = opened.readAll();
        // The same bytes, read again, keep what was made of them.
        if (previous && previous->bytes == bytes) {
            content = previous;
        } else {
            // Compressed at once, by the thread that read it, so that no request waits for a
            // compression on a thread of its own: browsers all ask for it compressed.
            Content made{.bytes = std::move(bytes)};
            made.tag = versionTag(made.bytes);
            if (!kindOf(file).isCompressed) made.packed = gzip(made.bytes);
            content = std::make_shared<const Content>(std::move(made));
        }
    } catch (...) {
        finish(file, nullptr, stamp);
        throw;
    }
    finish(file, content, stamp);
    return content;
}

void WebPage::finish(const std::filesystem::path& file, const Held& content, const Stamp& stamp) {
    std::vector<std::function<void()>> waiting;
    {
        const std::lock_guard lock(mutex);
        const auto found = files.find(file);
        waiting = std::move(found->second.waiting);
        if (content) {
            found->second = {.stamp = stamp, .content = content};
        } else {
            // A failed read leaves nothing behind: the next request tries again.
            files.erase(found);
        }
    }
    for (const auto& again : waiting) again();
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

void WebPage::forgetGone() {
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
    std::erase_if(held, [](const auto& file) { return stampOf(file.first).has_value(); });
    const std::lock_guard lock(mutex);
    for (const auto& [file, stamp] : held) {
        const auto found = files.find(file);
        if (found != files.end() && !found->second.reading && found->second.stamp == stamp) {
            files.erase(found);
        }
    }
}

Reply WebPage::serve(const Request& request) {
    forgetGone();
    const auto file =
        folder.find("./" + request.path + (request.path.ends_with('/') ? "index.html" : ""));
    if (!file) throw Refusal(Status::NotFound, "not found");

    const Held held = content(*file);
    if (!held) {
        return {.askAgain = [this, file = *file](std::function<void()> again) {
            await(file, std::move(again));
        }};
    }
    const FileKind kind = kindOf(*file);
    Reply reply{
        .mediaType = std::string(kind.mediaType),
        .headers = {
            {"Cache-Control", "no-cache"}, {"ETag", held->tag}, {"Vary", "Accept-Encoding"}}};
    if (namesTag(request.header("if-none-match"), held->tag)) {
        reply.status = Status::NotModified;
    } else if (!kind.isCompressed && takesGzip(request.header("accept-encoding"))) {
        reply.headers["Content-Encoding"] = "gzip";
        reply.sharedBody = std::shared_ptr<const std::string>(held, &held->packed);
    } else {
        reply.sharedBody = std::shared_ptr<const std::string>(held, &held->bytes);
    }
    return reply;
}

}  // namespace brivomar::server
