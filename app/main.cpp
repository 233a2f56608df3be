// slingbrawl: picks the backends, sets up the data folder, the log and the services, registers
// the game and runs the frame loop.
#include <cstdio>

#include "app/options.hpp"
#include "app/runner.hpp"

int main(int argc, char** argv) {
    auto parsed = app::ParseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return app::Run(*parsed.options);
}
