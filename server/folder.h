#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "server/mapped_bytes.h"

namespace brivomar::server {

/// A folder whose files may be handed out, and no others.
class Folder {
public:
    /// Throws unless `path` is a folder.
    explicit Folder(const std::filesystem::path& path);

    /// The regular file that `name` leads to, unless "..", an absolute path or a symbolic link
    /// takes it outside the folder.
    std::optional<std::filesystem::path> find(const std::string& name) const;

private:
    std::filesystem::path root;
};

/// Throws if the file cannot be read.
std::string readFile(const std::filesystem::path& file);

/// What tells one version of a file from another: a file replaced by another of the same size and
/// time still has another inode or change time, which no program sets.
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

/// A regular file opened for reading, closed with this.
class OpenFile {
public:
    /// Throws a `Refusal` if `file` is not there, and an error if it is no regular file.
    explicit OpenFile(const std::filesystem::path& file);
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    /// As the file was when it was opened.
    const Stamp& opened() const { return stamp; }

    /// The bytes of the file as opened, its size then and no more; nothing if it has fewer now.
    /// One that is written meanwhile may hold anything: check `isAsOpened` after.
    std::optional<MappedBytes> readToSize() const;

    /// Whether the file is still the one that was opened, unchanged since. A change that keeps its
    /// size is told only by its times, so only where the file system marks them finer than its
    /// clock's tick, as Linux does once a time has been looked at, or a tick after the last change.
    bool isAsOpened() const;

private:
    int descriptor;
    Stamp stamp;
};

}  // namespace brivomar::server
