/*
 * Makes up what a server sends back. An address that starts with the icon folder gets the bytes of
 * a local picture or an empty body, and any other gets an encoded list whose length is drawn from
 * a few sizes, 0 among them. `broken` takes such a body and spoils it. All chance comes from the
 * `Random` passed in, so a replay with the same seed can meet the same replies.
 */
#include "tools/random_player/replies.h"

#include <algorithm>
#include <array>

#include "backends/desktop/files.h"
#include "runtime/form.h"
#include "runtime/text.h"

namespace brivomar {
namespace {

constexpr std::string_view kIcons = "https://scores.example.com/icons/";
constexpr std::array kApps{"cobrandel", "corvinel",  "halbrecht",  "kestrune",
                           "lammerjay", "marrowind", "omblecrest", "wistrope"};
constexpr std::array kPlayers{"MAYA", "OLIVER", "GUEST", "Zoë",  "PRIYA",
                              "TOM",  "AMARA",  "LI",    "NOAH", "MAXIMILIAN WOODWARDS"};

FormFields listOf(int rows, Random& random) {
    FormFields fields{{"cant", std::to_string(rows)},
                      {"image", std::string(kIcons) + kApps.front()},
                      {"link", "https://store.example.com/details?id=com.example.app"}};
    int score = random.coin() ? 9'999'999 : 40'000;
    for (int row = 0; row < rows; ++row) {
        const std::string app = kApps[row % kApps.size()];
        // A row loses less than a third, so even 16 rows down from 40,000 the score is above 60,
        // and `below` is never handed 0.
        score -= random.below(score / 3);
        fields.emplace_back(numbered("nick", row), kPlayers[row % kPlayers.size()]);
        fields.emplace_back(numbered("score", row), std::to_string(score));
        fields.emplace_back(numbered("image", row), std::string(kIcons) + app);
        fields.emplace_back(numbered("link", row), "com.example." + app);
    }
    return fields;
}

}  // namespace

std::string goodReply(const HttpRequest& request, Random& random) {
    if (request.address.starts_with(kIcons)) {
        const std::string app = request.address.substr(kIcons.size());
        // Only a name from `kApps` becomes part of a file path.
        if (std::find(kApps.begin(), kApps.end(), app) == kApps.end()) return "";
        return readFile(findShareDir() / "catalogue/icons" / (app + ".png")).value_or("");
    }
    constexpr std::array kRowCounts{0, 1, 7, 10, 10, 16};
    return encodeForm(listOf(random.pick(kRowCounts), random));
}

std::string broken(std::string body, Random& random) {
    constexpr std::array kNonsense{"", "<html><body>502 Bad Gateway</body></html>", "cant=-1",
                                   "cant=99999999999999999999&nick0=%",
                                   "cant=2&nick0=%FF%00&image0=file:///etc/passwd&link0=%0A"};
    const int size = static_cast<int>(body.size());
    // An empty body has to leave here, as the lines below draw a place from `size`.
    if (size == 0 || random.below(3) == 0) return random.pick(kNonsense);
    // The length drawn is less than `size`, so at least the last byte is missing.
    if (random.coin()) return body.substr(0, random.below(size));
    for (int count = 1 + random.below(8); count > 0; --count) {
        const int place = random.below(size);
        body[place] = static_cast<char>(random.below(256));
    }
    return body;
}

}  // namespace brivomar
