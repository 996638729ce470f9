#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brivomar {

/// A JPEG file as it may be handed to stb_image, which trusts parts of it too far: without its
/// metadata. Nothing when it would overrun the decoder's tables or keep it busy for minutes.
std::optional<std::string> guardedJpeg(std::string_view file);

}  // namespace brivomar
