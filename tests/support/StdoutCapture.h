#pragma once

#include <string>

namespace quarna_test {

// Collects everything written to the process's standard output (file
// descriptor 1, so printf and direct writes alike), or to another descriptor
// such as standard error, between construction and Text(). Not for
// concurrent use by several captures of one descriptor.
class StdoutCapture {
public:
    explicit StdoutCapture(int fd = 1);
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Stops capturing (once) and returns what was written.
    std::string Text();

private:
    void Stop();

    int m_fd;
    int m_file = -1;
    int m_saved = -1;
    std::string m_text;
};

} // namespace quarna_test
