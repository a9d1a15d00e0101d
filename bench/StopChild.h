#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Ends a child that serves until its standard input closes: closes our end
// of that pipe and waits for the child. Both are reset, so a second call
// does nothing.
inline void StopChild(int& input, pid_t& pid)
{
    if (input >= 0)
        close(input);
    input = -1;
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    pid = -1;
}
