#pragma once

#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/http.h"
#include "platform/storage.h"
#include "platform/system.h"

namespace brivomar {

/// Everything that a device provides. It all outlives the app.
struct Platform {
    Typeface& typeface;
    PictureDecoder& pictures;
    AudioOut& audio;
    Storage& storage;
    Assets& assets;
    Http& http;
    System& system;
};

}  // namespace brivomar
