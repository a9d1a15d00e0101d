// A saving process killed at any moment leaves a state file that parses and
// holds the last completed state, or the one whose save was under way.
//
// A child process saves "main" in a loop, each time with a new counter in its
// state, and reports every completed save over a pipe. The parent kills it
// with SIGKILL after a random number of reports, then reads the files.

#include "CTestEngine.h"
#include "StorageTestFiles.h"
#include "TransferAll.h"

#include "json/Json.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using quarna_test::CTestEngine;
using quarna_test::ReadTextFile;

namespace {

constexpr const char* kEngineName = "quarna_crash";
constexpr int kRounds = 200;
constexpr int kMaxSavesBeforeKill = 6;
constexpr int kRoundStride = 1000000;

// The child: never returns; leaves with _exit so that nothing of the test
// process (its folder clean-up above all) runs twice.
[[noreturn]] void SaveForever(int base, int reportFd)
{
    CTestEngine engine(nullptr);
    try {
        engine.Init(kEngineName);
    } catch (...) {
        _exit(3);
    }
    for (std::int32_t n = base + 1; n < base + kRoundStride; ++n) {
        engine.SetValue(false, std::string(CTestEngine::kDefaultRoot) + ".music.counter", JsonValue(n), false);
        engine.slotEngine_Save("main");
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n))
            _exit(4);
    }
    _exit(0);
}

bool ReadReport(int fd, std::int32_t& value)
{
    char* bytes = reinterpret_cast<char*>(&value);
    return quarna_test::TransferAll(sizeof value,
                                    [&](std::size_t done) { return ::read(fd, bytes + done, sizeof value - done); });
}

// The counter of a state file, or nothing when it is missing or does not
// parse.
std::optional<std::int32_t> Counter(const std::string& file)
{
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text)
        return std::nullopt;
    JsonDocument document;
    if (!JsonParse(document, *text))
        return std::nullopt;
    const JsonValue* counter = JsonPathFind("$", static_cast<const JsonValue*>(&document), "$.music.counter");
    std::int32_t value = 0;
    if (!counter || !JsonTryReadInt32(*counter, value))
        return std::nullopt;
    return value;
}

} // namespace

TEST(StorageCrash, AKilledSaverLeavesTheLastOrTheUnderwayState)
{
    CTestEngine probe(nullptr);
    probe.Init(kEngineName);
    const std::string file = probe.GetEngineFilePath("main");

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> savesBeforeKill(0, kMaxSavesBeforeKill);

    std::optional<std::int32_t> lastCompleted; // over all rounds
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int report[2];
        ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
        const std::int32_t base = round * kRoundStride;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            SaveForever(base, report[1]);
        }
        ::close(report[1]);

        const int wanted = savesBeforeKill(random);
        std::int32_t value = 0;
        bool bReadable = true;
        for (int i = 0; i < wanted && bReadable; ++i) {
            bReadable = ReadReport(report[0], value);
            if (bReadable)
                lastCompleted = value;
        }
        ASSERT_TRUE(bReadable) << "the child ended by itself";
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";
        // Saves completed between the last report read and the kill.
        while (ReadReport(report[0], value))
            lastCompleted = value;
        ::close(report[0]);

        // The save under way at the kill is the one after the last report of
        // this round (or the round's first).
        const std::int32_t underway = lastCompleted && *lastCompleted > base ? *lastCompleted + 1 : base + 1;
        const std::optional<std::int32_t> primary = Counter(file);
        if (!lastCompleted && !primary) {
            // Killed before anything was ever saved; a half-written first
            // file must not be there.
            EXPECT_FALSE(ReadTextFile(file).has_value());
            continue;
        }
        ASSERT_TRUE(primary.has_value()) << "the state file is missing or does not parse";
        EXPECT_TRUE(*primary == underway || (lastCompleted && *primary == *lastCompleted))
            << "found " << *primary << ", last completed " << lastCompleted.value_or(-1) << ", under way " << underway;
        if (ReadTextFile(file + ".bak")) {
            const std::optional<std::int32_t> backup = Counter(file + ".bak");
            ASSERT_TRUE(backup.has_value()) << "the backup does not parse";
            EXPECT_LT(*backup, *primary);
        }
        if (*primary == underway)
            lastCompleted = underway;
    }
}
