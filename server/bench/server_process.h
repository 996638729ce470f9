#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace brivomar::server {

/// A server program, this build's or another, as a child process on a free loopback port, until
/// this object ends it with SIGTERM.
class ServerProcess {
public:
    /// `options` follow the database and the address, such as {"--web", "DIR"}.
    ServerProcess(const std::filesystem::path& program, const std::filesystem::path& database,
                  const std::vector<std::string>& options = {}) {
        std::vector<std::string> arguments = {program, "--db", database, "--listen", "127.0.0.1:0"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);

        std::array<int, 2> ends{};
        if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        for (char c = 0; error == 0 && read(ends[0], &c, 1) == 1 && c != '\n';) serverAddress += c;
        close(ends[0]);
        if (error != 0 || serverAddress.empty()) {
            throw std::runtime_error("cannot start " + program.string());
        }
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    /// Such as "http://127.0.0.1:8080".
    const std::string& address() const { return serverAddress; }

    /// What the program holds in memory, in bytes.
    std::size_t residentBytes() const {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        constexpr std::size_t kKibibyte = 1024;
        for (std::string word; status >> word;) {
            std::size_t kibibytes = 0;
            if (word == "VmRSS:" && status >> kibibytes) return kibibytes * kKibibyte;
        }
        throw std::runtime_error("cannot read the server's size");
    }

    /// How many times the program's threads have waited, for a socket, a lock, the disk or another
    /// thread, each of which costs a switch of threads: what a request costs beyond its work.
    std::size_t voluntarySwitches() const {
        std::size_t switches = 0;
        const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
        std::error_code gone;
        for (std::filesystem::directory_iterator task(tasks, gone), end; !gone && task != end;
             task.increment(gone)) {
            std::ifstream status(task->path() / "status");
            for (std::string word; status >> word;) {
                std::size_t count = 0;
                if (word == "voluntary_ctxt_switches:" && status >> count) switches += count;
            }
        }
        return switches;
    }

private:
    pid_t pid = 0;
    std::string serverAddress;
};

}  // namespace brivomar::server
