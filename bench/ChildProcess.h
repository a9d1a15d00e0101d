#pragma once

// Small helpers of the measuring programs that run the simulator and the
// engine host as children.

#include <string>
#include <sys/types.h>
#include <vector>

// Starts `path` with `args`, standard input from `in` (none when negative),
// standard output to `out`, standard error to /dev/null. The pid, or -1.
pid_t SpawnChild(const char* path, std::vector<const char*> args, int in, int out);

// The child's VmRSS in KiB, or -1.
long ResidentKiB(pid_t pid);

// The processor time (user and system) the child has used so far, in
// milliseconds, or -1.
long ProcessorMs(pid_t pid);

// Writes the line and its end in one write.
bool WriteLine(int fd, const std::string& line);
