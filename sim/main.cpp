// tessel-sim: a Tessel data logger behind a pseudo-terminal.
#include <cstdio>
#include <string>
#include <vector>

#include "Options.h"
#include "Simulator.h"

int main(int argc, char** argv) {
    tessel::Options options;
    // Arguments after the program name are parsed. A usage error prints a hint and exits with 2,
    // and help exits with 0. Otherwise the simulator's exit code is returned.
    try {
        options = tessel::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const tessel::UsageError& e) {
        std::fprintf(stderr, "tessel-sim: %s\nTry 'tessel-sim --help'.\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(tessel::usageText(), stdout);
        return 0;
    }
    return tessel::Simulator(std::move(options)).run();
}
