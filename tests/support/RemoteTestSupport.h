#pragma once

// Small aids of the remote link's tests: a port where connections are
// refused, and the process's thread count.

#include <string>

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

} // namespace quarna_test
