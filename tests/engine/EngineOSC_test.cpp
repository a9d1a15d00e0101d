// The OSC port settings: which ports the engine opens and closes through the
// port factory, which texts it refuses, and what it publishes.

#include "EngineTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using quarna_test::EngineTest;
using testing::ElementsAre;
using testing::IsEmpty;

const std::string kInput = "music.remote_control.osc.input1";
const std::string kOutput = "music.remote_control.osc.output1";

std::string InputInit(int port)
{
    return "init receive=1 address=0 port=" + std::to_string(port) + " name=OSC Input";
}

std::string OutputInit(unsigned address, int port)
{
    return "init receive=0 address=" + std::to_string(address) + " port=" + std::to_string(port) + " name=OSC Output";
}

struct OSCCase {
    const std::string& section;
    const char* value;
    std::vector<std::string> calls;
    const char* tree; // the section afterwards
};

void PrintTo(const OSCCase& c, std::ostream* os)
{
    *os << c.section << " " << c.value;
}

class EngineOSC : public EngineTest, public testing::WithParamInterface<OSCCase> {};

TEST_P(EngineOSC, SettingsOpenPortsThroughTheFactory)
{
    StartEngine();
    const OSCCase& c = GetParam();
    Change(c.section, c.value);
    EXPECT_EQ(m_ptrPorts->Calls(), c.calls);
    EXPECT_EQ(At(c.section), c.tree);
    // The change is published as given whenever it changed a setting.
    EXPECT_EQ(TakePublished().size(), 1u);
}

const OSCCase kOSCCases[] = {
    {kInput, R"({"enabled":true,"port":"9000"})", {"create", InputInit(9000)}, R"({"enabled":true,"port":"9000"})"},
    // Refused ports keep the earlier one.
    {kInput, R"({"enabled":true,"port":"80"})", {"create", InputInit(9990)}, R"({"enabled":true,"port":"9990"})"},
    {kInput, R"({"enabled":true,"port":"1024"})", {"create", InputInit(9990)}, R"({"enabled":true,"port":"9990"})"},
    {kInput, R"({"enabled":true,"port":"1025"})", {"create", InputInit(1025)}, R"({"enabled":true,"port":"1025"})"},
    {kInput, R"({"enabled":true,"port":"65535"})", {"create", InputInit(65535)}, R"({"enabled":true,"port":"65535"})"},
    {kInput, R"({"enabled":true,"port":"70000"})", {"create", InputInit(9990)}, R"({"enabled":true,"port":"9990"})"},
    {kInput, R"({"enabled":true,"port":"99999999999999999999"})", {"create", InputInit(9990)},
     R"({"enabled":true,"port":"9990"})"},
    {kInput, R"({"enabled":true,"port":9000})", {"create", InputInit(9990)}, R"({"enabled":true,"port":"9990"})"},
    // A new port while disabled is stored; nothing opens.
    {kInput, R"({"port":"9000"})", {}, R"({"enabled":false,"port":"9000"})"},
    {kOutput, R"({"enabled":true,"address":"127.0.0.1","port":"9000"})", {"create", OutputInit(0x7f000001, 9000)},
     R"({"enabled":true,"address":"127.0.0.1","port":"9000"})"},
    {kOutput, R"({"enabled":1})", {"create", OutputInit(0, 9995)},
     R"({"enabled":true,"address":"0.0.0.0","port":"9995"})"},
    // Refused addresses: three parts, five parts, a part above 255, and the
    // one address that equals the error value.
    {kOutput, R"({"enabled":true,"address":"127.0.0"})", {"create", OutputInit(0, 9995)},
     R"({"enabled":true,"address":"0.0.0.0","port":"9995"})"},
    {kOutput, R"({"enabled":true,"address":"127.0.0.1.5"})", {"create", OutputInit(0, 9995)},
     R"({"enabled":true,"address":"0.0.0.0","port":"9995"})"},
    {kOutput, R"({"enabled":true,"address":"127.0.0.256"})", {"create", OutputInit(0, 9995)},
     R"({"enabled":true,"address":"0.0.0.0","port":"9995"})"},
    {kOutput, R"({"enabled":true,"address":"255.255.255.255"})", {"create", OutputInit(0, 9995)},
     R"({"enabled":true,"address":"0.0.0.0","port":"9995"})"},
};

INSTANTIATE_TEST_SUITE_P(Rows, EngineOSC, testing::ValuesIn(kOSCCases),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(EngineTest, UnchangedOrRefusedSettingsLeaveThePortsAlone)
{
    StartEngine();
    Change(kInput, R"({"enabled":true,"port":"9000"})");
    Change(kOutput, R"({"enabled":true,"address":"127.0.0.1"})");
    m_ptrPorts->ClearCalls();
    TakePublished();

    for (const auto& [section, value] : std::vector<std::pair<std::string, std::string>>{
             {kInput, R"({"enabled":true,"port":"9000"})"},
             {kInput, R"({"port":"80"})"},
             {kOutput, R"({"address":"1.2.3"})"},
             {kOutput, R"({"address":"127.0.0.1","port":"9995"})"},
         }) {
        SCOPED_TRACE(value);
        Change(section, value);
        EXPECT_THAT(m_ptrPorts->Calls(), IsEmpty());
        EXPECT_THAT(TakePublished(), IsEmpty());
    }
}

TEST_F(EngineTest, PortsAreRebuiltWhenTheirSettingsChange)
{
    StartEngine();
    Change(kInput, R"({"enabled":true})");
    Change(kOutput, R"({"enabled":true,"address":"127.0.0.1"})");
    m_ptrPorts->ClearCalls();

    Change(kInput, R"({"port":"9001"})");
    Change(kOutput, R"({"port":"9002"})");
    Change(kInput, R"({"enabled":false})");
    EXPECT_THAT(m_ptrPorts->Calls(), ElementsAre("destroy OSC Input", "create", InputInit(9001), "destroy OSC Output",
                                                 "create", OutputInit(0x7f000001, 9002), "destroy OSC Input"));
    EXPECT_EQ(m_ptrPorts->LivePorts(), 1);
    EXPECT_TRUE(m_ptrEngine->IsOSCOutputEnabled());
}

} // namespace
