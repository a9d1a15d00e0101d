#pragma once

// The child processes of the simulated device (its engine, its DNS-SD
// publisher): started with our environment and none of our descriptors
// beyond the standard three, ended with SIGTERM and, when that does not end
// them in time, SIGKILL. A child ends with the simulator, however that ends:
// killed, it would otherwise go on holding what it holds (the channel, an
// announcement, whatever reads our trace).

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// How long a child has to end after SIGTERM before it is killed.
constexpr std::chrono::milliseconds kSimChildGrace{3000};

// Starts argv[0] (searched on PATH when it names no folder); its standard
// output goes to /dev/null with `silent`, else where ours goes. Every other
// descriptor of ours is closed in the child: a listening socket it kept
// would go on accepting connections while we restart. The child's id, or -1.
pid_t StartSimChild(std::vector<std::string> argv, bool silent);
// SIGTERM to the child, SIGKILL when it has not ended within `grace`, and
// waits for it; `child` is -1 afterwards.
void EndSimChild(pid_t& child, std::chrono::milliseconds grace = kSimChildGrace);
