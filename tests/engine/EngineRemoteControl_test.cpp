// OSC remote control through the engine: datagrams handed to the engine's
// transport callback become change documents on the device link (or, for
// "mymonitor", bus changes published at once); the mixer's echo goes out
// through the output port.

#include "EngineTestSupport.h"
#include "StdoutCapture.h"

#include "engine/osc/CVXOSCBundle.h"
#include "engine/osc/CVXOSCFloat32.h"
#include "engine/osc/CVXOSCInt32.h"
#include "engine/osc/CVXOSCMessage.h"
#include "engine/osc/CVXOSCPacket.h"
#include "engine/osc/CVXOSCString.h"
#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CMixer.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace oem_ui_process::music_engine;
using quarna_test::EngineTest;
using quarna_test::kRoot;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A message built argument by argument.
class Msg {
public:
    explicit Msg(const char* address) { m_message.SetAddress(address); }
    Msg& I(std::int32_t v)
    {
        m_message.AddArgument(std::make_unique<CVXOSCInt32>(v));
        return *this;
    }
    Msg& F(float v)
    {
        m_message.AddArgument(std::make_unique<CVXOSCFloat32>(v));
        return *this;
    }
    Msg& S(const char* v)
    {
        m_message.AddArgument(std::make_unique<CVXOSCString>(v));
        return *this;
    }
    const CVXOSCMessage& Get() const { return m_message; }
    std::string Bytes() const { return Encode(m_message); }

    static std::string Encode(const CVXOSCPacketContent& content)
    {
        std::string bytes(static_cast<std::size_t>(content.GetSize()), '\0');
        EXPECT_TRUE(content.Encode(bytes.data(), content.GetSize(), nullptr));
        return bytes;
    }

private:
    CVXOSCMessage m_message;
};

