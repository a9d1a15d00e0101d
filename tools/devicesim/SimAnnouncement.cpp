#include "SimAnnouncement.h"

#include "SimChildProcess.h"

bool SimAnnouncement::Announce(std::uint16_t port)
{
    Withdraw();
    // Its "Established" line goes with our trace (standard output is there
    // already).
    m_publisher = StartSimChild({"avahi-publish", "-s", m_name, "_http._tcp", std::to_string(port)}, false);
    return m_publisher > 0;
}

void SimAnnouncement::Withdraw()
{
    EndSimChild(m_publisher);
}
