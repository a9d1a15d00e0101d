#include "MixerTestSupport.h"
#include "StdoutCapture.h"

#include "mixer/CChangeSet.h"
#include "mixer/CInput.h"
#include "mixer/CInputEQ.h"
#include "mixer/CInputs.h"
#include "mixer/COutput.h"
#include "mixer/COutputs.h"
#include "mixer/CStrip.h"
#include "mixer/CStrips.h"
#include "mixer/MixerJson.h"

#include "json/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace mixer = oem_ui_process::music_engine;
using mixer::CMixer;
using quarna_test::MixerUnderTest;

SharedJsonDocument Fixture(const char* name)
{
    std::ifstream file(std::string(QUARNA_FIXTURES_DIR) + "/" + name);
    EXPECT_TRUE(file) << name;
    std::stringstream text;
    text << file.rdbuf();
    return quarna_test::ParseJson(text.str());
}

std::shared_ptr<mixer::CInput> Input(const MixerUnderTest& m, int id)
{
    return m.mixer->GetInputs()->Find(id);
}

std::shared_ptr<mixer::CStrip> Strip(const MixerUnderTest& m, int id)
{
    return m.mixer->GetStrips()->Find(id);
}

std::shared_ptr<mixer::COutput> Output(const MixerUnderTest& m, std::size_t peeredIndex)
{
    std::vector<std::shared_ptr<mixer::COutput>> peered;
    for (const auto& output : m.mixer->GetOutputs()->GetElements()) {
        if (output->GetType() == mixer::EOT_peered)
            peered.push_back(output);
    }
    return peeredIndex < peered.size() ? peered[peeredIndex] : nullptr;
}

// The device documents sent since the last call, by path.
std::vector<std::string> TakeSetPaths(const MixerUnderTest& m)
{
    std::vector<std::string> paths;
    for (const auto& record : m.engine->Link().Sets())
        paths.push_back(JsonToString(JsonFindMember(*record.document, "path")));
    m.engine->Link().ClearRecords();
    return paths;
}

std::size_t CountMatrixWrites(const std::vector<std::string>& paths)
{
    return static_cast<std::size_t>(std::count_if(paths.begin(), paths.end(), [](const std::string& path) {
        return path.find("nodes!") != std::string::npos;
    }));
}

// A description with one peer input group of `count` channels on the given
// device group, after the device's own element.
std::string PeerInputs(int count, const std::string& deviceGroup = "7")
{
    std::string ins;
    for (int i = 0; i < count; ++i)
        ins += std::string(i ? "," : "") + "{\"name\":\"ch" + std::to_string(i) + "\"}";
    return R"([{"id":"1","type":"io","configuration":{"sampleRate":48000}},
              {"id":"2003","type":"io","name":"stage_box_Mics","peering":{"peer_input":true,
               "device_hostname":"stage_box","device_io_group":")" +
           deviceGroup + R"("},"ins":[)" + ins + "]}]";
}

void SetDeviceIOs(const MixerUnderTest& m, const std::string& text)
{
    const SharedJsonDocument ios = quarna_test::ParseJson(text);
    ASSERT_TRUE(ios);
    m.mixer->SetDeviceIOs(*ios);
}

TEST(MixerDeviceIOs, SampleRateDecidesFactorAndPeeredRows)
{
    struct Case {
        int sampleRate;
        int factor;
        int rows;
    };
    for (const Case& c : {Case{88199, 1, 48}, Case{88200, 2, 48}, Case{176400, 4, 48}, Case{352799, 4, 48},
                          Case{352800, 8, 24}}) {
        SCOPED_TRACE(c.sampleRate);
        const MixerUnderTest m = quarna_test::NewMixer();
        const std::string ios =
            R"([{"id":"1","type":"io","configuration":{"sampleRate":)" + std::to_string(c.sampleRate) + "}}]";
        m.engine->Link().ClearRecords();
        SetDeviceIOs(m, ios);
        EXPECT_EQ(m.mixer->GetSampleRate(), c.sampleRate);
        EXPECT_EQ(m.mixer->GetSampleRateFactor(), c.factor);
        EXPECT_EQ(m.mixer->GetPeeredMatrixRows(), c.rows);
        // The new rate rewrites the whole matrix once, the assignment once
        // more; the same rate again only the assignment's.
        EXPECT_EQ(CountMatrixWrites(TakeSetPaths(m)), 12u);
        SetDeviceIOs(m, ios);
        EXPECT_EQ(CountMatrixWrites(TakeSetPaths(m)), 6u);
    }
}

