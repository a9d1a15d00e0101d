#include "SimulatorChild.h"

#include "StopChild.h"

#include "devicelink/local/CVXAL_FullDuplexController.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

SimulatorChild::~SimulatorChild()
{
    Stop();
}

bool SimulatorChild::Start(const std::string& prefix, const std::vector<std::string>& extraArguments)
{
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::vector<std::string> args = {QUARNA_DEVICESIM_PATH, "--local", "--capture", "/dev/null"};
    args.insert(args.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    setenv(CVXAL_FullDuplexController::kPrefixVariable, prefix.c_str(), 1);
    const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    m_input = input[1];
    if (rc != 0) {
        m_pid = -1;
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
