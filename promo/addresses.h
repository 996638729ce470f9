#pragma once

#include <string>
#include <string_view>

#include "platform/system.h"
#include "runtime/random.h"

namespace brivomar {

/// The address of an app's page in the phone's store.
std::string marketLink(std::string_view appId);

/// Opens an address that came from the server, unchanged, if it leads to the web or to a store.
/// Any other is ignored.
void openUntrusted(System& system, const std::string& address);

/// The shortest decimal text, without an exponent, that reads back as `number`, which is finite.
std::string shortestDecimal(double number);

/// A query that differs every time, so that no cache answers a request for a list.
std::string freshQuery(Random& random);

}  // namespace brivomar
