#pragma once

// UDP on the loopback interface for tests and measuring programs that talk
// to an OSC port.

#include <string>

namespace quarna_test {

// A UDP port that was free when asked; -1 when none could be had.
int FreeUdpPort();

// Sends one datagram to 127.0.0.1:port; true when it went out whole.
bool SendDatagram(int port, const std::string& bytes);

} // namespace quarna_test
