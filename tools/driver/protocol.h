#pragma once

#include <string>
#include <string_view>

#include "tools/driver/driver.h"

namespace brivomar {

/// Carries out one line of `brivomar-drive`'s input and gives the answer, one line of JSON. The
/// device's events go into the answer and are cleared.
std::string answerCommand(Driver& driver, std::string_view line);

/// The line that ends a request with `body`, which may hold any bytes.
std::string replyCommand(RequestId id, std::string_view body);

}  // namespace brivomar
