#include "server/folder.h"

#include <fstream>
#include <stdexcept>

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

}  // namespace brivomar::server
