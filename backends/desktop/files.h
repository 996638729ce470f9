#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/storage.h"

namespace brivomar {

/// The whole file; nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& file);

/// The folder of the files that ship with the app: `share/brivomar` beside the running program, or
/// beside its folder when it is installed. Throws `std::runtime_error` when there is none.
std::filesystem::path findShareDir();

std::filesystem::path fontFile(const std::filesystem::path& shareDir);

class FileAssets : public Assets {
public:
    explicit FileAssets(std::filesystem::path shareDir) : folder(std::move(shareDir)) {}

    std::optional<std::string> read(const std::string& path) override {
        return readFile(folder / path);
    }

private:
    std::filesystem::path folder;
};

}  // namespace brivomar
