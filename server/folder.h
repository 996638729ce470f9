#pragma once

#include <filesystem>
#include <optional>
#include <string>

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

}  // namespace brivomar::server
