#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brivomar {

inline constexpr std::string_view kUsage =
    R"(Usage: brivomar [OPTION...]
Eight English spelling games. Escape goes back, and ends the app from the menu.

  --data-dir DIR   keep scores in DIR
                   (default: $XDG_DATA_HOME/brivomar, or ~/.local/share/brivomar)
  --server URL     the leaderboard server's http or https address
                   (default: $BRIVOMAR_SERVER, or the built-in address)
  --help           show this text
)";

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    bool help = false;
    std::filesystem::path dataDir;
    /// "" for the built-in address.
    std::string server;
};

/// The command line, with the environment for what it leaves open. Throws `UsageError`.
Options parseOptions(std::span<const std::string> arguments);

}  // namespace brivomar
