#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <string>

#include "server/folder.h"
#include "server/message.h"

namespace brivomar::server {

/// The files of the built web page. Browsers may keep them but must check back, so a new build
/// reaches them at once.
class WebPage {
public:
    /// Throws unless `folder` is a folder.
    explicit WebPage(const std::filesystem::path& folder) : folder(folder) {}

    /// The file that `request` names. Called from several threads at once.
    Reply serve(const Request& request);

private:
    struct Packed {
        std::string tag;  ///< Of the content that was compressed.
        std::shared_future<std::string> bytes;
    };

    /// `bytes`, the content of `file`, compressed once for each content that the file has.
    std::string packed(const std::filesystem::path& file, const std::string& tag,
                       const std::string& bytes);

    Folder folder;
    std::mutex packedMutex;  ///< Held only to look up or enter a file, never while compressing.
    std::map<std::filesystem::path, Packed> packedFiles;
};

}  // namespace brivomar::server
