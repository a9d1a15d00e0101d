// What the device simulator serves the screens, seen from the program's side
// of the local link (the music engine runs in this process): device writes
// merged into the tree and echoed at the written path, the "devices" query,
// commands recorded, module 3's hold resets, the clearing of a converter's
// peers, malformed changes reported, and a wait for an echo that never
// comes ending at its deadline; its meter documents moving the meters of
// every screen that shows them.

#include "ScreenTestKit.h"

#include "devicelink/remote/CRavennaDeviceClient.h"
#include "monitor/CStripsWidget.h"
#include "widgets/CMeterWidgetBase.h"
#include "widgets/MeterLevels.h"

#include <QTest>

#include <algorithm>

namespace {

using quarna_test::CRecordingDeviceLink;
using quarna_test::DeviceTreeBuilder;
using quarna_test::JsonLineTest;

constexpr const char* kComboChannel1 = "$._modules[?(@.id==154)][0].custom.ins.channels[1]";
constexpr const char* kComboHolds = "$._modules[?(@.id==3)][0].state._modules[?(@.id==154)][0].meters.ins";
constexpr const char* kMainHolds = "$._modules[?(@.id==3)][0].state._modules[?(@.id==150)][0].meters.outs";

SharedConstJsonDocument Change(const std::string& json)
{
    return CRecordingDeviceLink::ParseDocument(json);
}

std::string Text(const JsonValue* pValue)
{
    return pValue ? JsonToString(*pValue) : std::string("(none)");
}

// A line the simulator recorded for a change received at that path.
JsonLineTest ReceivedChange(const std::string& path)
{
    return quarna_test::LocalSimulatorProcess::ReceivedSet(path);
}

class DeviceSimScreens : public quarna_test::ScreenTestKit {
protected:
    // The simulator on the device fixture with peak and clip holds on the
    // combo inputs' meters.
    void SetUp() override
    {
        DeviceTreeBuilder tree;
        tree.Set(kComboHolds, R"({"levels_hold":[700,800],"ov_clips_hold":[1,1]})");
        tree.Set(kMainHolds, R"({"levels_hold":[500,600]})");
        ASSERT_TRUE(UseSimulator({"--tree", tree.WriteFile("screens-tree.json")}));
    }

