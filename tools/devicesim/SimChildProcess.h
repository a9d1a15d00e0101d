#pragma once

// The child processes of the simulated device (its engine, its DNS-SD
// publisher): started with our environment, ended with SIGTERM. A child ends
// with the simulator, however that ends: killed, it would otherwise go on
// holding what it holds (the channel, an announcement, whatever reads our
// trace).

#include <string>
#include <sys/types.h>
#include <vector>

// Starts argv[0] (searched on PATH when it names no folder); its standard
// output goes to /dev/null with `silent`, else where ours goes. The child's
// id, or -1.
pid_t StartSimChild(std::vector<std::string> argv, bool silent);
// SIGTERM to the child and waits for it; `child` is -1 afterwards.
void EndSimChild(pid_t& child);
