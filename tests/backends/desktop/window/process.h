#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace brivomar {

/// A child process, with its stdout and stderr on one pipe. It is ended with this object.
class Process {
public:
    explicit Process(std::vector<std::string> command);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    /// Its exit status, or 128 and the signal that ended it; nothing if it runs on past `limit`.
    std::optional<int> wait(std::chrono::milliseconds limit = kPatience);
    /// Waits for its first line of output.
    std::string firstLine();
    const std::string& output() const { return received; }
    void terminate() const;

    static constexpr std::chrono::seconds kPatience{60};

private:
    bool receive(std::chrono::milliseconds limit);

    pid_t id = 0;
    int pipeEnd = -1;
    bool closed = false;
    std::string received;
    std::optional<int> status;
};

}  // namespace brivomar
