#pragma once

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
/// reply shares those bytes, in memory that goes back to the system once the last reply lets go of
/// it. Only a version that stood still while it was read is served: a file changed a moment before
/// is waited for, on no thread, until it is still. A request that comes while its file is being
/// read waits for it on no thread too.
class WebPage {
public:
    /// How long a file must be seen to stand as it is before it is read. A writer that stops for
    /// longer than this within a version leaves a part of it that stands still, and is served so.
    static constexpr std::chrono::milliseconds kStillFor{30};

    /// Throws unless `folder` is a folder.
    explicit WebPage(const std::filesystem::path& folder) : folder(folder) {}

    /// The file that `request` names. Called from several threads at once; it reads and compresses
    /// on the calling thread, so call it where that may take a while.
    Reply serve(const Request& request);

    /// Lets go of the files that have gone since they were read, at most once a second. One that
    /// has changed is kept until it is asked for, since a new copy of a build often holds the
    /// same bytes, and what was made of them serves again. It looks at the disk, so call it where
    /// that may take a while.
    void letGoOfGone();

private:
    struct Content {
        MappedBytes bytes;
        MappedBytes packed;  ///< Empty for a kind of file that is compressed already.
        std::string tag;
    };
    using Held = std::shared_ptr<const Content>;

    /// A file that has been read, or is being read.
    struct Entry {
        Stamp stamp;   ///< Of `content`.
        Held content;  ///< The latest version that stood still while it was read.
        bool reading = false;
        std::vector<std::function<void()>> waiting;  ///< To call once the read ends.
        Stamp seen;                                  ///< As the file was last seen, unread.
        std::chrono::steady_clock::time_point seenSince;
        /// Since when requests have found the file changing, and last did: while it goes on, they
        /// are served the version before, or turned away, once it has gone on for long.
        std::optional<std::chrono::steady_clock::time_point> restlessSince;
        std::chrono::steady_clock::time_point lastRestless;
    };

    /// What a request finds of a file.
    struct Found {
        Held content;          ///< To serve, if any.
        bool reading = false;  ///< Another request is reading the file: wait for it.
        /// The file is changing: ask again this much later.
        std::optional<std::chrono::milliseconds> askAfter;
    };

    Found find(const std::filesystem::path& file);
    /// Reads `file`, which has stood `still` for a while, unless it changed since, and puts what it
    /// holds in its entry, for this request and those that wait.
    Found read(const std::filesystem::path& file, const Stamp& still, const Held& previous);
    /// Ends the read of `file`: with its content if it stood still while it was read, otherwise
    /// with how long it must yet stand still, or with neither if the read failed.
    Found finish(const std::filesystem::path& file, const Held& content, const Stamp& stamp,
                 std::optional<std::chrono::milliseconds> settling);
    /// What a request finds of a file that is changing: to wait for it a little longer.
    static Found restless(Entry& entry, std::chrono::milliseconds settling);
    /// Asks `again` once the read of `file` under way ends.
    void await(const std::filesystem::path& file, std::function<void()> again);

    Folder folder;
    /// Held only to look up or enter a file, never while reading or compressing.
    std::mutex mutex;
    std::map<std::filesystem::path, Entry> files;
    std::chrono::steady_clock::time_point nextCheck;
};

}  // namespace brivomar::server
