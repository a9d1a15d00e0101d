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

TEST(DeviceSimOutputTest, StandardOutputCarriesOnlyJsonWhileTheLinkTraces)
{
    // Channel objects and exchange files of this test's own.
    const std::string tmp = quarna_test::TestHome() + "/sim-output";
    mkdir(tmp.c_str(), 0700);
    setenv("TMPDIR", tmp.c_str(), 1);
    setenv("QUARNA_SHM_PREFIX", ("qso" + std::to_string(getpid()) + "_").c_str(), 1);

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

} // namespace
