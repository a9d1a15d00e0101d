#include "TraceLog.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace {

constexpr std::size_t kLineSize = 1024;

const char* const kLevelColours[8] = {
    "\x1b[31m\x1b[1m", "\x1b[31m\x1b[1m", "\x1b[31m\x1b[1m", "\x1b[31m\x1b[1m",
    "\x1b[33m\x1b[1m", "\x1b[36m\x1b[1m", "\x1b[32m\x1b[1m", "\x1b[35m\x1b[1m",
};

const char kReset[] = "\x1b[0m";

// Appends with the bounds of the line buffer. `length` is the running length as
// the formatting reports it, so it can pass the buffer's end; once it has, the
// line is full and nothing more is appended.
void Append(char* out, std::size_t& length, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

void AppendV(char* out, std::size_t& length, const char* format, va_list args)
{
    if (length >= kLineSize)
        return;
    const int written = std::vsnprintf(out + length, kLineSize - length, format, args);
    if (written > 0)
        length += static_cast<std::size_t>(written);
}

void Append(char* out, std::size_t& length, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendV(out, length, format, args);
    va_end(args);
}

void WriteLine(const char* name, unsigned level, const char* file, int line,
               const char* format, va_list args)
{
    // Callers trace a failure and then report errno (or trace it twice), so
    // the trace leaves errno as it found it.
    const int error = errno;
    char buffer[kLineSize];
    const std::size_t length = FormatTraceLine(buffer, name, level, file, line, format, args);
    if (length != 0) {
        flockfile(stdout);
        fwrite_unlocked(buffer, 1, length, stdout);
        fflush_unlocked(stdout);
        funlockfile(stdout);
    }
    errno = error;
}

} // namespace

std::size_t FormatTraceLine(char* out, const char* name, unsigned level, const char* file,
                            int line, const char* format, va_list args)
{
    out[0] = '\0';
    if (level > 7)
        return 0;

    std::size_t length = 0;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local))
        length = std::strftime(out, kLineSize, "%T  ", &local);

    Append(out, length, "In %s, line %i: %s", file ? file : "", line, kLevelColours[level]);
    if (name)
        Append(out, length, " %s: ", name);
    AppendV(out, length, format ? format : "", args);
    Append(out, length, "%s", kReset);

    return length < kLineSize ? length : kLineSize - 1;
}

void TraceLog(unsigned level, const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteLine(nullptr, level, file, line, format, args);
    va_end(args);
}

void TraceLogNamed(const char* name, unsigned level, const char* file, int line,
                   const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteLine(name, level, file, line, format, args);
    va_end(args);
}

int OpenDebugConsole()
{
    return 1;
}
