#include "server/folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>

#include "server/message.h"

namespace brivomar::server {

namespace fs = std::filesystem;

Folder::Folder(const fs::path& path) {
    if (!fs::is_directory(path)) throw std::runtime_error(path.string() + " is not a folder");
    root = fs::canonical(path);
}

std::optional<fs::path> Folder::find(const std::string& name) const {
    if (name.find('\0') != std::string::npos) return std::nullopt;
    std::error_code error;
    fs::path file = fs::canonical(root / name, error);
    if (error || !fs::is_regular_file(file, error)) return std::nullopt;
    if (*file.lexically_relative(root).begin() == "..") return std::nullopt;
    return file;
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
    stamp = Stamp::of(status);
}

OpenFile::~OpenFile() {
    close(descriptor);
}

std::optional<MappedBytes> OpenFile::readToSize() const {
    const auto size = static_cast<std::size_t>(stamp.size);
    MappedBytes bytes(size);
    for (std::size_t filled = 0; filled < size;) {
        const ssize_t got =
            pread(descriptor, bytes.data() + filled, size - filled, static_cast<off_t>(filled));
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
