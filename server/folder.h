#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>

#include "server/mapped_bytes.h"

namespace brivomar::server {

/// A folder whose files may be handed out, and no others. A symbolic link that names it is
/// followed afresh for each file, so that switching the link switches the folder at once.
class Folder {
public:
    /// Throws unless `path` is a folder.
    explicit Folder(const std::filesystem::path& path);

    /// The regular file that `name` leads to, unless "..", an absolute path or a symbolic link
    /// takes it outside the folder as it is now.
    std::optional<std::filesystem::path> find(const std::string& name) const;

    /// Whether `file`, as `find` gave it, still lies in the folder as it is now.
    bool holds(const std::filesystem::path& file) const;

private:
    /// Where the folder lies now, all links followed; nothing if it is gone.
    std::optional<std::filesystem::path> resolved() const;

    std::filesystem::path root;  ///< As given, made absolute, its links left to follow.
};

/// Throws if the file cannot be read.
std::string readFile(const std::filesystem::path& file);

/// What tells one version of a file from another: a file replaced by another of the same size and
/// time still has another inode or change time, which no program sets. A writer through a shared
/// mapping of the file may change its bytes and none of these for a while.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static Stamp of(const struct stat& status);
    /// Of what `file` names now, if anything.
    static std::optional<Stamp> of(const std::filesystem::path& file);
    bool operator==(const Stamp& other) const;
};

/// A regular file opened for reading, closed with this, and held still for it where the system
/// allows: with a read lease, which the system grants only while no process holds the file open
/// for writing, and which makes any that opens it for writing or cuts it short wait until this
/// closes it.
class OpenFile {
public:
    /// What is known of the file's writers.
    enum class Writers {
        None,     ///< None held it open, and none can write it until this closes it.
        Writing,  ///< One holds it open for writing: it may be a part of a version.
        Untold,   ///< No lease could be had, so one may be writing it meanwhile.
    };

    /// Throws a `Refusal` if `file` is not there, and an error if it is no regular file.
    explicit OpenFile(const std::filesystem::path& file);
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    Writers writers() const { return held; }

    /// The stamp of the file as it was when it was opened, under its lease if it has one.
    const Stamp& stampWhenOpened() const { return stamp; }

    /// The bytes of the file as opened, its size then and no more; nothing if it has fewer now, or
    /// if `stop` was asked for before the last of them. One that is written meanwhile may hold
    /// anything: check `isAsOpened` after, unless no writer could write it.
    std::optional<MappedBytes> readToSize(const std::stop_token& stop = {}) const;

    /// Whether the file is still the one that was opened, unchanged since. A change that keeps its
    /// size is told only by its times, so only where the kernel marks them finer than its clock's
    /// tick, as Linux does from 6.13 on for a time that has been looked at, or else a tick after
    /// the last change: Debian 12's kernel marks every time by the tick.
    bool isAsOpened() const;

private:
    int descriptor;
    Writers held = Writers::Untold;
    Stamp stamp;
};

}  // namespace brivomar::server
