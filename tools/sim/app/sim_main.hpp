#pragma once
// The simulator's program: a league or career run across worker processes with its report, one
// battle replayed in-process, or (internally) a worker.
namespace sim {
int RunSim(int argc, char** argv);
}  // namespace sim
