/*
 * Passes the command line to RunSim and exits with its result.
 */
#include "tools/sim/app/sim_main.hpp"

int main(int argc, char** argv) { return sim::RunSim(argc, argv); }
