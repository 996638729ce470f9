#pragma once

#include <chrono>

#include "server/message.h"
#include "server/score_book.h"

namespace brivomar::server {

/// Hands the score that `request` posts to the score book, and replies once it is durable.
Reply submitScore(const Request& request, ScoreBook& scores, std::chrono::sys_seconds now);

/// The all-time, today's or yesterday's table of the board that `request` names.
Reply loadTable(const Request& request, ScoreBook& scores, std::chrono::sys_seconds now);

}  // namespace brivomar::server
