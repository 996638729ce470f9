/*
 * Forks a child that plays the seeds one after another and writes each command to a temporary file
 * that both processes share. If the child ends in anything but success, the parent reads the file
 * back and prints the script of the seed that was being played. If all goes well, the child itself
 * prints the summary, since `Reach` is filled only in its memory.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>

#include "runtime/text.h"
#include "tools/random_player/random_player.h"

namespace brivomar {
namespace {

constexpr int kUsageError = 2;
constexpr std::string_view kUsage = R"(usage: brivomar-random FIRST_SEED SEEDS ACTIONS

Plays the app at random, for ACTIONS actions from each of SEEDS seeds and each time on empty stores,
while flushes fail and replies come late, broken or never. It checks that the overall score is the
sum of the games' totals, that no history shrinks, that a touch or Back always leads on, and that
every resting screen is laid out soundly.

At the end it lists where it has been. After a fault, a crash or a hang it prints a script instead:
  brivomar-drive --data-dir EMPTY_FOLDER --seed SEED < SCRIPT
)";

/// An action that takes this long has hung.
constexpr unsigned kHangSeconds = 120;

struct Plan {
    std::int64_t firstSeed = 0;
    std::int64_t seeds = 0;
    std::int64_t actions = 0;
};

/// How far the player got.
struct Reach {
    void print() const {
        std::cout << places.size() << " screens and panels, with the actions taken on each:\n";
        for (const auto& [place, count] : places)
            std::cout << "  " << place << ": " << count << '\n';
        std::cout << "The best score in each history:\n";
        for (const auto& [name, score] : best) std::cout << "  " << name << ": " << score << '\n';
    }

    std::map<std::string, std::int64_t> places;
    std::map<std::string, Number> best;
};

void playSeed(std::int64_t seed, std::int64_t actions, std::FILE* script, Reach& reach) {
    // Each seed starts the file afresh, so it holds only the commands of the seed that is under
    // way.
    std::rewind(script);
    if (::ftruncate(::fileno(script), 0) != 0) throw std::runtime_error("cannot write the script");
    std::fprintf(script, "%s\n", std::to_string(seed).c_str());
    // What stays in the stdio buffer dies with a crashed process, so each line is flushed as soon
    // as it is written.
    std::fflush(script);
    Session session(seed, [script](const std::string& command) {
        std::fprintf(script, "%s\n", command.c_str());
        std::fflush(script);
    });
    // The complement gives the player another seed than the app's, while the one number still
    // fixes both.
    RandomPlayer player(session, ~seed, RandomPlayer::Luck::Bad);
    // `alarm` replaces the one still pending, so the limit holds for one action and not for the
    // whole seed. By default its signal ends the process, and the parent then reports that signal.
    for (std::int64_t done = 0; done < actions; ++done) {
        ::alarm(kHangSeconds);
        ++reach.places[session.view().place];
        player.act();
    }
    for (const auto& [name, history] : session.audit().histories()) {
        for (const Number score : history) reach.best[name] = std::max(reach.best[name], score);
    }
}

void play(const Plan& plan, std::FILE* script) {
    Reach reach;
    for (std::int64_t index = 0; index < plan.seeds; ++index) {
        playSeed(plan.firstSeed + index, plan.actions, script, reach);
    }
    reach.print();
}

/// The file's first line is the seed.
void printScript(std::FILE* script) {
    // The child's writes have moved the offset that both processes share, so reading has to start
    // with a rewind.
    std::rewind(script);
    std::string text;
    for (int byte = 0; (byte = std::fgetc(script)) != EOF;) text += static_cast<char>(byte);
    const std::size_t seedEnd = text.find('\n');
    std::cerr << "brivomar-random: replay the script on standard output with --seed "
              << text.substr(0, seedEnd) << '\n';
    std::cout << text.substr(seedEnd + 1);
}

/// A child process plays, so that the script is printed however that ends.
int supervise(const Plan& plan) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> script(std::tmpfile(), std::fclose);
    // Without a temporary file there is no fork, and -1 leads to the same error.
    const pid_t child = script ? ::fork() : -1;
    if (child < 0) throw std::runtime_error("cannot start the player");
    if (child == 0) {
        // A `Fault` thrown in here is caught by the child's own `main`, which prints it and
        // returns failure.
        play(plan, script.get());
        return EXIT_SUCCESS;
    }
    int status = 0;
    if (::waitpid(child, &status, 0) == child && status == 0) return EXIT_SUCCESS;
    if (WIFSIGNALED(status)) std::cerr << "brivomar-random: signal " << WTERMSIG(status) << '\n';
    printScript(script.get());
    return EXIT_FAILURE;
}

int run(const std::vector<std::string_view>& arguments) {
    Numbers numbers;
    for (const std::string_view each : arguments) numbers.push_back(parseWhole(each).value_or(-1));
    // What `parseWhole` rejects has become -1, so one test covers it along with the negative
    // numbers.
    if (numbers.size() != 3 || *std::min_element(numbers.begin(), numbers.end()) < 0) {
        std::cerr << kUsage;
        return kUsageError;
    }
    return supervise({.firstSeed = numbers[0], .seeds = numbers[1], .actions = numbers[2]});
}

}  // namespace
}  // namespace brivomar

int main(int argc, char** argv) {
    try {
        return brivomar::run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::cerr << "brivomar-random: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
