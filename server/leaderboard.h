#pragma once

#include <chrono>

#include "server/message.h"
#include "server/score_book.h"

namespace brivomar::server {

/// Stores the score that `request` posts, and replies once it is durable.
Reply submitScore(const Request& request, ScoreBook& scores, std::chrono::sys_seconds now);

/// The all-time, today's or yesterday's table of the board that `request` names.
Reply loadTable(const Request& request, ScoreBook& scores, std::chrono::sys_seconds now);

}  // namespace brivomar::server
