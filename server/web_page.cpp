#include "server/web_page.h"

#include <algorithm>
#include <array>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/rfc7230.hpp>
#include <boost/url/grammar.hpp>
#include <chrono>
#include <optional>
#include <stdexcept>

#include "server/compression.h"

namespace brivomar::server {
namespace {

namespace beast = boost::beast;
namespace grammar = boost::urls::grammar;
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

/// Whether a weight of Accept-Encoding, "0" to "1" in steps of 0.001, is nought.
bool isNought(std::string_view weight) {
    return weight.starts_with('0') && weight.find_first_not_of("0.") == std::string_view::npos;
}

/// Whether a client that sent `accepted` as its Accept-Encoding takes gzip: named with a weight
/// above nought, or left to "*" with one.
bool takesGzip(std::string_view accepted) {
    std::optional<bool> gzip;
    std::optional<bool> any;
    for (const auto& [coding, parameters] : beast::http::ext_list(accepted)) {
        bool wanted = true;
        for (const auto& [name, value] : parameters) {
            if (beast::iequals(name, "q")) wanted = !isNought(value);
        }
        if (beast::iequals(coding, "gzip") || beast::iequals(coding, "x-gzip")) gzip = wanted;
        if (coding == "*") any = wanted;
    }
    return gzip.value_or(any.value_or(false));
}

/// Whether If-None-Match's `list` is "*" or names `tag`, compared as a GET compares tags: without
/// their marks of weak ones. A list that cannot be read names none.
bool names(std::string_view list, std::string_view tag) {
    // entity-tag = [ "W/" ] DQUOTE *etagc DQUOTE, of which the rule yields what lies in the quotes.
    static constexpr grammar::lut_chars kTagChars([](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == '!' || (byte >= '#' && byte != 0x7F);
    });
    static constexpr auto kEntityTag =
        grammar::tuple_rule(grammar::squelch(grammar::optional_rule(grammar::literal_rule("W/"))),
                            grammar::squelch(grammar::delim_rule('"')),
                            grammar::optional_rule(grammar::token_rule(kTagChars)),
                            grammar::squelch(grammar::delim_rule('"')));
    static constexpr grammar::lut_chars kSpace(" \t");
    static constexpr auto kSpaces =
        grammar::squelch(grammar::optional_rule(grammar::token_rule(kSpace)));
    static constexpr auto kList =
        grammar::range_rule(grammar::tuple_rule(kSpaces, kEntityTag),
                            grammar::tuple_rule(kSpaces, grammar::squelch(grammar::delim_rule(',')),
                                                kSpaces, kEntityTag),
                            1);

    const std::string_view trimmed = list.substr(0, list.find_last_not_of(" \t") + 1);
    if (trimmed == "*") return true;
    const auto sent = grammar::parse(trimmed, kList);
    if (!sent) return false;
    const std::string_view opaque = tag.substr(tag.find('"') + 1, tag.size() - tag.find('"') - 2);
    return std::any_of(sent->begin(), sent->end(),
                       [&](const auto& inQuotes) { return inQuotes.value_or("") == opaque; });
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
    if (names(request.header("if-none-match"), held->tag)) {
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
