#pragma once

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/folder.h"
#include "server/message.h"

namespace brivomar::server {

/// The files of the built web page. Browsers may keep them but must check back, so a new build
/// reaches them at once.
///
/// Each file is read once for each version of it on disk, and compressed as it is read; every
/// reply shares those bytes. A request that comes while its file is being read waits for it on no
/// thread. A file that has gone is let go within a second of the next request.
class WebPage {
public:
    /// Throws unless `folder` is a folder.
    explicit WebPage(const std::filesystem::path& folder) : folder(folder) {}

    /// The file that `request` names. Called from several threads at once; it reads and compresses
    /// on the calling thread, so call it where that may take a while.
    Reply serve(const Request& request);

private:
    /// What tells one version of a file from another: a file replaced by another of the same size
    /// and time still has another inode or change time, which no program sets.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp& other) const;
    };

    struct Content {
        std::string bytes;
        std::string packed;  ///< Empty for a kind of file that is compressed already.
        std::string tag;
    };
    using Held = std::shared_ptr<const Content>;

    /// A file that has been read, or is being read.
    struct Entry {
        Stamp stamp;  ///< Of `content`.
        Held content;
        bool reading = false;
        std::vector<std::function<void()>> waiting;  ///< To call once the read ends.
    };

    static std::optional<Stamp> stampOf(const std::filesystem::path& file);
    /// Of the version that is being read: as the file is as it is opened.
    static Stamp stampOf(const struct stat& status);

    /// The content of `file`, or nothing if another request is reading it.
    Held content(const std::filesystem::path& file);
    /// Reads `file` and puts what it holds in its entry, for this request and those that wait.
    Held read(const std::filesystem::path& file, const Held& previous);
    /// Ends the read of `file`, with its content unless the read failed.
    void finish(const std::filesystem::path& file, const Held& content, const Stamp& stamp);
    /// Asks `again` once the read of `file` under way ends.
    void await(const std::filesystem::path& file, std::function<void()> again);
    /// Lets go of the files that have gone since they were read, at most once a second. One that
    /// has changed is kept until it is asked for, since a new copy of a build often holds the
    /// same bytes, and what was made of them serves again.
    void forgetGone();

    Folder folder;
    /// Held only to look up or enter a file, never while reading or compressing.
    std::mutex mutex;
    std::map<std::filesystem::path, Entry> files;
    std::chrono::steady_clock::time_point nextCheck;
};

}  // namespace brivomar::server
