/*
 * Runs the server from the command line until SIGTERM or SIGINT comes. The arguments are parsed
 * first, then the server is built and its address printed, and the main thread sleeps until a
 * signal. A standard exception from these steps ends as a message on stderr and a failing exit
 * code.
 */
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "server/command_line.h"
#include "server/server.h"

namespace brivomar::server {
namespace {

constexpr int kUsageExitCode = 2;

void serveUntilSignalled(const Settings& settings) {
    // Blocked before any thread starts, so that all inherit the mask and only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    raiseDescriptorLimit();
    const Server server(settings);
    std::cout << server.address() << '\n' << std::flush;
    int received = 0;
    // Which signal came makes no difference: returning destroys the server, and main then reports
    // success.
    sigwait(&stopSignals, &received);
}

}  // namespace
}  // namespace brivomar::server

int main(int argc, char** argv) {
    using namespace brivomar::server;
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        // Found at any position, it wins: the other arguments go unparsed, so a wrong one beside
        // it raises no error.
        if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
            std::cout << kUsage;
        } else {
            serveUntilSignalled(parseCommandLine(arguments));
        }
        return EXIT_SUCCESS;
    } catch (const UsageError& error) {
        std::cerr << "brivomar-server: " << error.what() << "\nTry brivomar-server --help.\n";
        return kUsageExitCode;
    } catch (const std::exception& error) {
        std::cerr << "brivomar-server: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
