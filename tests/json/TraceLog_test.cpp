#include "json/TraceLog.h"

#include "StdoutCapture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Format(const char* name, unsigned level, const char* file, int line, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));

std::string Format(const char* name, unsigned level, const char* file, int line, const char* fmt, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, fmt);
    const std::size_t n = FormatTraceLine(buffer, name, level, file, line, fmt, args);
    va_end(args);
    EXPECT_EQ(n, std::strlen(buffer));
    return std::string(buffer, n);
}

// "HH:MM:SS  " at the start of a line.
bool StartsWithTime(const std::string& line)
{
    if (line.size() < 10)
        return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!std::isdigit(static_cast<unsigned char>(line[i])))
            return false;
    return line[2] == ':' && line[5] == ':' && line.compare(8, 2, "  ") == 0;
}

template <typename F>
std::string CaptureStdout(F body)
{
    quarna_test::StdoutCapture capture;
    body();
    return capture.Text();
}

TEST(TraceLog, LineFormatColoursOnlyTheMessage)
{
    const std::string line = Format(nullptr, 3, "Engine.cpp", 42, "GetConfig failed\n");
    ASSERT_TRUE(StartsWithTime(line)) << line;
    EXPECT_EQ(line.substr(10), "In Engine.cpp, line 42: \x1b[31m\x1b[1mGetConfig failed\n\x1b[0m");
}

TEST(TraceLog, ColourPerLevel)
{
    const struct {
        unsigned level;
        const char* colour;
    } cases[] = {{0, "\x1b[31m"}, {2, "\x1b[31m"}, {3, "\x1b[31m"}, {4, "\x1b[33m"},
                 {5, "\x1b[36m"}, {6, "\x1b[32m"}, {7, "\x1b[35m"}};
    for (const auto& c : cases) {
        const std::string line = Format(nullptr, c.level, "f.cpp", 1, "x");
        EXPECT_NE(line.find(std::string(c.colour) + "\x1b[1mx\x1b[0m"), std::string::npos) << c.level;
    }
}

TEST(TraceLog, LevelsAboveSevenPrintNothing)
{
    EXPECT_EQ(Format(nullptr, 8, "f.cpp", 1, "dropped"), "");
    const std::string out = CaptureStdout([] {
        TraceLog(8, "f.cpp", 1, "dropped\n");
        TraceLog(1000, "f.cpp", 1, "dropped\n");
    });
    EXPECT_EQ(out, "");
}

TEST(TraceLog, LongMessageIsCutTo1023WithoutReset)
{
    const std::string message(2000, 'm');
    const std::string line = Format(nullptr, 4, "f.cpp", 7, "%s", message.c_str());
    EXPECT_EQ(line.size(), 1023u);
    EXPECT_EQ(line.find("\x1b[0m"), std::string::npos);
    EXPECT_EQ(line.back(), 'm');

    const std::string written = CaptureStdout([&] { TraceLog(4, "f.cpp", 7, "%s", message.c_str()); });
    EXPECT_EQ(written.size(), 1023u);
}

TEST(TraceLog, NamedVariant)
{
    // Compared after the time of day, which may tick between two calls.
    const std::string plain = CaptureStdout([] { TraceLog(6, "f.cpp", 3, "hello\n"); });
    const std::string unnamed = CaptureStdout([] { TraceLogNamed(nullptr, 6, "f.cpp", 3, "hello\n"); });
    ASSERT_GT(plain.size(), 10u);
    EXPECT_EQ(unnamed.substr(10), plain.substr(10));
    const std::string named = Format("zeroconf", 6, "f.cpp", 3, "hello\n");
    EXPECT_NE(named.find("\x1b[1m zeroconf: hello\n"), std::string::npos) << named;
}

TEST(TraceLog, FileBaseName)
{
    EXPECT_STREQ(quarna_trace_detail::BaseName("src/json/TraceLog.cpp"), "TraceLog.cpp");
    EXPECT_STREQ(quarna_trace_detail::BaseName("C:\\src\\Engine.cpp"), "Engine.cpp");
    EXPECT_STREQ(quarna_trace_detail::BaseName("Plain.cpp"), "Plain.cpp");
    EXPECT_STREQ(QUARNA_FILE, "TraceLog_test.cpp");
}

TEST(TraceLog, ThreadsNeverMixWithinALine)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    const std::string out = CaptureStdout([] {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([t] {
                const std::string body(200, static_cast<char>('a' + t));
                for (int i = 0; i < kLines; ++i)
                    TraceLog(6, "f.cpp", t, "%s\n", body.c_str());
            });
        }
        for (auto& th : threads)
            th.join();
    });
    std::size_t start = 0;
    int count = 0;
    while (start < out.size()) {
        // Each line ends in the message's "\n" followed by the reset sequence.
        const std::size_t end = out.find("\n\x1b[0m", start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = out.substr(start, end + 5 - start);
        ASSERT_TRUE(StartsWithTime(line)) << line;
        const char thread = line[25];
        ASSERT_TRUE(thread >= '0' && thread < '0' + kThreads) << line;
        const std::string expected = "In f.cpp, line " + std::string(1, thread) + ": \x1b[32m\x1b[1m" +
                                     std::string(200, static_cast<char>('a' + (thread - '0'))) + "\n\x1b[0m";
        EXPECT_EQ(line.substr(10), expected);
        ++count;
        start = end + 5;
    }
    EXPECT_EQ(count, kThreads * kLines);
}

} // namespace
