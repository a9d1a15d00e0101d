#pragma once

// A line-oriented output (standard output or a file) shared by threads:
// every line is written and flushed whole.

#include <cstdio>
#include <mutex>
#include <string>

class SimOutput {
public:
    // Standard output.
    SimOutput();
    ~SimOutput();
    SimOutput(const SimOutput&) = delete;
    SimOutput& operator=(const SimOutput&) = delete;

    // Redirects to a file (created or truncated); false when it cannot be
    // opened.
    bool OpenFile(const std::string& path);
    // Redirects to an open descriptor, which it then owns; false when it
    // cannot be written.
    bool OpenDescriptor(int fd);

    void WriteLine(const std::string& line);

private:
    bool Use(std::FILE* file);

    std::mutex m_lock;
    std::FILE* m_file;
    bool m_own = false;
};