TEST(MixerDeviceIOs, PeerGroupsFillTheInputAndOutputLists)
{
    const MixerUnderTest m = quarna_test::NewMixer();
    m.mixer->SetDeviceIOs(*Fixture("mixer-ios-peers.json"));

    EXPECT_EQ(m.mixer->GetSampleRate(), 96000);
    const auto& ins = m.mixer->GetInputPeeringList();
    ASSERT_EQ(ins.size(), 2u) << "ids 1, 1999 and 2016, and a type other than io, add nothing";
    EXPECT_EQ(ins[0]->GetDeviceName(), "stage_box");
    EXPECT_EQ(ins[0]->GetModuleText(), "7");
    EXPECT_EQ(ins[0]->GetChannelCount(), 2);
    EXPECT_EQ(ins[1]->GetChannel(), 1);
    EXPECT_EQ(ins[1]->GetChannelOffset(), 4);
    EXPECT_EQ(ins[1]->GetModuleName(), "Mics");
    EXPECT_EQ(ins[1]->GetChannelName(), "Snare");
    EXPECT_EQ(ins[1]->GetModuleId(), 2003);
    EXPECT_TRUE(ins[1]->IsAnalog());
    const auto& outs = m.mixer->GetOutputPeeringList();
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_EQ(outs[0]->GetModuleName(), "Wedges") << "no device prefix to remove";
    EXPECT_EQ(outs[1]->GetChannelName(), "R");
    EXPECT_EQ(outs[1]->GetModuleId(), 2004);
}

TEST(MixerDeviceIOs, NewChannelsArePlacedNamedAndPublished)
{
    const MixerUnderTest m = quarna_test::NewMixer();
    Input(m, 1500)->GetEQ()->SetEnabled(true);
    m.engine->Link().ClearRecords();
    m.mixer->SetDeviceIOs(*Fixture("mixer-ios-peers.json"));

    EXPECT_EQ(Strip(m, 1500)->GetName(), "Mics: Kick");
    EXPECT_EQ(Strip(m, 1501)->GetName(), "Mics: Snare");
    EXPECT_FALSE(Input(m, 1500)->GetEQ()->IsEnabled()) << "a newly placed channel starts unprocessed";
    EXPECT_EQ(Input(m, 1500)->GetIdentity().GetConnectionState(), -1);
    EXPECT_FALSE(Input(m, 1502)->GetIdentity().IsSet());
    // The four local inputs hold rows 40-43.
    EXPECT_EQ(Input(m, 1500)->GetMatrixRow(), 44);
    EXPECT_EQ(Input(m, 1501)->GetMatrixRow(), 45);
    EXPECT_EQ(Input(m, 1502)->GetMatrixRow(), -1);
    EXPECT_EQ(Output(m, 0)->GetName(), "Wedges: L");
    EXPECT_EQ(Output(m, 1)->GetIdentity().GetChannelName(), "R");
    EXPECT_EQ(Output(m, 2)->GetName(), "");

    const std::vector<std::string> paths = TakeSetPaths(m);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "\"$.actions.create_path\""), paths.end());
    const auto& published = m.engine->Publications();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].channel, "/ravenna/settings");
    const SharedJsonDocument changes = quarna_test::ParseJson(published[0].text);
    ASSERT_TRUE(changes && changes->IsArray());
    ASSERT_EQ(changes->Size(), 1u);
    EXPECT_EQ(JsonToString((*changes)[0]["path"]), std::string("\"") + quarna_test::kMixerPath + ".displayed_strips\"");
    EXPECT_NE(JsonToString((*changes)[0]["value"]).find("\"id\":1501"), std::string::npos);
}

