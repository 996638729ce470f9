#pragma once

#include "leaderboard/board_host.h"
#include "ui/button.h"

namespace brivomar {

/// The page on which the player names themselves and posts a score, once at most.
class SubmitForm : public Node {
public:
    /// `posted` is called when the server has taken the score.
    SubmitForm(Node& parent, BoardHost& host, Number points, Action posted);

private:
    void writeChar(char letter);
    void erase();
    void submitMe();
    void askConsent();
    void finalSubmit();
    void submitResult();
    void handleLoadError();

    BoardHost& host;
    Number points;
    Action handleLoadSuccessful;
    Label& tf_name;
    Button& btnSubmit;
    Label& sending;
    Label& failure;
    Button& btnClose2;
    Request post = request();
};

}  // namespace brivomar
