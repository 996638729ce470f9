/*
 * Reads whole files and finds the folder that the app's own files lie in, which it knows by the
 * font inside.
 */
#include "backends/desktop/files.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <stdexcept>

#include "backends/desktop/descriptor.h"

namespace brivomar {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& file) {
    const Descriptor source(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!source.isOpen()) return std::nullopt;
    std::string text;
    std::array<char, 16384> block;
    while (const ssize_t count = ::read(source.get(), block.data(), block.size())) {
        if (count > 0) text.append(block.data(), count);
        // An interrupted read falls through both checks and is tried again; any other error
        // discards what was read so far.
        if (count < 0 && errno != EINTR) return std::nullopt;
    }
    return text;
}

fs::path findShareDir() {
    const fs::path home = fs::read_symlink("/proc/self/exe").parent_path();
    // A program in /opt/app/bin is served by /opt/app/bin/share/brivomar first, then by
    // /opt/app/share/brivomar.
    for (const fs::path& prefix : {home, home.parent_path()}) {
        fs::path folder = prefix / "share/brivomar";
        if (fs::exists(fontFile(folder))) return folder;
    }
    throw std::runtime_error("cannot find the app's files: no share/brivomar with its font in " +
                             home.string() + " or the folder above");
}

fs::path fontFile(const fs::path& shareDir) {
    return shareDir / "Andika-Bold.ttf";
}

}  // namespace brivomar