TEST(MixerDeviceIOs, ReportedChannelsStayWhereTheyAre)
{
    const MixerUnderTest m = quarna_test::NewMixer();
    SetDeviceIOs(m, PeerInputs(2));
    mixer::CChangeSet changeSet;
    const SharedJsonDocument name = quarna_test::ParseJson(R"({"name":"Lead"})");
    m.mixer->UpdateByPath(false, "strips[?(@.id==1500)][0]", *name, mixer::NewPublishList(), changeSet);
    ASSERT_EQ(Strip(m, 1500)->GetName(), "Lead");
    Input(m, 1501)->GetEQ()->SetEnabled(true);

    // The same channels in reverse order, and one more in front.
    SetDeviceIOs(m, R"([{"id":"2002","type":"io","name":"rack_Keys","peering":{"peer_input":true,
                         "device_hostname":"rack","device_io_group":"2"},"ins":[{"name":"Left"}]},
                        {"id":"2003","type":"io","name":"stage_box_Mics","peering":{"peer_input":true,
                         "device_hostname":"stage_box","device_io_group":"7"},
                         "ins":[{"name":"renamed0"},{"name":"renamed1"}]}])");
    EXPECT_EQ(Strip(m, 1500)->GetName(), "Lead") << "a user's name survives";
    EXPECT_EQ(Input(m, 1500)->GetIdentity().GetChannelName(), "renamed0");
    EXPECT_EQ(Strip(m, 1501)->GetName(), "Mics: ch1") << "a kept channel's strip is not renamed";
    EXPECT_TRUE(Input(m, 1501)->GetEQ()->IsEnabled()) << "a kept channel keeps its processing";
    EXPECT_EQ(Strip(m, 1502)->GetName(), "Keys: Left");

    // A channel no longer reported frees its input, which keeps its name;
    // a peered output loses both.
    m.mixer->SetDeviceIOs(*Fixture("mixer-ios-peers.json"));
    ASSERT_EQ(Output(m, 0)->GetName(), "Wedges: L");
    SetDeviceIOs(m, "[]");
    EXPECT_EQ(m.mixer->GetSampleRate(), 96000) << "an empty description keeps the rate";
    EXPECT_TRUE(m.mixer->GetInputPeeringList().empty());
    for (int id : {1500, 1501, 1502}) {
        EXPECT_FALSE(Input(m, id)->GetIdentity().IsSet()) << id;
        EXPECT_EQ(Input(m, id)->GetMatrixRow(), -1) << id;
    }
    EXPECT_EQ(Strip(m, 1502)->GetName(), "Keys: Left");
    EXPECT_FALSE(Output(m, 0)->GetIdentity().IsSet());
    EXPECT_EQ(Output(m, 0)->GetName(), "");
}

TEST(MixerDeviceIOs, SurplusChannelsGetNoStrip)
{
    const MixerUnderTest m = quarna_test::NewMixer();
    SetDeviceIOs(m, PeerInputs(50));
    EXPECT_EQ(Strip(m, 1500)->GetName(), "Mics: ch0");
    EXPECT_EQ(Strip(m, 1547)->GetName(), "Mics: ch47");
    int placed = 0;
    for (int id = 1500; id <= 1547; ++id)
        placed += Input(m, id)->GetIdentity().IsSet() ? 1 : 0;
    EXPECT_EQ(placed, 48);
    // Rows 40-87: the local inputs take four, so the last four peers have
    // none.
    EXPECT_EQ(Input(m, 1543)->GetMatrixRow(), 87);
    EXPECT_EQ(Input(m, 1544)->GetMatrixRow(), -1);

    // Reported again, nothing moves and nothing is renamed.
    Strip(m, 1547)->SetDefaultName("");
    SetDeviceIOs(m, PeerInputs(50));
    EXPECT_EQ(Input(m, 1547)->GetIdentity().GetChannel(), 47);
    EXPECT_EQ(Strip(m, 1547)->GetName(), "Mics: ch47") << "an empty name is filled again";
}

TEST(MixerDeviceIOs, ChannelReportedTwiceTakesOneInput)
{
    const MixerUnderTest m = quarna_test::NewMixer();
    const std::string twice = R"([
        {"id":"2003","type":"io","name":"a_X","peering":{"peer_input":true,"device_hostname":"a",
         "device_io_group":"7"},"ins":[{"name":"A"}]},
        {"id":"2004","type":"io","name":"a_X","peering":{"peer_input":true,"device_hostname":"a",
         "device_io_group":"7"},"ins":[{"name":"A"}]}])";
    for (int pass = 0; pass < 3; ++pass)
        SetDeviceIOs(m, twice);
    EXPECT_TRUE(Input(m, 1500)->GetIdentity().IsSet());
    EXPECT_FALSE(Input(m, 1501)->GetIdentity().IsSet()) << "the repeat must not take more inputs";
}

