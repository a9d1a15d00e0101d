#pragma once

// A line-oriented output (standard output or a file) shared by threads:
// every line is written whole. A line is flushed at once unless its writer
// holds it back because more lines are about to follow (a queue of sends
// being worked off): held lines go out with the next line that is not held
// back, or after kHoldBack at the latest, so a reader of a flood gets them in
// batches instead of being woken for each.

#include "json/Json.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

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

    static constexpr std::chrono::milliseconds kHoldBack{2};

    void WriteLine(const std::string& line, bool bHoldBack = false);

    // The line of the object `line` with `name`: `value` as its last
    // member: `value` is written as it is, not copied into the line first
    // (a message of megabytes would take seconds to copy).
    static std::string LineWithMember(const JsonValue& line, const char* name, const JsonValue& value);

private:
    bool Use(std::FILE* file);
    void FlushLoop();

    std::mutex m_lock;
    std::condition_variable m_heldChanged;
    std::FILE* m_file;
    bool m_own = false;
    // Lines written but not flushed; the flusher runs from the first one.
    bool m_bHeld = false;
    bool m_bStopping = false;
    std::thread m_flusher;
};
