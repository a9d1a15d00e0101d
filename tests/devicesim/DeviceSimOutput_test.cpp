// The simulator program's standard output, which drivers parse line by line.

#include "PeerProcess.h"
#include "TestEnvironment.h"

#include "json/Json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Channel objects and exchange files of the test's own.
void IsolateChannel(const std::string& name)
{
    const std::string tmp = quarna_test::TestHome() + "/" + name;
    mkdir(tmp.c_str(), 0700);
    setenv("TMPDIR", tmp.c_str(), 1);
    setenv("QUARNA_SHM_PREFIX", ("q" + name + std::to_string(getpid()) + "_").c_str(), 1);
}

TEST(DeviceSimOutputTest, StandardOutputCarriesOnlyJsonWhileTheLinkTraces)
{
    IsolateChannel("sim-output");

    quarna_test::PeerProcess sim;
    ASSERT_TRUE(sim.Start({QUARNA_DEVICESIM_PATH, "--local"}));
    // With no application on the channel, the link traces each send whose
    // wait times out, and the channel's worker its end.
    for (const char* line :
         {R"({"timeout":100})", R"({"send":"command","text":"hello"})", R"({"send":"command","text":"again"})"})
        ASSERT_TRUE(sim.Send(line));

    const auto until = std::chrono::steady_clock::now() + 20s;
    int sends = 0;
    std::vector<std::string> lines;
    while (sends < 2) {
        const std::optional<std::string> line = sim.ReadLine(until);
        ASSERT_TRUE(line) << sim.Transcript();
        lines.push_back(*line);
        JsonDocument parsed;
        if (JsonParse(parsed, *line) && parsed.IsObject() && JsonReadStdString(JsonFindMember(parsed, "ok")) == "send") {
            EXPECT_NE(JsonReadInt32(JsonFindMember(parsed, "rc")), 0) << *line;
            ++sends;
        }
    }
    EXPECT_EQ(sim.Quit(), 0);
    while (const std::optional<std::string> line = sim.ReadLine(until))
        lines.push_back(*line);
    for (const std::string& line : lines) {
        JsonDocument parsed;
        EXPECT_TRUE(JsonParse(parsed, line) && parsed.IsObject()) << "not a JSON line: " << line;
    }
}

// Sends still queued when the driver's input ends, with no application left
// to answer them: one unanswered send drops the rest, so the simulator quits
// instead of waiting out every time-out in turn.
TEST(DeviceSimOutputTest, QuitDropsTheQueuedSendsNobodyAnswers)
{
    IsolateChannel("sim-quit");
    quarna_test::PeerProcess sim;
    ASSERT_TRUE(sim.Start({QUARNA_DEVICESIM_PATH, "--local"}));
    ASSERT_TRUE(sim.Send(R"({"timeout":100})"));
    // Waited out one after the other, far longer than the quit's deadline.
    constexpr int kSends = 400;
    for (int i = 0; i < kSends; ++i)
        ASSERT_TRUE(sim.Send(R"({"send":"command","text":"left"})"));
    ASSERT_EQ(sim.Quit(10s), 0) << sim.Transcript();

    int reports = 0;
    int dropped = 0;
    const auto until = std::chrono::steady_clock::now() + 1s;
    while (const std::optional<std::string> line = sim.ReadLine(until)) {
        JsonDocument parsed;
        if (!JsonParse(parsed, *line) || !parsed.IsObject() || !JsonHasMember(parsed, "ok"))
            continue;
        const std::string word = JsonReadStdString(JsonFindMember(parsed, "ok"));
        if (word == "send")
            ++reports;
        else if (word == "stop")
            dropped += JsonReadInt32(JsonFindMember(parsed, "dropped"));
    }
    EXPECT_GT(dropped, 0);
    EXPECT_EQ(reports + dropped, kSends);
}

} // namespace
