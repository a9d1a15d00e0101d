#include "SimOutput.h"

SimOutput::SimOutput() : m_file(stdout) {}

SimOutput::~SimOutput()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_bStopping = true;
    }
    m_heldChanged.notify_all();
    if (m_flusher.joinable())
        m_flusher.join();
    if (m_own)
        std::fclose(m_file);
    else
        std::fflush(m_file);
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
    else
        std::fflush(m_file);
    m_bHeld = false;
    m_file = file;
    m_own = true;
    return true;
}

void SimOutput::WriteLine(const std::string& line, bool bHoldBack)
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::fwrite(line.data(), 1, line.size(), m_file);
    std::fputc('\n', m_file);
    if (!bHoldBack) {
        std::fflush(m_file);
        m_bHeld = false;
        return;
    }
    if (m_bHeld)
        return;
    m_bHeld = true;
    if (!m_flusher.joinable())
        m_flusher = std::thread(&SimOutput::FlushLoop, this);
    m_heldChanged.notify_all();
}

void SimOutput::FlushLoop()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_heldChanged.wait(lock, [this] { return m_bStopping || m_bHeld; });
        if (m_bStopping)
            return;
        // A line that is not held back may flush them first.
        m_heldChanged.wait_for(lock, kHoldBack, [this] { return m_bStopping || !m_bHeld; });
        if (m_bHeld) {
            std::fflush(m_file);
            m_bHeld = false;
        }
    }
}

std::string SimOutput::LineWithMember(const JsonValue& line, const char* name, const JsonValue& value)
{
    std::string text = JsonToString(line);
    if (text.size() < 2 || text.back() != '}')
        return text;
    text.pop_back();
    if (text.size() > 1)
        text += ',';
    text += '"';
    text += name;
    text += "\":";
    text += JsonToString(value);
    text += '}';
    return text;
}
