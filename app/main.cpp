// slingbrawl: picks the backends, sets up the data folder, the log and the services, registers
// the game and runs the frame loop.
#include <cstdio>

#include "app/options.hpp"
#include "app/runner.hpp"

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // In a page, Run hands the frame loop to the browser and leaves by unwinding to it, with its
    // objects left where they are on the stack. main must own nothing that needs cleaning up, or
    // the unwinding would hand that stack back for reuse while the game still lives on it.
    static app::ParseResult parsed;
    parsed = app::ParseOptions(argc, argv);
#else
    auto parsed = app::ParseOptions(argc, argv);
#endif
    if (!parsed.options) return parsed.exitCode;
    return app::Run(*parsed.options);
}