    SharedJsonDocument Query(const std::string& query)
    {
        SharedJsonDocument answer = NewJsonDocument();
        EXPECT_TRUE(Link()->Query(query, answer)) << query;
        return answer;
    }
    std::string QueryResult(const std::string& query)
    {
        return Text(&JsonFindMember(*Query(query), "result"));
    }
};

// The simulator in use means the engine on it has loaded its state: with no
// file of its own, the factory state after the load that asked for it.
// Nothing has run this thread's queue since UseSimulator.
TEST_F(DeviceSimScreens, TheEngineHasLoadedTheFactoryStateOnceTheSimulatorIsInUse)
{
    using quarna_test::LocalSimulatorProcess;
    EXPECT_EQ(Recorded(LocalSimulatorProcess::ScenarioNote("factory file written")).size(), 1u);
    EXPECT_EQ(Recorded(LocalSimulatorProcess::Received(109)).size(), 2u);
}

TEST_F(DeviceSimScreens, DeviceWritesEchoAtTheWrittenPath)
{
    struct Write {
        const char* pszPath;
        const char* pszValue;
        // Members the echoed value must show.
        const char* pszExpected;
    };
    const Write writes[] = {
        // An element of an array, merged member by member.
        {kComboChannel1, R"({"lift":true,"pad":0})", R"("inputMode":1,"micGain":0,"lineGain":0,"instrumentGain":0,"m48V":false,"pad":0,"lift":true)"},
        // A bare string element.
        {"$._modules[?(@.id==154)][0].inputs_name[0]", R"("VOX")", R"("VOX")"},
        // A peer module's assignment, merged into the module.
        {"$._modules[?(@.id==2003)][0]", R"({"peering":{"io_nb_channels":2}})", R"("io_nb_channels":2)"},
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.pszPath);
        Link()->Set(Change(std::string(R"({"path":")") + write.pszPath + R"(","value":)" + write.pszValue + "}"));
        const SharedConstJsonDocument echo = WaitForEcho(write.pszPath);
        ASSERT_NE(echo, nullptr) << Simulator().Transcript();
        EXPECT_NE(Text(&JsonFindMember(*echo, "value")).find(write.pszExpected), std::string::npos)
            << Text(&JsonFindMember(*echo, "value"));
    }
    // The channel kept what was not written.
    EXPECT_NE(QueryResult(kComboChannel1).find(R"("inputMode":1)"), std::string::npos);
    EXPECT_NE(QueryResult(kComboChannel1).find(R"("lift":true)"), std::string::npos);
}

TEST_F(DeviceSimScreens, DevicesQueryIsAnswered)
{
    const SharedJsonDocument self = Query("devices");
    const JsonValue& result = JsonFindMember(*self, "result");
    ASSERT_TRUE(result.IsArray()) << JsonToString(*self);
    ASSERT_EQ(result.Size(), 1u);
    EXPECT_EQ(Text(&JsonFindMember(result[0], "ourself")), "true");
    EXPECT_EQ(Text(&JsonFindMember(result[0], "hostname")), R"("quarna-sim")");

    const std::string converters =
        R"([{"name":"Pellan_A","hostname":"pellan-a","address":"127.0.0.1","port":8081,"txt_records":[],"ghost":false,"ourself":false},)"
        R"({"name":"Tiro_B","hostname":"tiro-b","address":"127.0.0.1","port":8082,"txt_records":["QVEN_family:true"],"ghost":false,"ourself":false}])";
    ASSERT_NE(Simulator().Do(R"({"devices":)" + converters + "}"), nullptr);
    EXPECT_EQ(QueryResult("devices"), JsonToString(*CRecordingDeviceLink::ParseDocument(converters)));
}

TEST_F(DeviceSimScreens, ConvertersServeTheirOwnTreesAndAreDiscovered)
{
    DeviceTreeBuilder tree;
    tree.Set("$.identity", R"({"name":"TIRO-B"})").SampleRate(44100);
    quarna_test::SimulatorProcess* pConverter = StartConverter("Tiro_B", "tiro-b", tree, true);
    ASSERT_NE(pConverter, nullptr);
    const std::string devices = QueryResult("devices");
    EXPECT_NE(devices.find(R"("ourself":true)"), std::string::npos) << devices;
    EXPECT_NE(devices.find(R"("hostname":"tiro-b","address":"127.0.0.1","port":)" + pConverter->Port() +
                           R"(,"txt_records":["QVEN_family:true"])"),
              std::string::npos)
        << devices;

    // Read as the peering tables read a converter.
    CRavennaDeviceClient client("127.0.0.1", pConverter->Port());
    ASSERT_TRUE(client.Start({}));
    SharedJsonDocument config;
    client.GetConfig(config);
    client.Stop();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(Text(JsonPathFind("$", static_cast<const JsonValue*>(config.get()), "$.ios[0].configuration.sampleRate")),
              "44100");
    EXPECT_EQ(Text(JsonPathFind("$", static_cast<const JsonValue*>(config.get()), "$.identity.name")), R"("TIRO-B")");
}

TEST_F(DeviceSimScreens, RestartIsRecorded)
{
    Link()->SendCommand("restart");
    const SharedJsonDocument line = WaitRecorded([](const JsonValue& record) {
        return quarna_test::LocalSimulatorProcess::Received(103)(record) &&
               JsonFindMember(record, "command").IsString() &&
               JsonReadString(JsonFindMember(record, "command")) == "restart";
    });
    EXPECT_NE(line, nullptr) << Simulator().Transcript();
}

TEST_F(DeviceSimScreens, MeterActionsClearTheHolds)
{
    ASSERT_EQ(QueryResult(kComboHolds),
              R"({"levels":[0,0],"levels_hold":[700,800],"ov_clips":[0,0],"ov_clips_hold":[1,1]})");
    struct Action {
        const char* pszName;
        const char* pszValue;
        const char* pszHolds;
    };
    const Action actions[] = {
        {"meter_reset_module_channel_holds", R"({"module_id":154,"channel_idx":1,"inputs":true})",
         R"("levels_hold":[700,0],"ov_clips":[0,0],"ov_clips_hold":[1,0])"},
        {"meter_reset_modules_holds", R"({"module_id":154,"ins":[0]})",
         R"("levels_hold":[0,0],"ov_clips":[0,0],"ov_clips_hold":[0,0])"},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.pszName);
        const std::string path = std::string("$._modules[?(@.id==3)][0].actions.") + action.pszName;
        Link()->Set(Change(R"({"path":")" + path + R"(","value":)" + action.pszValue + "}"));
        const SharedJsonDocument line = WaitRecorded(ReceivedChange(path));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(Text(&JsonFindMember(*line, "action")), std::string("\"") + action.pszName + "\"");
        EXPECT_NE(QueryResult(kComboHolds).find(action.pszHolds), std::string::npos) << QueryResult(kComboHolds);
    }

