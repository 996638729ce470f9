#include "backends/desktop/file_storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace brivomar {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kFileMode = 0666;

int openFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error) {
        const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (opened >= 0) return opened;
        error.assign(errno, std::generic_category());
    }
    throw std::system_error(error, "cannot use the data directory " + folder.string());
}

bool isAbsent(const fs::path& file) {
    std::error_code ignored;
    return fs::symlink_status(file, ignored).type() == fs::file_type::not_found;
}

bool couldBeAStore(const struct stat& seen) {
    return S_ISREG(seen.st_mode) && static_cast<std::size_t>(seen.st_size) <= kMostStoreBytes;
}

/// Nothing for what is not a plain file of a store's size, without waiting for it.
std::optional<std::string> readPlainFile(const fs::path& file) {
    // Opening a device can set it going, so only what looks like a plain file is opened. Without
    // blocking, as a pipe put there since would wait for a writer.
    struct stat seen {};
    if (::stat(file.c_str(), &seen) != 0 || !couldBeAStore(seen)) return std::nullopt;
    const Descriptor source(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!source.isOpen() || ::fstat(source.get(), &seen) != 0 || !couldBeAStore(seen)) {
        return std::nullopt;
    }
    std::string text;
    std::array<char, 16384> block;
    while (const ssize_t count = ::read(source.get(), block.data(), block.size())) {
        if (count > 0) text.append(block.data(), count);
        if (count < 0 && errno != EINTR) return std::nullopt;
        // It may grow while it is read.
        if (text.size() > kMostStoreBytes) return std::nullopt;
    }
    return text;
}

bool writeToDisk(const fs::path& file, std::string_view text) {
    // Whatever a crash or someone else left at this name, even a pipe or a link, is replaced and
    // never written through.
    ::unlink(file.c_str());
    const Descriptor target(
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode));
    if (!target.isOpen()) return false;
    while (!text.empty()) {
        const ssize_t count = ::write(target.get(), text.data(), text.size());
        if (count > 0) text.remove_prefix(count);
        if (count < 0 && errno != EINTR) return false;
    }
    return ::fsync(target.get()) == 0;
}

}  // namespace

FileStorage::FileStorage(const fs::path& dataDir)
    : folder(dataDir), lockedFolder(openFolder(dataDir)) {
    // The system lifts the lock when the process ends, however it ends. A file system that has no
    // locks is no reason to refuse to start.
    if (::flock(lockedFolder.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        throw std::runtime_error("another instance is already running on the data directory " +
                                 folder.string());
    }
}

std::optional<std::string> FileStorage::read(const std::string& name) {
    const fs::path file = fileOf(name);
    if (isAbsent(file)) return std::nullopt;
    return readPlainFile(file).value_or("");
}

bool FileStorage::write(const std::string& name, std::string_view text) {
    const fs::path draft = fileOf(name) += ".new";
    if (writeToDisk(draft, text) && move(draft, fileOf(name))) return true;
    ::unlink(draft.c_str());
    return false;
}

bool FileStorage::setAside(const std::string& name) {
    for (int number = 1;; ++number) {
        const fs::path aside = fileOf(name) += ".damaged-" + std::to_string(number);
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(aside, ignored))) return move(fileOf(name), aside);
    }
}

fs::path FileStorage::fileOf(const std::string& name) const {
    return folder / (name + ".json");
}

bool FileStorage::move(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    // EINVAL: this file system cannot sync a folder, so there is nothing more to do.
    return ::fsync(lockedFolder.get()) == 0 || errno == EINVAL;
}

}  // namespace brivomar
