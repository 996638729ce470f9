#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/settings.h"

namespace brivomar::server {

inline constexpr std::string_view kUsage =
    R"(Usage: brivomar-server --db FILE [--listen HOST:PORT] [--catalogue FILE] [--web DIR]

Serves Brivomar's leaderboard and its lists of the maker's other apps. Prints its address,
then runs until SIGTERM or Ctrl-C.

  --db FILE           the SQLite file that holds the scores; created if missing
  --listen HOST:PORT  where to listen (default 127.0.0.1:8080); port 0 takes a free port,
                      host 0.0.0.0 opens the server to the network
  --catalogue FILE    the apps to promote, in JSON (default: the shipped catalogue)
  --web DIR           also serve the built web page in DIR
  --help              show this text
)";

class UsageError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// The settings that the program's arguments ask for. Throws a `UsageError` for bad ones.
Settings parseCommandLine(std::span<const std::string> arguments);

/// The catalogue that came with the running program, in a build folder or installed.
std::filesystem::path shippedCatalogue();

}  // namespace brivomar::server
