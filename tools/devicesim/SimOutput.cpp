#include "SimOutput.h"

SimOutput::SimOutput() : m_file(stdout) {}

SimOutput::~SimOutput()
{
    if (m_own)
        std::fclose(m_file);
}

bool SimOutput::OpenFile(const std::string& path)
{
    return Use(std::fopen(path.c_str(), "w"));
}

bool SimOutput::OpenDescriptor(int fd)
{
    return Use(fdopen(fd, "w"));
}

bool SimOutput::Use(std::FILE* file)
{
    if (!file)
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_own)
        std::fclose(m_file);
    m_file = file;
    m_own = true;
    return true;
}

void SimOutput::WriteLine(const std::string& line)
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::fwrite(line.data(), 1, line.size(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}
