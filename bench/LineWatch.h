#pragma once

// Reads a child's output lines and counts those that carry given texts,
// dropping the lines themselves (a simulator's record of a flood would swamp
// any memory figure). One thread reads; others wait for counts.

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class LineWatch {
public:
    // Reads `fd` until its end; run on a thread of its own.
    void Read(int fd);

    // Waits until `count` lines holding `text` have come, at most ten
    // minutes (texts are counted from the moment Watch names them).
    bool Await(const std::string& text, int count);

    void Watch(const std::string& text);
    // Lines holding `text` so far.
    int Seen(const std::string& text);

private:
    struct Watched {
        std::string text;
        int count;
    };

    int Count(const std::string& text) const;
    // Under the lock: counts the line; true when it ends the current wait.
    bool Look(std::string_view line);

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Watched> m_watched;
    // What the one waiting thread waits for: it is woken when that count is
    // reached, not for every line (a flood's record is hundreds of
    // thousands of lines, and waking the waiter for each costs the
    // measured processes their processor).
    std::string m_waitText;
    int m_nWaitCount = 0;
    bool m_bEnded = false;
};