TEST(MixerDeviceIOs, UnusableElementsAreSkippedAndTheRestApplied)
{
    const MixerUnderTest m = quarna_test::NewMixer();
    m.mixer->SetDeviceIOs(*Fixture("mixer-ios-malformed.json"));
    EXPECT_EQ(m.mixer->GetSampleRate(), 48000) << "a rate given as text reads as absent";
    EXPECT_EQ(m.mixer->GetSampleRateFactor(), 1);
    // Only the last group can be used; its odd members read as absent.
    const auto& ins = m.mixer->GetInputPeeringList();
    ASSERT_EQ(ins.size(), 2u);
    EXPECT_EQ(ins[0]->GetDeviceName(), "rack");
    EXPECT_EQ(ins[0]->GetChannelOffset(), 0);
    EXPECT_FALSE(ins[0]->IsAnalog());
    EXPECT_EQ(ins[1]->GetChannelName(), "");
    EXPECT_EQ(Strip(m, 1500)->GetName(), "Keys: Left");
    EXPECT_TRUE(Input(m, 1501)->GetIdentity().IsSet());
    EXPECT_FALSE(Input(m, 1502)->GetIdentity().IsSet());
}

// A device republishes its description at every change of its tree: what a
// description skips is said in one line per kind, and not again for the
// same findings.
TEST(MixerDeviceIOs, SkipsAreSaidOncePerDescription)
{
    const MixerUnderTest m = quarna_test::NewMixer();
    const SharedJsonDocument tree = Fixture("device-tree.json");
    const JsonValue& ios = JsonFindMember(*tree, "ios");
    const auto lines = [](const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    };

    quarna_test::StdoutCapture first;
    m.mixer->SetDeviceIOs(ios);
    const std::string said = first.Text();
    EXPECT_EQ(lines(said), 1) << said;
    EXPECT_NE(said.find("IO description: peer groups without device or device group skipped: 2002, 2003, 2004, "
                        "2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012, 2013, 2014, 2015\n"),
              std::string::npos)
        << said;

    quarna_test::StdoutCapture again;
    m.mixer->SetDeviceIOs(ios);
    m.mixer->SetDeviceIOs(ios);
    EXPECT_EQ(again.Text(), "");

    // Another description says what it skips, optional members included,
    // without the member lookup's complaints.
    quarna_test::StdoutCapture other;
    m.mixer->SetDeviceIOs(*Fixture("mixer-ios-malformed.json"));
    const std::string otherSaid = other.Text();
    EXPECT_EQ(otherSaid.find("please fix it"), std::string::npos) << otherSaid;
    const auto count = [](const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(otherSaid, "IO description: "), 7) << otherSaid;
    for (const char* pszLine :
         {"elements without id skipped: 1, 2\n", "elements with an id that is no text skipped: 3\n",
          "peering of groups outside the peer groups skipped: \"abc\"\n",
          "peer groups without peer_input skipped: 2007\n",
          "peer groups without device or device group skipped: 2008, 2009\n",
          "peer groups without peer_analog taken as digital: 2010\n"})
        EXPECT_EQ(count(otherSaid, pszLine), 1) << pszLine << " in\n" << otherSaid;
}

TEST(MixerDeviceIOs, DescriptionThatIsNotAnArrayChangesNothing)
{
    const MixerUnderTest m = quarna_test::NewMixer();
    SetDeviceIOs(m, PeerInputs(1));
    m.engine->Link().ClearRecords();
    m.engine->ClearPublications();
    SetDeviceIOs(m, R"({"id":"1","configuration":{"sampleRate":352800}})");
    EXPECT_EQ(m.mixer->GetSampleRate(), 48000);
    EXPECT_TRUE(Input(m, 1500)->GetIdentity().IsSet());
    EXPECT_TRUE(m.engine->Link().Sets().empty());
    EXPECT_TRUE(m.engine->Publications().empty());
}

std::vector<CMixer::ConnectionEntry> Aes67Entries(std::initializer_list<CMixer::ConnectionEntry> first)
{
    std::vector<CMixer::ConnectionEntry> entries(first);
    entries.resize(48, {-1, -1});
    return entries;
}

