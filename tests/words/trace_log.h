#pragma once

#include <string>
#include <vector>

#include "platform/system.h"

namespace brivomar {

/// A system that keeps the trace lines and does nothing else.
class TraceLog : public System {
public:
    void open(const std::string& /*address*/) override {}
    SharedVia share(const std::string& /*title*/, const std::string& /*message*/) override {
        return SharedVia::Nothing;
    }
    void exit() override {}
    void trace(const std::string& line) override { lines.push_back(line); }

    std::vector<std::string> lines;
};

}  // namespace brivomar
