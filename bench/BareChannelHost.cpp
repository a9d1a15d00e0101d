#include "BareChannelHost.h"

#include "StopChild.h"

#include "devicelink/local/VXAL_IPC.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

int32_t BareChannelHost::AnswerEmpty(void*, uint32_t, const uint8_t*, uint32_t, uint8_t*, uint32_t* pReplySize)
{
    *pReplySize = 0;
    return 0;
}

BareChannelHost::~BareChannelHost()
{
    Stop();
}

bool BareChannelHost::Start(int channel, const std::string& prefix)
{
    int ready[2];
    int input[2];
    if (pipe(ready) != 0 || pipe(input) != 0)
        return false;
    m_pid = fork();
    if (m_pid < 0)
        return false;
    if (m_pid == 0) {
        close(ready[0]);
        close(input[1]);
        setenv(CVXAL_FullDuplexController::kPrefixVariable, prefix.c_str(), 1);
        CVXAL_FullDuplexController* pHost = nullptr;
        const int rc = VXAL_IPC_init(true, channel, &AnswerEmpty, nullptr, &pHost);
        const char status = rc == 0 ? 'R' : 'F';
        if (write(ready[1], &status, 1) != 1 || rc != 0)
            _exit(1);
        // Serves until the parent closes the pipe.
        char c;
        while (read(input[0], &c, 1) > 0) {
        }
        VXAL_IPC_close(pHost);
        _exit(0);
    }
    close(ready[1]);
    close(input[0]);
    m_input = input[1];
    char status = 'F';
    const bool ok = read(ready[0], &status, 1) == 1 && status == 'R';
    close(ready[0]);
    return ok;
}

void BareChannelHost::Stop()
{
    StopChild(m_input, m_pid);
}