TEST(MixerConnections, Aes67SourceIsRoutedAndPublished)
{
    const MixerUnderTest m = quarna_test::NewMixer();
    m.engine->Link().ClearRecords();
    m.mixer->SetAes67Connections(Aes67Entries({{3, 5000}}));

    const mixer::CPeeringIdentifier& identity = Input(m, 1200)->GetIdentity();
    EXPECT_EQ(identity.GetDeviceName(), "external_connection");
    EXPECT_EQ(identity.GetModuleText(), "5000");
    EXPECT_EQ(identity.GetChannel(), 3);
    EXPECT_EQ(identity.GetChannelName(), "4");
    EXPECT_EQ(identity.GetModuleId(), 5000);
    EXPECT_EQ(identity.GetConnectionState(), 1);
    EXPECT_EQ(Input(m, 1200)->GetMatrixRow(), 44);
    EXPECT_EQ(Input(m, 1201)->GetIdentity().GetConnectionState(), 0);

    const std::vector<std::string> sets = quarna_test::SetTexts(*m.engine);
    EXPECT_TRUE(std::any_of(sets.begin(), sets.end(), [](const std::string& text) {
        return text.find("create_path") != std::string::npos
            && text.find(R"({"io_group_id":"5000","channel_id":3})") != std::string::npos;
    }));
    ASSERT_EQ(m.engine->Publications().size(), 1u);
    const SharedJsonDocument changes = quarna_test::ParseJson(m.engine->Publications()[0].text);
    ASSERT_TRUE(changes && changes->IsArray());
    ASSERT_EQ(changes->Size(), 49u) << "the displayed strips, then every AES67 input";
    EXPECT_EQ(JsonToString((*changes)[1]["path"]), "\"" + quarna_test::InputPath(1200) + "\"");
    EXPECT_EQ(JsonToString((*changes)[1]["value"]), R"({"id":1200,"peered":true,"connection_state":1})");
    EXPECT_EQ(JsonToString((*changes)[2]["value"]), R"({"id":1201,"peered":false,"connection_state":0})");

    // The same table again changes no source: nothing leaves the mixer.
    m.engine->Link().ClearRecords();
    m.engine->ClearPublications();
    m.mixer->SetAes67Connections(Aes67Entries({{3, 5000}}));
    EXPECT_TRUE(m.engine->Link().Sets().empty());
    EXPECT_TRUE(m.engine->Publications().empty());

    // The connection removed: its path is deleted, the input unrouted.
    m.mixer->SetAes67Connections(Aes67Entries({}));
    EXPECT_FALSE(Input(m, 1200)->GetIdentity().IsSet());
    EXPECT_EQ(Input(m, 1200)->GetMatrixRow(), -1);
    const std::vector<std::string> after = quarna_test::SetTexts(*m.engine);
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const std::string& text) {
        return text.find("delete_path") != std::string::npos
            && text.find(R"({"io_group_id":"5000","channel_id":3})") != std::string::npos;
    }));
    ASSERT_EQ(m.engine->Publications().size(), 1u);
    const SharedJsonDocument cleared = quarna_test::ParseJson(m.engine->Publications()[0].text);
    ASSERT_TRUE(cleared && cleared->IsArray() && cleared->Size() > 1);
    EXPECT_EQ(JsonToString((*cleared)[1]["value"]), R"({"id":1200,"peered":false,"connection_state":0})");
}

TEST(MixerConnections, DawSourceIsOnlyRecorded)
{
    const MixerUnderTest m = quarna_test::NewMixer();
    m.engine->Link().ClearRecords();
    std::vector<CMixer::ConnectionEntry> entries(12, {-1, -1});
    entries[5] = {1, 30};
    m.mixer->SetDawConnections(entries);

    const std::int32_t block = m.mixer->GetStripBlock(1);
    const auto strip = m.mixer->GetStrips()->GetAt(static_cast<std::size_t>(block) + 5);
    ASSERT_TRUE(strip);
    const mixer::CPeeringIdentifier& identity = strip->GetInput()->GetIdentity();
    EXPECT_EQ(identity.GetModuleText(), "30");
    EXPECT_EQ(identity.GetChannel(), 1);
    EXPECT_EQ(identity.GetChannelName(), "2");
    EXPECT_TRUE(m.engine->Link().Sets().empty());
    EXPECT_TRUE(m.engine->Publications().empty());

    entries[5] = {-1, -1};
    m.mixer->SetDawConnections(entries);
    EXPECT_FALSE(identity.IsSet());
}

} // namespace
