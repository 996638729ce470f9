#pragma once

#include "launcher/launcher.h"
#include "launcher/logo.h"
#include "ui/notes.h"

namespace brivomar {

/// The intro: the app's name drops in misspelled, puts itself right, earns its tick, and rises to
/// its place on the menu.
class IntroScreen : public Screen {
public:
    explicit IntroScreen(Launcher& launcher);

protected:
    void paint(Canvas& canvas) const override;

private:
    void step(double progress);

    Logo& logo;
    Node& praise;
    Tween introClip = tween();
};

}  // namespace brivomar
