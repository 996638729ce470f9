/*
 * Runs a command as a child process and gathers its output and exit status. The constructor spawns
 * the child with both output streams on a pipe's write end; `receive` moves bytes from the read
 * end into `received`, and `wait` and `firstLine` loop over it. `wait` reaps the child once the
 * pipe has reported its end.
 */
#include "tests/backends/desktop/window/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <stdexcept>

namespace brivomar {

Process::Process(std::vector<std::string> command) {
    // One element beyond the words stays null, as the argument list must end in a null pointer.
    std::vector<char*> arguments(command.size() + 1);
    for (std::size_t i = 0; i < command.size(); ++i) arguments[i] = command[i].data();
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::runtime_error("no pipe");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    const int error = posix_spawnp(&id, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end open, `read` would not report the end of the output.
    close(ends[1]);
    pipeEnd = ends[0];
    if (error != 0) throw std::runtime_error("cannot start " + command[0]);
}

Process::~Process() {
    terminate();
    if (!wait()) {
        kill(id, SIGKILL);
        waitpid(id, nullptr, 0);
    }
    close(pipeEnd);
}

void Process::terminate() const {
    if (!status) kill(id, SIGTERM);
}

std::optional<int> Process::wait(std::chrono::milliseconds limit) {
    while (receive(limit)) continue;
    int raw = 0;
    if (closed && !status && waitpid(id, &raw, 0) == id) {
        // A child that SIGKILL, signal 9, ended gives 137.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    return status;
}

std::string Process::firstLine() {
    while (received.find('\n') == std::string::npos && receive(kPatience)) continue;
    return received.substr(0, received.find('\n'));
}

bool Process::receive(std::chrono::milliseconds limit) {
    pollfd readable{.fd = pipeEnd, .events = POLLIN};
    if (closed || poll(&readable, 1, static_cast<int>(limit.count())) <= 0) return false;
    std::array<char, 4096> buffer{};
    const ssize_t count = read(pipeEnd, buffer.data(), buffer.size());
    closed = count <= 0;
    if (!closed) received.append(buffer.data(), count);
    return !closed;
}

}  // namespace brivomar
