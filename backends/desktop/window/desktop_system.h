#pragma once

#include "platform/system.h"

namespace brivomar {

/// Opens addresses in the user's browser, shares through the clipboard and traces to stderr.
class DesktopSystem : public System {
public:
    void open(const std::string& address) override;
    SharedVia share(const std::string& title, const std::string& message) override;
    void exit() override { exitAsked = true; }
    void trace(const std::string& line) override;

    bool exiting() const { return exitAsked; }

private:
    bool exitAsked = false;
};

}  // namespace brivomar
