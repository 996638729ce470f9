#pragma once

#include "promo/settings.h"

namespace brivomar {

/// The built-in settings, with `server` in place of the built-in server unless it is "".
Settings makeSettings(const std::string& server);

}  // namespace brivomar
