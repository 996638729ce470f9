/*
 * Makes and filters the addresses that the promotional pages hand to the system or ask the server
 * for.
 */
#include "promo/addresses.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

#include "runtime/network.h"

namespace brivomar {

std::string marketLink(std::string_view appId) {
    return std::string("market://details?id=").append(appId);
}

void openUntrusted(System& system, const std::string& address) {
    const auto schemes = {"http", "https", "market", "amzn"};
    // An address whose scheme is not in the list is dropped without a word to the caller.
    if (std::any_of(schemes.begin(), schemes.end(),
                    [&address](const char* scheme) { return hasScheme(address, scheme); })) {
        system.open(address);
    }
}

// Found by trial, since the browser build's library cannot do it in one step.
std::string shortestDecimal(double number) {
    // For 0.25 the tries are "0", "0.2" and "0.25", and the third reads back equal. The loop has
    // no other end, so a number that is not finite would keep it running.
    for (int places = 0;; ++places) {
        std::stringstream text;
        // The classic locale keeps the decimal point a "." whatever the global locale is.
        text.imbue(std::locale::classic());
        text << std::fixed << std::setprecision(places) << number;
        double readBack = 0;
        text >> readBack;
        if (readBack == number) return text.str();
    }
}

std::string freshQuery(Random& random) {
    constexpr double kBound = 100;
    return "?c=" + shortestDecimal(random.unit() * kBound);
}

}  // namespace brivomar
