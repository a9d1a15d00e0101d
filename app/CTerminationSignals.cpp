#include "CTerminationSignals.h"

#include "json/TraceLog.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

// Only a write is safe in a signal handler; the event loop reads it.
void OnTerminate(int)
{
    const char byte = 1;
    (void)!::write(g_signalPipe[1], &byte, 1);
}

} // namespace

CTerminationSignals::CTerminationSignals(QObject* parent)
    : QObject(parent)
{
}

CTerminationSignals::~CTerminationSignals() = default;

bool CTerminationSignals::Install()
{
    if (g_signalPipe[0] < 0 && ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    m_pNotifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, [] {
        char byte;
        while (::read(g_signalPipe[0], &byte, 1) > 0) {
        }
        TRACE(5, "Terminated\n");
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}
