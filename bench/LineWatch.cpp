#include "LineWatch.h"

#include <chrono>
#include <unistd.h>

void LineWatch::Read(int fd)
{
    std::string pending;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0)
            break;
        pending.append(chunk, static_cast<std::size_t>(n));
        std::size_t end;
        std::size_t start = 0;
        bool bWake = false;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            while ((end = pending.find('\n', start)) != std::string::npos) {
                bWake = Look(std::string_view(pending).substr(start, end - start)) || bWake;
                start = end + 1;
            }
        }
        if (bWake)
            m_changed.notify_all();
        pending.erase(0, start);
    }
    std::lock_guard<std::mutex> guard(m_lock);
    m_bEnded = true;
    m_changed.notify_all();
}

bool LineWatch::Await(const std::string& text, int count)
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_waitText = text;
    m_nWaitCount = count;
    const bool reached = m_changed.wait_for(lock, std::chrono::minutes(10),
                                            [&] { return m_bEnded || Count(text) >= count; }) &&
                         Count(text) >= count;
    m_waitText.clear();
    return reached;
}

void LineWatch::Watch(const std::string& text)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_watched.push_back({text, 0});
}

int LineWatch::Seen(const std::string& text)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return Count(text);
}

int LineWatch::Count(const std::string& text) const
{
    for (const Watched& w : m_watched)
        if (w.text == text)
            return w.count;
    return 0;
}

bool LineWatch::Look(std::string_view line)
{
    bool bWake = false;
    for (Watched& w : m_watched) {
        if (line.find(w.text) == std::string_view::npos)
            continue;
        ++w.count;
        bWake = bWake || (w.text == m_waitText && w.count >= m_nWaitCount);
    }
    return bWake;
}
