#pragma once

#include <filesystem>

#include "backends/desktop/descriptor.h"
#include "platform/storage.h"

namespace brivomar {

/// Keeps each text as `<name>.json` in one folder, which it has to itself for as long as it lives.
class FileStorage : public Storage {
public:
    /// Makes the folder if need be. Throws `std::runtime_error`, with a message for the user, when
    /// it cannot be used or another instance is using it.
    explicit FileStorage(const std::filesystem::path& dataDir);

    /// Only a plain file of at most `kMostStoreBytes` is read. Anything else at that name, such as
    /// a pipe or a link to a device, reads as the empty text at once, so that it is set aside.
    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, std::string_view text) override;
    /// To `<name>.json.damaged-N`, with the first free N from 1.
    bool setAside(const std::string& name) override;

private:
    std::filesystem::path fileOf(const std::string& name) const;
    bool move(const std::filesystem::path& from, const std::filesystem::path& to);

    std::filesystem::path folder;
    Descriptor lockedFolder;
};

}  // namespace brivomar
