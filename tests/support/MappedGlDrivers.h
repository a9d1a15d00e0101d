#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace quarna_test {

// The GL drivers a process has loaded (a Mesa DRI driver, a GLX or EGL
// vendor library), as the files its memory maps name; `pid` 0 is this
// process. The program draws without OpenGL, and the tests on an X display
// must not load the machine's driver: its leaks are not ours to check.
std::vector<std::string> MappedGlDrivers(pid_t pid = 0);

} // namespace quarna_test
