#pragma once

#include "games/timebar/play_clip.h"

namespace brivomar::timebar {

/// Asks whether to continue the saved game or to give it up for a new one.
class PromptScreen : public PlayClip {
public:
    explicit PromptScreen(TimeBarGame& game);

private:
    void addSavedGame();
    void loadLevel();
    void realStart();

    Node& mcSaved = add<Node>("mcSaved");
};

}  // namespace brivomar::timebar
