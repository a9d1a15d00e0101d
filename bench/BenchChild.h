#pragma once

// Small helpers for measuring programs that run the simulator and the
// engine host as children.

#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// Starts `path` with the arguments, standard input from `in` (the
// program's own when -1), standard output to `out` and standard error to
// /dev/null; the child's pid, or -1.
pid_t SpawnChild(const char* path, std::vector<const char*> args, int in, int out);

// The child's resident size (VmRSS) in KiB, -1 when it cannot be read.
long ResidentKiB(pid_t pid);

// Writes the text and a line end in one piece.
bool WriteLine(int fd, const std::string& line);

// The end of a run of the host against the simulator: signals the host
// (when it still runs) and waits for it, closes the simulator's input, at
// whose end it stops, waits for it, then joins the reader of its output and
// closes that.
void EndRun(pid_t host, int hostSignal, pid_t sim, int simInput, std::thread& reader, int simOutput);
