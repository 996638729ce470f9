#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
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
/// it. Only a version that no writer held open while it was read is served, where the system can
/// tell: a file that a writer holds open is waited for, on no thread, until it is let go. Where it
/// cannot, a version must stand as it is for a while before it is read, and must be the same after.
/// A request that comes while its file is being read waits for it on no thread too.
class WebPage {
public:
    /// Where the system cannot tell whether a writer holds a file open, how long a file must be
    /// seen to stand as it is before it is read. A writer that stops for longer than this within a
    /// version leaves a part of it that stands still, and is served so.
    static constexpr std::chrono::milliseconds kStillFor{30};
    /// How often a request asks again for a file that a writer holds open.
    static constexpr std::chrono::milliseconds kWriterCheck{20};

    /// Throws unless `folder` is a folder.
    explicit WebPage(const std::filesystem::path& folder) : folder(folder) {}

    /// The file that `request` names. Called from several threads at once; it reads and compresses
    /// on the calling thread, so call it where that may take a while.
    Reply serve(const Request& request);

    /// Lets go of the files that have gone since they were read, or that the folder no longer
    /// holds since its link was switched, at most once a second. One that has changed is kept
    /// until it is asked for, since a new copy of a build often holds the same bytes, and what was
    /// made of them serves again. It looks at the disk, so call it where that may take a while.
    void letGoOfGone();

    /// For the server's stop: a read or a compression under way gives way within a moment, and
    /// every request from now on, and each that waits for a file, is answered at once with a 503.
    void stop() { stopping.request_stop(); }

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
        Held content;  ///< The latest whole version that was read.
        bool reading = false;
        std::vector<std::function<void()>> waiting;  ///< To call once the read ends.
        /// As the file was last seen, unread, where no lease tells of its writers.
        Stamp seen;
        std::chrono::steady_clock::time_point seenSince;
        /// Since when requests have found the file being written, and last did: while it goes
        /// on, they are served the version before, or turned away, once it has gone on for long.
        std::optional<std::chrono::steady_clock::time_point> restlessSince;
        std::chrono::steady_clock::time_point lastRestless;
    };

    /// What a request finds of a file.
    struct Found {
        Held content;                ///< To serve, if any.
        bool readByAnother = false;  ///< Another request is reading the file: wait for it.
        /// The file is being written: ask again this much later.
        std::optional<std::chrono::milliseconds> askAfter;
    };

    Found find(const std::filesystem::path& file);
    /// Reads `file`, unless it is being written, and puts what it holds in its entry, for this
    /// request and those that wait.
    Found read(const std::filesystem::path& file, const Held& previous);
    /// How long yet a file that no lease holds still must stand as `stamp` says before it is read;
    /// nothing once it has stood for long enough.
    std::optional<std::chrono::milliseconds> settling(const std::filesystem::path& file,
                                                      const Stamp& stamp);
    /// Ends the read of `file`: with its content if it was read whole, otherwise with how long to
    /// wait before asking again, or with neither if the read failed or gave way.
    Found finish(const std::filesystem::path& file, const Held& content, const Stamp& stamp,
                 std::optional<std::chrono::milliseconds> askAfter);
    /// What a request finds of a file that is being written: to wait for it a little longer.
    static Found restless(Entry& entry, std::chrono::milliseconds askAfter);
    /// Asks `again` once the read of `file` under way ends.
    void await(const std::filesystem::path& file, std::function<void()> again);

    Folder folder;
    /// Held only to look up or enter a file, never while reading or compressing.
    std::mutex mutex;
    std::map<std::filesystem::path, Entry> files;
    std::chrono::steady_clock::time_point nextCheck;
    std::stop_source stopping;
};

}  // namespace brivomar::server
