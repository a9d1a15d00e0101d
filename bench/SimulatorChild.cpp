#include "SimulatorChild.h"

#include "ChildProcess.h"
#include "StopChild.h"

#include "devicelink/local/CVXAL_FullDuplexController.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

SimulatorChild::~SimulatorChild()
{
    Stop();
}

bool SimulatorChild::Start(const std::string& prefix, const std::vector<std::string>& extraArguments)
{
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return false;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return false;
    }
    std::vector<const char*> args = {"--local", "--capture", "/dev/null"};
    for (const std::string& argument : extraArguments)
        args.push_back(argument.c_str());
    setenv(CVXAL_FullDuplexController::kPrefixVariable, prefix.c_str(), 1);
    m_pid = SpawnChild(QUARNA_DEVICESIM_PATH, args, input[0], output[1], STDERR_FILENO);
    close(input[0]);
    close(output[1]);
    m_input = input[1];
    if (m_pid < 0) {
        close(output[0]);
        return false;
    }
    std::string seen;
    bool ready = false;
    while (!ready) {
        pollfd p{output[0], POLLIN, 0};
        char chunk[256];
        const ssize_t n = poll(&p, 1, 20000) > 0 ? read(output[0], chunk, sizeof chunk) : 0;
        if (n <= 0)
            break;
        seen.append(chunk, static_cast<std::size_t>(n));
        ready = seen.find("\"ready\"") != std::string::npos;
    }
    close(output[0]);
    return ready;
}

void SimulatorChild::Stop()
{
    StopChild(m_input, m_pid);
}
