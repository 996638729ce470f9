#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "server/folder.h"
#include "server/message.h"

namespace brivomar::server {

/// The files of the built web page. Browsers may keep them but must check back, so a new build
/// reaches them at once.
///
/// Each file is held in memory once, with its tag and, once a client asks for it, its compressed
/// form, and every reply shares those bytes. It is read again when its size or time changes.
class WebPage {
public:
    /// Throws unless `folder` is a folder.
    explicit WebPage(const std::filesystem::path& folder) : folder(folder) {}

    /// The file that `request` names. Called from several threads at once.
    Reply serve(const Request& request);

private:
    using Bytes = std::shared_ptr<const std::string>;

    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        bool operator==(const Stamp&) const = default;
    };

    struct Content {
        Bytes bytes;
        std::string tag;
        std::shared_future<Bytes> packed;  ///< Begun by the first client that asks for it.
    };
    using Held = std::shared_ptr<Content>;

    struct Entry {
        Stamp stamp;
        /// Whether the file was last written long enough before it was read that a later write
        /// must change its time. Until then, each request reads it again.
        bool settled = false;
        std::uint64_t serial = 0;  ///< Of the read that made it.
        std::shared_future<Held> content;
    };

    /// The content of `file`, read once for each size and time that it has.
    Held content(const std::filesystem::path& file);
    Held load(const std::filesystem::path& file, const std::shared_future<Held>& previous);
    /// The content compressed, once for each content.
    Bytes packed(Content& content);

    Folder folder;
    std::mutex
        mutex;  ///< Held only to look up or enter a file, never while reading or compressing.
    std::map<std::filesystem::path, Entry> files;
    std::uint64_t loads = 0;
};

}  // namespace brivomar::server
