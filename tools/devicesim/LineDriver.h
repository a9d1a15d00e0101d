#pragma once

#include <functional>
#include <string>

// The simulator's driver: reads command lines from standard input and hands
// each non-blank one to `handle`, until end of input or until `stopFd` turns
// readable (the signal handler writes to it).
void RunLineDriver(int stopFd, const std::function<void(const std::string&)>& handle);
