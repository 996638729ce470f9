#include "server/folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <stdexcept>

#include "server/message.h"

namespace brivomar::server {

namespace fs = std::filesystem;

Folder::Folder(const fs::path& path) : root(fs::absolute(path)) {
    if (!fs::is_directory(path)) throw std::runtime_error(path.string() + " is not a folder");
}

std::optional<fs::path> Folder::resolved() const {
    std::error_code error;
    fs::path folder = fs::canonical(root, error);
    if (error) return std::nullopt;
    return folder;
}

namespace {

/// Whether `file` lies in `folder`, both with every link followed.
bool liesIn(const fs::path& file, const fs::path& folder) {
    const fs::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::optional<fs::path> Folder::find(const std::string& name) const {
    if (name.find('\0') != std::string::npos) return std::nullopt;
    // The file is found from this one resolution of the folder, so that a switch of its link
    // meanwhile cannot mix the two.
    const std::optional<fs::path> folder = resolved();
    if (!folder) return std::nullopt;
    std::error_code error;
    fs::path file = fs::canonical(*folder / name, error);
    if (error || !fs::is_regular_file(file, error) || !liesIn(file, *folder)) return std::nullopt;
    return file;
}

bool Folder::holds(const fs::path& file) const {
    const std::optional<fs::path> folder = resolved();
    return folder && liesIn(file, *folder);
}

std::string readFile(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    std::string bytes(error ? 0 : size, '\0');
    std::ifstream stream(file, std::ios::binary);
    if (error || !stream.read(bytes.data(), std::ssize(bytes))) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return bytes;
}

Stamp Stamp::of(const struct stat& status) {
    return {.device = status.st_dev,
            .inode = status.st_ino,
            .size = status.st_size,
            .modified = status.st_mtim,
            .changed = status.st_ctim};
}

std::optional<Stamp> Stamp::of(const fs::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return std::nullopt;
    return of(status);
}

bool Stamp::operator==(const Stamp& other) const {
    const auto same = [](const timespec& one, const timespec& another) {
        return one.tv_sec == another.tv_sec && one.tv_nsec == another.tv_nsec;
    };
    return device == other.device && inode == other.inode && size == other.size &&
           same(modified, other.modified) && same(changed, other.changed);
}

namespace {

/// Takes a read lease on `descriptor`, and tells what that says of the file's writers.
OpenFile::Writers leaseForReading(int descriptor) {
    // The system signals a holder of a lease when another process would write the file, with SIGIO
    // unless told otherwise, which would end this one. It is let go of soon enough without.
    static const bool kBreaksIgnored = [] { return std::signal(SIGIO, SIG_IGN) != SIG_ERR; }();
    if (kBreaksIgnored && fcntl(descriptor, F_SETLEASE, F_RDLCK) == 0) {
        return OpenFile::Writers::None;
    }
    // Otherwise a file of another owner, to a process without CAP_LEASE, or a file system that
    // grants no leases.
    return errno == EAGAIN ? OpenFile::Writers::Writing : OpenFile::Writers::Untold;
}

}  // namespace

OpenFile::OpenFile(const fs::path& file)
    // Never to wait on a pipe put in the place of a file since it was found.
    : descriptor(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    // A file that was deleted since it was found is not found.
    if (descriptor < 0 && errno == ENOENT) throw Refusal(Status::NotFound, "not found");
    if (descriptor < 0) throw std::runtime_error("cannot open " + file.string());
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        // No destructor runs for what its constructor did not make.
        close(descriptor);
        throw std::runtime_error("cannot read " + file.string());
    }
    held = leaseForReading(descriptor);
    // Looked at again under the lease: a writer may have closed the file between.
    if (held == Writers::None && fstat(descriptor, &status) != 0) {
        close(descriptor);
        throw std::runtime_error("cannot read " + file.string());
    }
    stamp = Stamp::of(status);
}

OpenFile::~OpenFile() {
    // Which lets go of the lease, and so of any writer that waits for it.
    close(descriptor);
}

std::optional<MappedBytes> OpenFile::readToSize(const std::stop_token& stop) const {
    // Read a piece at a time, so that a stop need not wait for the whole of a large file.
    constexpr std::size_t kPieceBytes = std::size_t{8} << 20;
    const auto size = static_cast<std::size_t>(stamp.size);
    MappedBytes bytes(size);
    for (std::size_t filled = 0; filled < size;) {
        if (stop.stop_requested()) return std::nullopt;
        const ssize_t got = pread(descriptor, bytes.data() + filled,
                                  std::min(kPieceBytes, size - filled), static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw std::runtime_error("cannot read a file of the page");
        if (got == 0) return std::nullopt;
        filled += static_cast<std::size_t>(got);
    }
    bytes.fill(size);
    return bytes;
}

bool OpenFile::isAsOpened() const {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && Stamp::of(status) == stamp;
}

}  // namespace brivomar::server
