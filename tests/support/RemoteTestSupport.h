#pragma once

// Small aids of the remote link's tests: a port where connections are
// refused, the process's thread count, and services announced through the
// system's avahi daemon.

#include <string>
#include <sys/types.h>

namespace quarna_test {

// A bound socket of 127.0.0.1 that does not listen: connections to its port
// are refused, and no other test can take the port meanwhile.
class RefusedPort {
public:
    RefusedPort();
    ~RefusedPort();
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    const std::string& Text() const { return m_port; }

private:
    int m_fd = -1;
    std::string m_port;
};

// The threads of this process now.
int ThreadCount();

// A name no other test, and no other run, announces.
std::string UniqueServiceName(const char* what);

// Why services cannot be announced and found here (no avahi daemon is
// reachable, or avahi-publish cannot be run); empty when they can.
std::string DnsSdUnavailableReason();

// avahi-publish announcing one "_http._tcp" service until destroyed.
class Announcement {
public:
    Announcement(const std::string& name, const std::string& port);
    ~Announcement();
    Announcement(const Announcement&) = delete;
    Announcement& operator=(const Announcement&) = delete;

    bool Running() const { return m_pid > 0; }
    void Withdraw();

private:
    pid_t m_pid = -1;
};

} // namespace quarna_test
