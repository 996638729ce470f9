#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "server/http_listener.h"

namespace brivomar::server {

struct Settings {
    std::filesystem::path database;
    std::filesystem::path catalogue;
    std::optional<std::filesystem::path> web;  ///< The folder of the built web page.
    Endpoint listen;
    /// Dates the posts and decides which day is today. Called from several threads.
    std::function<std::chrono::system_clock::time_point()> clock = std::chrono::system_clock::now;
};

}  // namespace brivomar::server
