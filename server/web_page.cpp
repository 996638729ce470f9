#include "server/web_page.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace brivomar::server {
namespace {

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

std::string gzip(std::string bytes) {
    constexpr int kGzipWindowBits = MAX_WBITS + 16;
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, MAX_MEM_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("cannot start compressing");
    }
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("cannot compress");
    return packed;
}

/// Made from the content, since a build or a package may give different files the same date.
std::string versionTag(const std::string& bytes) {
    return "W/\"" + std::to_string(std::hash<std::string>{}(bytes)) + '"';
}

}  // namespace

// Compressing a large file takes a while: requests for it meanwhile wait for the one compression,
// and requests for other files go on.
std::string WebPage::packed(const std::filesystem::path& file, const std::string& tag,
                            const std::string& bytes) {
    std::unique_lock lock(packedMutex);
    Packed& entry = packedFiles[file];
    // The tag names the content, as browsers trust it to.
    if (entry.tag == tag) {
        const std::shared_future<std::string> cached = entry.bytes;
        lock.unlock();
        return cached.get();
    }
    std::promise<std::string> packing;
    entry = {.tag = tag, .bytes = packing.get_future().share()};
    const std::shared_future<std::string> result = entry.bytes;
    lock.unlock();

    try {
        packing.set_value(gzip(bytes));
    } catch (...) {
        packing.set_exception(std::current_exception());
        // So that a later request tries again.
        lock.lock();
        const auto found = packedFiles.find(file);
        if (found != packedFiles.end() && found->second.tag == tag) packedFiles.erase(found);
    }
    return result.get();
}

Reply WebPage::serve(const Request& request) {
    const auto file =
        folder.find("./" + request.path + (request.path.ends_with('/') ? "index.html" : ""));
    if (!file) throw Refusal(Status::NotFound, "not found");

    std::string bytes = readFile(*file);
    const std::string tag = versionTag(bytes);
    const FileKind kind = kindOf(*file);
    Reply reply{
        .mediaType = std::string(kind.mediaType),
        .headers = {{"Cache-Control", "no-cache"}, {"ETag", tag}, {"Vary", "Accept-Encoding"}}};

    const auto mentions = [&request](const std::string& header, const std::string& word) {
        return request.header(header).find(word) != std::string::npos;
    };
    if (mentions("if-none-match", tag)) {
        reply.status = Status::NotModified;
    } else if (!kind.isCompressed && mentions("accept-encoding", "gzip")) {
        reply.headers["Content-Encoding"] = "gzip";
        reply.body = packed(*file, tag, bytes);
    } else {
        reply.body = std::move(bytes);
    }
    return reply;
}

}  // namespace brivomar::server