std::string SendSet(int stripId, int busId, const std::string& value)
{
    return std::string(R"({"path":")") + kRoot + ".music.mixer.strips[?(@.id==" + std::to_string(stripId) +
           ")][0].sends[?(@.id==" + std::to_string(busId) + ")][0]\",\"value\":" + value + "}";
}

std::string BusSet(int busId, const std::string& value)
{
    return std::string(R"({"path":")") + kRoot + ".music.mixer.busses[?(@.id==" + std::to_string(busId) +
           ")][0]\",\"value\":" + value + "}";
}

class EngineRemoteControl : public EngineTest {
protected:
    void SetUp() override
    {
        StartEngine();
        // The monitor screen shows bus 4: messages without a send number
        // act on it.
        Change("onboard_pages.Music_MonitorWidget", R"({"send_id":4})");
        TakeSets();
        TakePublished();
    }

    // Hands the datagram to the engine as the input port would, lets the
    // main thread handle it, and answers the documents set on the device.
    std::vector<std::string> Deliver(const std::string& datagram)
    {
        Handle(datagram);
        return TakeSets();
    }
    void Handle(const std::string& datagram)
    {
        m_ptrEngine->OnPacket(datagram.data(), static_cast<int>(datagram.size()));
        QCoreApplication::sendPostedEvents(m_ptrEngine.get());
    }
};

struct RemoteCase {
    const char* name;
    Msg message;
    std::vector<std::string> sets;
};

void PrintTo(const RemoteCase& c, std::ostream* os)
{
    *os << c.name;
}

class EngineRemoteCommands : public EngineRemoteControl, public testing::WithParamInterface<RemoteCase> {};

TEST_P(EngineRemoteCommands, BecomeChangeDocuments)
{
    EXPECT_EQ(Deliver(GetParam().message.Bytes()), GetParam().sets);
}

// The third displayed strip is the physical strip 1002; its sends start at
// 0 dB, pan 0, no solo or mute. Busses 0-6 start at -20 dB (the reference
// level), bus 8 at 0 dB.
const RemoteCase kRemoteCases[] = {
    {"mixed case address", Msg("/MUSIC/Strip/Gain").I(1).I(3).F(-6.5f), {SendSet(1002, 0, R"({"gain":-65})")}},
    {"send 0 is the shown bus", Msg("/music/strip/gain").I(0).I(3).F(-6.5f), {SendSet(1002, 4, R"({"gain":-65})")}},
    {"INT_MIN send is the shown bus", Msg("/music/strip/gain").I(INT_MIN).I(3).F(-1.0f),
     {SendSet(1002, 4, R"({"gain":-10})")}},
    {"gain above +6 dB", Msg("/music/strip/gain").I(1).I(3).F(12.0f), {SendSet(1002, 0, R"({"gain":60})")}},
    {"huge gain", Msg("/music/strip/gain").I(1).I(3).F(1e30f), {SendSet(1002, 0, R"({"gain":60})")}},
    {"huge negative gain", Msg("/music/strip/gain").I(1).I(3).F(-1e30f), {SendSet(1002, 0, R"({"gain":-1445})")}},
    {"gain already in place", Msg("/music/strip/gain").I(1).I(3).F(0.0f), {}},
    {"NaN gain", Msg("/music/strip/gain").I(1).I(3).F(kNaN), {}},
    {"infinite gain", Msg("/music/strip/gain").I(1).I(3).F(-kInf), {}},
    {"int gain", Msg("/music/strip/gain").I(1).I(3).I(-6), {}},
    {"pan past the right", Msg("/music/strip/pan").I(1).I(3).F(1.5f), {SendSet(1002, 0, R"({"pan":100})")}},
    {"pan truncated", Msg("/music/strip/pan").I(1).I(3).F(-0.333f), {SendSet(1002, 0, R"({"pan":-33})")}},
    {"NaN pan", Msg("/music/strip/pan").I(1).I(3).F(kNaN), {}},
    {"solo", Msg("/music/strip/solo").I(1).I(3).I(7), {SendSet(1002, 0, R"({"solo":true})")}},
    {"mute already off", Msg("/music/strip/mute").I(1).I(3).I(0), {}},
    {"strip 0", Msg("/music/strip/gain").I(1).I(0).F(-6.5f), {}},
    {"strip past the end", Msg("/music/strip/gain").I(1).I(33).F(-6.5f), {}},
    {"strip INT_MIN", Msg("/music/strip/gain").I(1).I(INT_MIN).F(-6.5f), {}},
    {"strip of another type", Msg("/music/strip/gain").I(1).I(22).F(-6.5f), {}},
    {"FX return strip", Msg("/music/strip/mute").I(1).I(5).I(1), {SendSet(14, 0, R"({"mute":true})")}},
    {"no such bus", Msg("/music/strip/gain").I(13).I(3).F(-6.5f), {}},
    {"INT_MAX send", Msg("/music/strip/gain").I(INT_MAX).I(3).F(-6.5f), {}},
    {"float send number", Msg("/music/strip/gain").F(1.0f).I(3).F(-6.5f), {}},
    {"no arguments", Msg("/music/strip/gain"), {}},
    {"short address", Msg("/music/strip").I(1).I(3).F(-6.5f), {}},
    {"not music", Msg("/mixer/strip/gain").I(1).I(3).F(-6.5f), {}},
    {"unknown command", Msg("/music/strip/volume").I(1).I(3).F(-6.5f), {}},
    {"bus master gain", Msg("/music/bus/master_gain").I(1).F(2.5f), {BusSet(0, R"({"master_gain":25})")}},
    {"bus master gain floor", Msg("/music/bus/master_gain").I(1).F(-1e9f), {BusSet(0, R"({"master_gain":-1445})")}},
    {"bus master gain in place", Msg("/music/bus/master_gain").I(1).F(-20.0f), {}},
    {"bus ref at the reference", Msg("/music/bus/ref").I(1), {}},
    {"bus ref", Msg("/music/bus/ref").I(9), {BusSet(8, R"({"ref":true})")}},
    {"bus mono", Msg("/music/bus/mono").I(2).I(1), {BusSet(1, R"({"downmix":true})")}},
    {"bus dim", Msg("/music/bus/dim").I(0).I(1), {BusSet(4, R"({"dim":true})")}},
    {"bus mute in place", Msg("/music/bus/mute").I(1).I(0), {}},
    {"bus mute string", Msg("/music/bus/mute").I(1).S("1"), {}},
    {"me without group command", Msg("/music/me/myband").I(1).F(0.0f), {}},
    {"me unknown group", Msg("/music/me/everyone/mute").I(1).I(1), {}},
};

INSTANTIATE_TEST_SUITE_P(Table, EngineRemoteCommands, testing::ValuesIn(kRemoteCases),
                         [](const testing::TestParamInfo<RemoteCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(EngineRemoteControl, UndecodableDatagramsAreDropped)
{
    const std::string gain = Msg("/music/strip/gain").I(1).I(3).F(-6.5f).Bytes();
    // An unknown tag, a cut datagram, trailing bytes.
    std::string unknownTag = gain;
    unknownTag[21] = 'd';
    EXPECT_THAT(Deliver(unknownTag), IsEmpty());
    EXPECT_THAT(Deliver(gain.substr(0, gain.size() - 1)), IsEmpty());
    EXPECT_THAT(Deliver(gain + std::string(4, '\0')), IsEmpty());
}

TEST_F(EngineRemoteControl, BundlesAreHandledInOrderNestedOnesIncluded)
{
    auto inner = std::make_unique<CVXOSCBundle>();
    inner->AddElement(std::make_unique<CVXOSCMessage>(Msg("/music/strip/gain").I(1).I(3).F(-1.0f).Get()));
    CVXOSCBundle outer;
    outer.AddElement(std::make_unique<CVXOSCMessage>(Msg("/music/strip/solo").I(1).I(1).I(1).Get()));
    outer.AddElement(std::make_unique<CVXOSCMessage>(Msg("/music/strip/mute").I(1).I(2).I(1).Get()));
    outer.AddElement(std::move(inner));
    EXPECT_THAT(Deliver(Msg::Encode(outer)),
                ElementsAre(SendSet(1000, 0, R"({"solo":true})"), SendSet(1001, 0, R"({"mute":true})"),
                            SendSet(1002, 0, R"({"gain":-10})")));
}

// Datagrams that come faster than the main thread takes them wait merged:
// a target gets one change, with the last value, in the place of its first.
TEST_F(EngineRemoteControl, WaitingMessagesForOneTargetKeepTheLastValue)
{
    for (const float gain : {-1.0f, -2.0f, -3.0f}) {
        const std::string bytes = Msg("/music/strip/gain").I(1).I(3).F(gain).Bytes();
        m_ptrEngine->OnPacket(bytes.data(), static_cast<int>(bytes.size()));
        if (gain == -1.0f) {
            const std::string mute = Msg("/music/strip/mute").I(1).I(3).I(1).Bytes();
            m_ptrEngine->OnPacket(mute.data(), static_cast<int>(mute.size()));
        }
    }
    EXPECT_THAT(Deliver(Msg("/music/strip/gain").I(1).I(3).F(-4.5f).Bytes()),
                ElementsAre(SendSet(1002, 0, R"({"gain":-45})"), SendSet(1002, 0, R"({"mute":true})")));
}

// However fast datagrams come, only a bounded number of targets wait; the
// excess is dropped and traced, while newer values of waiting targets still
// get in.
TEST_F(EngineRemoteControl, AFullInboxDropsNewTargetsAndSaysSo)
{
    quarna_test::StdoutCapture trace;
    const auto put = [this](const std::string& bytes) {
        m_ptrEngine->OnPacket(bytes.data(), static_cast<int>(bytes.size()));
    };
    put(Msg("/music/strip/gain").I(1).I(3).F(-6.5f).Bytes());
    // Strips past the last displayed one: their messages do nothing but
    // wait.
    for (int strip = 100; strip < 355; ++strip)
        put(Msg("/music/strip/gain").I(1).I(strip).F(-1.0f).Bytes());
    put(Msg("/music/strip/gain").I(2).I(3).F(-6.5f).Bytes());
    put(Msg("/music/strip/gain").I(1).I(3).F(-7.5f).Bytes());
    // Each round queues the next one behind what it caused; 257 waiting
    // messages take five rounds.
    for (int round = 0; round < 8; ++round)
        QCoreApplication::sendPostedEvents(m_ptrEngine.get());
    EXPECT_THAT(TakeSets(), ElementsAre(SendSet(1002, 0, R"({"gain":-75})")));
    const std::string text = trace.Text();
    EXPECT_NE(text.find("OSC input overloaded: 1 messages dropped"), std::string::npos) << text;
    EXPECT_EQ(text.find("overloaded", text.find("overloaded") + 1), std::string::npos) << text;
}

// A group's loudest send lands on the gain and the others keep their
// distance; results stay within the mixer's range.
TEST_F(EngineRemoteControl, GroupGainIsRelativeToTheLoudestSend)
{
    const char* const kStrip = "music.mixer.strips[?(@.id==";
    const std::pair<int, int> kGains[] = {{1000, -100}, {1001, -40}, {1002, -1445}};
    for (const auto& [id, tenths] : kGains) {
        Change(kStrip + std::to_string(id) + ")][0]", R"({"self_cue_id":2})");
        Change(kStrip + std::to_string(id) + ")][0].sends[?(@.id==2)][0]", "{\"gain\":" + std::to_string(tenths) + "}");
    }
    TakeSets();
    EXPECT_THAT(Deliver(Msg("/music/me/myself/gain").I(3).F(0.0f).Bytes()),
                ElementsAre(SendSet(1000, 2, R"({"gain":-60})"), SendSet(1001, 2, R"({"gain":0})"),
                            SendSet(1002, 2, R"({"gain":-1405})")));
    EXPECT_THAT(Deliver(Msg("/music/me/myself/gain").I(3).F(1e30f).Bytes()),
                ElementsAre(SendSet(1000, 2, R"({"gain":60})"), SendSet(1001, 2, R"({"gain":60})"),
                            SendSet(1002, 2, R"({"gain":60})")));
    EXPECT_THAT(Deliver(Msg("/music/me/myself/gain").I(3).F(kNaN).Bytes()), IsEmpty());
    // The musician's own strips are not part of the band.
    const std::vector<std::string> band = Deliver(Msg("/music/me/myband/mute").I(3).I(1).Bytes());
    EXPECT_FALSE(band.empty());
    for (const std::string& set : band)
        EXPECT_EQ(set.find("(@.id==1000)"), std::string::npos) << set;
}

TEST_F(EngineRemoteControl, PlaybackGroupNeverGoesBelowItsFloor)
{
    Change("music.mixer.strips[?(@.id==100)][0].sends[?(@.id==0)][0]", R"({"gain":-1000})");
    TakeSets();
    // Playing sends to bus 0: strips 100-103 (104 and up are at the floor).
    EXPECT_THAT(Deliver(Msg("/music/me/myaux/gain").I(1).F(-50.0f).Bytes()),
                ElementsAre(SendSet(100, 0, R"({"gain":-1440})"), SendSet(101, 0, R"({"gain":-500})"),
                            SendSet(102, 0, R"({"gain":-500})"), SendSet(103, 0, R"({"gain":-500})")));
}

TEST_F(EngineRemoteControl, MonitorCommandsSetTheBusAtOnce)
{
    Handle(Msg("/music/me/mymonitor/master_gain").I(1).F(1e30f).Bytes());
    EXPECT_EQ(m_ptrEngine->GetMixer()->GetBusses()->Find(0)->GetMasterGain(), 6.0f);
    EXPECT_THAT(TakePublished(), ElementsAre(std::string(R"({"path":")") + kRoot +
                                             R"(.music.mixer.busses[?(@.id==0)][0]","value":{"master_gain":60}})"));

    Handle(Msg("/music/me/mymonitor/mono").I(1).I(1).Bytes());
    EXPECT_TRUE(m_ptrEngine->GetMixer()->GetBusses()->Find(0)->GetDownmix());
    EXPECT_THAT(TakePublished(), ElementsAre(std::string(R"({"path":")") + kRoot +
                                             R"(.music.mixer.busses[?(@.id==0)][0]","value":{"downmix":true}})"));

    Handle(Msg("/music/me/mymonitor/master_gain").I(1).F(-kInf).Bytes());
    EXPECT_EQ(m_ptrEngine->GetMixer()->GetBusses()->Find(0)->GetMasterGain(), 6.0f);
    EXPECT_THAT(TakePublished(), IsEmpty());
}

// Every change the mixer applies to a send goes out on the output port as
// a message, whatever its source.
TEST_F(EngineRemoteControl, SendChangesAreEchoed)
{
    Change("music.remote_control.osc.output1", R"({"enabled":true,"address":"127.0.0.1","port":"9995"})");
    m_ptrPorts->TakeSent();
    Change("music.mixer.strips[?(@.id==1002)][0].sends[?(@.id==2)][0]", R"({"gain":-65,"mute":true})");
    std::vector<std::string> texts;
    for (const std::string& datagram : m_ptrPorts->TakeSent()) {
        CVXOSCPacket packet;
        ASSERT_TRUE(packet.Decode(datagram.data(), static_cast<int>(datagram.size()), nullptr));
        const auto& message = dynamic_cast<const CVXOSCMessage&>(*packet.GetContents().at(0));
        texts.push_back(message.GetTypeTagString() + " " + message.ToText());
    }
    EXPECT_THAT(texts, ElementsAre(",iif /music/strip/gain 3 3 -6.5", ",iii /music/strip/mute 3 3 1"));
}

TEST_F(EngineRemoteControl, OversizeEchoIsNotSent)
{
    EXPECT_FALSE(m_ptrEngine->SendOSCPacket(Msg("/x").Get())) << "no output port";
    Change("music.remote_control.osc.output1", R"({"enabled":true,"address":"127.0.0.1"})");
    m_ptrPorts->TakeSent();
    // "/x" and ",s" take 8 bytes, the string its length + 1 padded: 4088
    // and 4092 bytes.
    const std::string fits(4079, 'a');
    const std::string tooLong(4080, 'a');
    EXPECT_TRUE(m_ptrEngine->SendOSCPacket(Msg("/x").S(fits.c_str()).Get()));
    EXPECT_FALSE(m_ptrEngine->SendOSCPacket(Msg("/x").S(tooLong.c_str()).Get()));
    const std::vector<std::string> sent = m_ptrPorts->TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 4088u);
}

// A port that cannot be opened keeps the user's setting and says so in the
// user's log.
TEST_F(EngineTest, UnopenablePortIsReportedInTheLog)
{
    StartEngine();
    m_ptrPorts->SetFailingPort(9990);
    Change("music.remote_control.osc.input1", R"({"enabled":true})");
    EXPECT_EQ(At("music.remote_control.osc.input1"), R"({"enabled":true,"port":"9990"})");
    std::vector<std::string> logs;
    for (const auto& record : m_ptrLink->Publishes()) {
        if (record.channel == "/ravenna/logs")
            logs.push_back(record.text);
    }
    EXPECT_THAT(logs, ElementsAre(R"({"logs":[{"user":true,"category":"Engine","severity":4,"code":-2100,)"
                                  R"("message":"OSC Input: unable to open UDP port 9990"}]})"));
}

} // namespace