    ASSERT_NE(QueryResult(kMainHolds).find(R"("levels_hold":[500,600])"), std::string::npos);
    const std::string all = "$._modules[?(@.id==3)][0].actions.meter_reset_all_holds";
    Link()->Set(Change(R"({"path":")" + all + R"(","value":[]})"));
    ASSERT_NE(WaitRecorded(ReceivedChange(all)), nullptr);
    EXPECT_EQ(QueryResult(std::string(kMainHolds) + ".levels_hold"), "[0,0]");
}

TEST_F(DeviceSimScreens, ClearingAConvertersPeersEchoesEachModule)
{
    // Module 2000 points at PEER-A in the device fixture.
    const std::string peer = "$._modules[?(@.id==2000)][0]";
    ASSERT_NE(QueryResult(peer + ".peering.remote.device_hostname"), "\"\"");
    Link()->Set(Change(R"({"path":"$.actions.clear_all_peers","value":{"device_hostname":"PEER-A"}})"));
    const SharedConstJsonDocument echo = WaitForEcho(peer);
    ASSERT_NE(echo, nullptr) << Simulator().Transcript();
    const JsonValue* pPeering = CWidgetBase::FindInDocument(*echo, peer + ".peering");
    ASSERT_NE(pPeering, nullptr);
    EXPECT_EQ(Text(&JsonFindMember(*pPeering, "io_nb_channels")), "0");
    const JsonValue& remote = JsonFindMember(*pPeering, "remote");
    EXPECT_EQ(Text(&JsonFindMember(remote, "device_hostname")), R"("")");
    // A clear leaves the family as it was.
    EXPECT_EQ(Text(&JsonFindMember(remote, "device_QVEN_family")), R"("Quarna")");
}

TEST_F(DeviceSimScreens, MalformedChangesAreReportedAndNoEchoComes)
{
    const std::string unplaced = "$.nowhere.deeper";
    const std::string noValue = "$._modules[?(@.id==154)][0].custom";
    Link()->Set(Change(R"({"path":")" + noValue + R"("})"));
    Link()->Set(Change(R"({"path":")" + unplaced + R"(","value":1})"));
    for (const std::string& path : {noValue, unplaced}) {
        SCOPED_TRACE(path);
        const SharedJsonDocument line = WaitRecorded(ReceivedChange(path));
        ASSERT_NE(line, nullptr) << Simulator().Transcript();
        EXPECT_EQ(Text(&JsonFindMember(*line, "applied")), "false");
        EXPECT_TRUE(JsonFindMember(*line, "error").IsString()) << JsonToString(*line);
    }
    EXPECT_NE(Text(&JsonFindMember(*Recorded(ReceivedChange(noValue)).front(), "error")).find("malformed"),
              std::string::npos);

    // The device still answers; the echo that never comes ends the wait at
    // its deadline.
    Link()->SendCommand("save");
    ASSERT_NE(WaitRecorded(quarna_test::LocalSimulatorProcess::Received(103)), nullptr);
    EXPECT_EQ(WaitForEcho(unplaced, 300), nullptr);
}

