#pragma once

// Counts the lines of a child's output that carry given texts, dropping the
// lines: a measuring program learns that the child has done something
// without keeping what it printed.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class LineWatch {
public:
    // Reads the descriptor to its end; run it on a thread of its own.
    void Read(int fd);

    // Waits until `count` lines holding `text` have come (texts are counted
    // from the moment Watch names them) or the output ends; false then or
    // after `timeout`.
    bool Await(const std::string& text, int count, std::chrono::milliseconds timeout = std::chrono::minutes(10));

    void Watch(const std::string& text);
    // How many lines holding the watched text have come so far.
    int Seen(const std::string& text);

private:
    struct Watched {
        std::string text;
        int count;
    };

    int Count(const std::string& text) const;
    void Look(std::string_view line);

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Watched> m_watched;
    bool m_bEnded = false;
};
