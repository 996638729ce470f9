// Measures the app as the desktop backend draws it, and fails if a figure misses its target. The
// stores lie in TMPDIR, which should be on a real disk.

#include <cstdlib>
#include <exception>

#include "tools/bench/bench.h"

int main() {
    using namespace brivomar::bench;
    try {
        Surface surface;
        Report report;
        measureMemory(surface, report);
        measureOpening(surface, report);
        measureFramesAndTouches(surface, report);
        return report.allMet() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brivomar-bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
