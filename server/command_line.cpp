/*
 * Turns the program's arguments into Settings and finds the default catalogue. parseCommandLine
 * walks pairs of option and value, hands the value of --listen to parseEndpoint, and calls
 * shippedCatalogue only after the loop, so a missing shipped file matters only when no --catalogue
 * was given.
 */
#include "server/command_line.h"

#include <limits>

#include "server/text.h"

namespace brivomar::server {
namespace {

constexpr int kDefaultPort = 8080;

Endpoint parseEndpoint(const std::string& text) {
    // The last colon separates the port, as an IPv6 host has colons of its own: "[::1]:8080" gives
    // port 8080 and, once the brackets are off, host "::1".
    const std::size_t colon = text.rfind(':');
    // Without a colon, npos + 1 would wrap to 0 and a bare "8080" would serve as its own port.
    const auto port = parseWholeNumber(colon == std::string::npos ? "" : text.substr(colon + 1));
    std::string host = text.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    if (host.empty() || !port || *port > std::numeric_limits<std::uint16_t>::max()) {
        throw UsageError("--listen needs HOST:PORT, such as 127.0.0.1:8080, not " + text);
    }
    return {host, static_cast<int>(*port)};
}

}  // namespace

Settings parseCommandLine(std::span<const std::string> arguments) {
    Settings settings{.listen = {.port = kDefaultPort}};
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& option = arguments[i];
        const auto value = [&] {
            std::string next = i + 1 < arguments.size() ? arguments[i + 1] : "";
            // Refusing a leading "--" makes "--db --listen" a complaint about --db instead of a
            // database named "--listen".
            if (next.empty() || next.starts_with("--")) throw UsageError(option + " needs a value");
            return next;
        };
        if (option == "--db") {
            settings.database = value();
        } else if (option == "--listen") {
            settings.listen = parseEndpoint(value());
        } else if (option == "--catalogue") {
            settings.catalogue = value();
        } else if (option == "--web") {
            settings.web = value();
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    if (settings.database.empty()) throw UsageError("--db FILE is required");
    if (settings.catalogue.empty()) settings.catalogue = shippedCatalogue();
    return settings;
}

std::filesystem::path shippedCatalogue() {
    const auto programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // For a program in /opt/x/bin this tries /opt/x/bin/share first, then /opt/x/share.
    for (const auto& prefix : {programFolder, programFolder.parent_path()}) {
        auto file = prefix / "share/brivomar/catalogue/catalogue.json";
        if (std::filesystem::exists(file)) return file;
    }
    throw UsageError("the shipped catalogue is missing; name one with --catalogue FILE");
}

}  // namespace brivomar::server
