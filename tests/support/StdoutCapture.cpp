#include "StdoutCapture.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace quarna_test {

namespace {
void FlushStreams()
{
    std::fflush(stdout);
    std::fflush(stderr);
}
} // namespace

StdoutCapture::StdoutCapture(int fd) : m_fd(fd)
{
    FlushStreams();
    std::string path = (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : std::string("/tmp")) +
                       "/quarna-stdout-XXXXXX";
    m_file = mkstemp(path.data());
    if (m_file < 0)
        throw std::runtime_error("cannot create the capture file");
    unlink(path.c_str());
    m_saved = dup(m_fd);
    dup2(m_file, m_fd);
}

StdoutCapture::~StdoutCapture()
{
    Stop();
}

void StdoutCapture::Stop()
{
    if (m_saved < 0)
        return;
    FlushStreams();
    dup2(m_saved, m_fd);
    close(m_saved);
    m_saved = -1;
    lseek(m_file, 0, SEEK_SET);
    char chunk[4096];
    ssize_t n;
    while ((n = read(m_file, chunk, sizeof chunk)) > 0)
        m_text.append(chunk, static_cast<std::size_t>(n));
    close(m_file);
    m_file = -1;
}

std::string StdoutCapture::Text()
{
    Stop();
    return m_text;
}

} // namespace quarna_test
