#pragma once

// The program-wide levelled trace: one coloured line per call on standard
// output, built on the caller's stack and written in one piece so that lines
// of different threads never mix.
//
// Levels: 0-3 errors (red), 4 warnings (yellow), 5 milestones (cyan),
// 6 information (green), 7 details (magenta). Anything above 7 is dropped.

#include <cstdarg>
#include <cstddef>

namespace quarna_trace_detail {
constexpr const char* BaseName(const char* path)
{
    const char* base = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\')
            base = p + 1;
    }
    return base;
}
} // namespace quarna_trace_detail

// Base name of the current source file, extension included.
#define QUARNA_FILE (::quarna_trace_detail::BaseName(__FILE__))

// TraceLog(level, QUARNA_FILE, __LINE__, "format\n", ...). The format carries
// its own line end.
void TraceLog(unsigned level, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// As TraceLog, with " name: " before the message when a name is given.
void TraceLogNamed(const char* name, unsigned level, const char* file, int line,
                   const char* format, ...) __attribute__((format(printf, 5, 6)));

// Terminals on this platform take the colour sequences as they are; there is
// no console to open. Kept so that start-up reads the same everywhere.
int OpenDebugConsole();

// Shorthand for the common call: TRACE(3, "Unable to open %s\n", name).
#define TRACE(level, ...) ::TraceLog((level), QUARNA_FILE, __LINE__, __VA_ARGS__)

// Builds the line that TraceLog would write, without writing it. Returns its
// length (at most 1023); `out` must hold 1024 bytes. Used by the tests and by
// TraceLog itself.
std::size_t FormatTraceLine(char* out, const char* name, unsigned level, const char* file,
                            int line, const char* format, va_list args);
