#include "CLocalChannelWatch.h"

#include "devicelink/local/CVXAL_FullDuplexController.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kCheckMilliseconds = 250;

} // namespace

CLocalChannelWatch::CLocalChannelWatch(int channel, QObject* parent)
    : QObject(parent)
{
    const char* prefix = std::getenv(CVXAL_FullDuplexController::kPrefixVariable);
    m_strName = std::string("/") + (prefix ? prefix : "") + "VXAL_SM_Controller_" + std::to_string(channel);
    connect(&m_Timer, &QTimer::timeout, this, &CLocalChannelWatch::slotCheck);
}

bool CLocalChannelWatch::Start()
{
    if (!Identify(m_Inode))
        return false;
    m_Timer.start(kCheckMilliseconds);
    return true;
}

bool CLocalChannelWatch::Identify(ino_t& inode) const
{
    const int fd = shm_open(m_strName.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return false;
    struct stat status {};
    const bool ok = fstat(fd, &status) == 0;
    ::close(fd);
    inode = status.st_ino;
    return ok;
}

void CLocalChannelWatch::slotCheck()
{
    ino_t inode = 0;
    if (Identify(inode) && inode == m_Inode)
        return;
    m_Timer.stop();
    emit signalLost();
}
