#pragma once

#include "server/folder.h"
#include "server/message.h"

namespace brivomar::server {

/// The file of the built web page that `request` names. Browsers may keep it but must check back,
/// so a new build reaches them at once.
Reply serveWebFile(const Request& request, const Folder& folder);

}  // namespace brivomar::server
