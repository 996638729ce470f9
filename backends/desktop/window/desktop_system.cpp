#include "backends/desktop/window/desktop_system.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <iostream>

#include "runtime/network.h"

namespace brivomar {
namespace {

/// The web and the app stores. The opener could take anything else for a local file to run.
constexpr std::array kSchemes{"https", "http", "market", "amzn"};

}  // namespace

void DesktopSystem::open(const std::string& address) {
    const bool safe = std::any_of(kSchemes.begin(), kSchemes.end(), [&address](const char* scheme) {
        return hasScheme(address, scheme);
    });
    // SDL hands the address to the opener as one argument, with no shell in between.
    if (!safe || SDL_OpenURL(address.c_str()) != 0) trace("an address could not be opened");
}

SharedVia DesktopSystem::share(const std::string& /*title*/, const std::string& message) {
    return SDL_SetClipboardText(message.c_str()) == 0 ? SharedVia::Clipboard : SharedVia::Nothing;
}

void DesktopSystem::trace(const std::string& line) {
    std::cerr << line + '\n';
}

}  // namespace brivomar
