#pragma once

#include <string>

namespace brivomar {

/// Where a shared message went.
enum class SharedVia { Sheet, Clipboard, Nothing };

class System {
public:
    virtual ~System() = default;

    /// Hands a web or store address to the system; the answer is not awaited.
    virtual void open(const std::string& address) = 0;
    /// Opens the share sheet, or copies the message where the device has none.
    virtual SharedVia share(const std::string& title, const std::string& message) = 0;
    /// Ends the app once the current event is over.
    virtual void exit() = 0;
    /// One line of debug output.
    virtual void trace(const std::string& line) = 0;
};

}  // namespace brivomar
