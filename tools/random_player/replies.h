#pragma once

#include <string>

#include "platform/http.h"
#include "runtime/random.h"

namespace brivomar {

/// What a sound server might answer: an icon, or a list with every column that the app reads.
std::string goodReply(const HttpRequest& request, Random& random);

/// `body` cut short, garbled, or replaced by something that a proxy might send.
std::string broken(std::string body, Random& random);

}  // namespace brivomar
