#pragma once

#include <string>
#include <vector>

#include "runtime/form.h"
#include "runtime/store.h"

namespace brivomar {

inline constexpr std::size_t kLongestNickname = 20;

struct ScoreSubmission {
    std::string nickname;
    Number score = 0;
    int gameID = 0;
    /// Left out of the post when 0.
    int gameMode = 0;

    static std::string address(const std::string& server);
    FormFields fields() const;
};

/// The values are the day codes of the request.
enum class Period { AllTime, Today, Yesterday };

struct TableRequest {
    int gameID = 0;
    int gameMode = 0;
    Period period = Period::AllTime;

    std::string address(const std::string& server) const;
};

struct TableRow {
    std::string nick;
    std::string score;
};

/// The rows in the server's order, bounded in number and length since the reply is untrusted.
using TableReply = std::vector<TableRow>;
TableReply readTable(const Variables& reply);

}  // namespace brivomar
