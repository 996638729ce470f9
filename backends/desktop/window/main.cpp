/*
 * Parses the command line, runs the app until it ends and turns exceptions into a message on
 * stderr and an exit code.
 */
#include <cstdlib>
#include <iostream>
#include <vector>

#include "backends/desktop/window/desktop.h"

int main(int argc, char** argv) {
    using namespace brivomar;
    constexpr int kUsageExitCode = 2;
    try {
        const Options options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::cout << kUsage;
        } else {
            Desktop(options).run();
        }
        return EXIT_SUCCESS;
    } catch (const UsageError& error) {
        // `UsageError` is itself a `std::exception`, so it has to be caught first to get its own
        // exit code.
        std::cerr << "brivomar: " << error.what() << "\nTry brivomar --help.\n";
        return kUsageExitCode;
    } catch (const std::exception& error) {
        std::cerr << "brivomar: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
