/*
 * Reads commands from standard input, has `answerCommand` carry each out on one driver, and writes
 * one line of JSON for each to standard output. Traces and error messages go to standard error, so
 * they do not mix with the answers. A command that the driver refuses is answered and the loop
 * goes on until the input ends; an exception that `answerCommand` lets through ends the program
 * with a failure.
 */
#include <charconv>
#include <iostream>
#include <span>

#include "tools/driver/protocol.h"

namespace brivomar {
namespace {

constexpr int kUsageError = 2;
constexpr std::string_view kUsage =
    R"(usage: brivomar-drive --data-dir DIR [--seed N] [--server URL]

Runs the app without a window, on a virtual clock. Without --server every request fails.
Reads one command a line, and answers each with one line of JSON.

  wait MS                            let time pass
  press NAME, release NAME, tap NAME touch the centre of an object, such as mcGuess.btnYes
  down X Y [F], up X Y [F]           touch a point of the stage, with finger F (0 to 9, 0 unless
                                     given) while others are down
  key back|menu|search|backspace     press a hardware key
  type TEXT                          type on a hardware keyboard
  background, foreground             leave the app, ending the touches that are down; return
  settle                             wait for the requests under way, and deliver their outcomes
  reply N [BODY], fail N             end the app's Nth request; \20 in BODY is the byte 0x20
  flushes fail|work                  make every flush of a store fail, or stop that
  restart                            end the app and start it again
  objects                            list the named objects that show
  layout                             list what is too small, overlaps or leaves the stage
  shot FILE [SCALE]                  draw the stage into a PNG file
)";

bool parseSeed(std::string_view text, std::uint64_t& seed) {
    // The end is checked as well, since `from_chars` stops without an error at the first character
    // that is no digit: `12x` would otherwise pass as 12. A minus sign is refused, the type being
    // unsigned.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<DriverOptions> parseOptions(std::span<const std::string_view> arguments) {
    DriverOptions options;
    for (; arguments.size() >= 2; arguments = arguments.subspan(2)) {
        const std::string_view name = arguments[0];
        const std::string_view value = arguments[1];
        if (name == "--data-dir") {
            options.dataDir = value;
        } else if (name == "--server") {
            options.server = value;
        } else if (name != "--seed" || !parseSeed(value, options.seed)) {
            // An unknown name ends up here, and so does a seed that does not parse.
            return std::nullopt;
        }
    }
    // An argument left over has no partner, as with three arguments or five.
    if (!arguments.empty() || options.dataDir.empty()) return std::nullopt;
    return options;
}

void printTraces(Driver& driver) {
    for (const std::string& line : driver.device().traces) std::cerr << line << '\n';
    // Cleared so that the next call prints only what came since.
    driver.device().traces.clear();
}

int run(const std::vector<std::string_view>& arguments) {
    if (arguments.size() == 1 && arguments[0] == "--help") {
        std::cout << kUsage;
        return EXIT_SUCCESS;
    }
    const std::optional<DriverOptions> options = parseOptions(arguments);
    if (!options) {
        std::cerr << kUsage;
        return kUsageError;
    }
    Driver driver(*options);
    printTraces(driver);
    for (std::string line; std::getline(std::cin, line);) {
        const std::string answer = answerCommand(driver, line);
        printTraces(driver);
        // Flushed after each answer, since a program at the other end of a pipe may wait for it
        // before sending the next command.
        std::cout << answer << '\n' << std::flush;
    }
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace brivomar

int main(int argc, char** argv) {
    try {
        return brivomar::run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::cerr << "brivomar-drive: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