TEST_F(DeviceSimScreens, SnapshotActionsOffTheSlotsAreRefused)
{
    const std::pair<const char*, const char*> refused[] = {
        {"$.actions.save_to_preset", "18"},
        {"$.actions.delete_preset", R"("3")"},
        {"$.actions.store_to_subset", R"({"category":"../reverb","id":1,"path":"$.x.reverb"})"},
        {"$.actions.update_subset", R"({"category":"reverb","id":-1,"name":"A"})"},
        {"$.actions.recall_from_subset", R"({"category":"reverb","id":1})"},
    };
    for (const auto& [pszPath, pszValue] : refused) {
        SCOPED_TRACE(pszPath);
        Link()->Set(Change(std::string(R"({"path":")") + pszPath + R"(","value":)" + pszValue + "}"));
        const SharedJsonDocument line = WaitRecorded(ReceivedChange(pszPath));
        ASSERT_NE(line, nullptr) << Simulator().Transcript();
        EXPECT_TRUE(JsonFindMember(*line, "error").IsString()) << JsonToString(*line);
    }
    // A request that is carried out comes after them; none of theirs came.
    const auto sent = [](const char* pszSend) { return quarna_test::LocalSimulatorProcess::AutoSend(pszSend); };
    const std::size_t nLoads = Recorded(sent("load")).size();
    Link()->Set(Change(R"({"path":"$.actions.load_from_preset","value":1})"));
    ASSERT_NE(WaitRecorded(sent("load"), nLoads + 1), nullptr) << Simulator().Transcript();
    for (const char* pszSend : {"save", "delete", "store", "recall", "configure"})
        EXPECT_TRUE(Recorded(sent(pszSend)).empty()) << pszSend;
}

// The highest level of the meters below `pRoot` that pass `take`; the floor
// when there are none.
float HighestLevel(const QWidget* pRoot, const std::function<bool(const UI_Components::CMeterWidgetBase*)>& take)
{
    float fHighest = UI_Components::kMeterFloorDb;
    for (const auto* pMeter : pRoot->findChildren<UI_Components::CMeterWidgetBase*>()) {
        if (take(pMeter))
            fHighest = std::max(fHighest, pMeter->GetLevel());
    }
    return fHighest;
}

TEST_F(DeviceSimScreens, MeterDocumentsMoveTheMetersOfEveryScreen)
{
    using Navigator::Music_MonitorWidget_private::CStripsWidget;
    const auto any = [](const UI_Components::CMeterWidgetBase*) { return true; };
    const auto sendMeters = [this] {
        const SharedJsonDocument done = Simulator().Do(R"({"meters":3})");
        ASSERT_NE(done, nullptr) << Simulator().Transcript();
        EXPECT_EQ(JsonToString(*done), R"({"ok":"meters","sent":3,"failed":0})");
    };
    const auto risesAboveTheFloor = [](const std::function<float()>& level) {
        return QTest::qWaitFor([&] { return level() > UI_Components::kMeterFloorDb; }, 10000);
    };

    OpenMusic();
    CWidgetBase* pMonitor = CurrentScreen();
    ASSERT_NE(pMonitor, nullptr);
    const CStripsWidget* pStrips = pMonitor->findChild<CStripsWidget*>();
    ASSERT_NE(pStrips, nullptr);
    // At the floor until the documents come.
    ASSERT_LE(HighestLevel(pMonitor, any), UI_Components::kMeterFloorDb);
    sendMeters();
    EXPECT_TRUE(risesAboveTheFloor([&] { return HighestLevel(pStrips, any); })) << "strip meters";
    EXPECT_TRUE(risesAboveTheFloor([&] {
        return HighestLevel(pMonitor, [&](const UI_Components::CMeterWidgetBase* pMeter) {
            return !pStrips->isAncestorOf(pMeter);
        });
    })) << "master meters";
    Shoot(QStringLiteral("sim-meters-monitor"));

    for (const char* pszScreen : {"CIO_MetersWidget", "CQuarna_InputsWidget"}) {
        SCOPED_TRACE(pszScreen);
        CWidgetBase* pScreen = Jump(QString::fromLatin1(pszScreen));
        ASSERT_NE(pScreen, nullptr);
        ASSERT_LE(HighestLevel(pScreen, any), UI_Components::kMeterFloorDb);
        sendMeters();
        EXPECT_TRUE(risesAboveTheFloor([&] { return HighestLevel(pScreen, any); }));
        Shoot(QStringLiteral("sim-meters-") + QString::fromLatin1(pszScreen));
    }
}

} // namespace
