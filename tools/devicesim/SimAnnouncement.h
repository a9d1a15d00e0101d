#pragma once

// The simulated device's DNS-SD announcement: its "_http._tcp" service under
// the device's name, published by avahi-publish (started as a child process,
// its messages on our standard error) for as long as it is not withdrawn. A
// device withdraws it as it goes down and announces it again once it is up.

#include <cstdint>
#include <string>
#include <sys/types.h>

class SimAnnouncement {
public:
    explicit SimAnnouncement(std::string name) : m_name(std::move(name)) {}
    ~SimAnnouncement() { Withdraw(); }
    SimAnnouncement(const SimAnnouncement&) = delete;
    SimAnnouncement& operator=(const SimAnnouncement&) = delete;

    // False when avahi-publish cannot be started.
    bool Announce(std::uint16_t port);
    void Withdraw();

private:
    const std::string m_name;
    pid_t m_publisher = -1;
};
