// The monitor screen's master section on the recording link: what SOLO
// CLEAR says and does on each kind of bus, the writes of DIM, MONO, REF and
// the master MUTE, the encoder's main set, the MIX button's processing
// marks, and what the screen hands the strips: the pan link, the fader
// colour of effect and insert busses and the meter settings.

#include "MonitorTestKit.h"
#include "SoloClearCases.h"

#include "json/JsonMembers.h"
#include "json/JsonWriter.h"
#include "monitor/CStripWidget.h"
#include "widgets/CFaderWidget.h"
#include "widgets/CGainPopUpWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/CMusic_MeterWidget.h"
#include "widgets/CPanWidget.h"

#include <QPushButton>
#include <QTest>

#include <map>

namespace {

using Navigator::CMusic_MonitorWidget;
using quarna_test::DeviceTreeBuilder;

class MonitorMaster : public quarna_test::MonitorTestKit {
protected:
    static std::string Change(const std::string& path, const std::string& value)
    {
        return R"({"path":")" + path + R"(","value":)" + value + "}";
    }
    // Every strip widget of the row.
    template <typename Visit>
    void ForEachStrip(Visit visit)
    {
        for (const int id : Strips()->GetDisplayedOrder()) {
            if (Navigator::Music_MonitorWidget_private::CStripWidget* pStrip = Strips()->GetStrip(id))
                visit(*pStrip);
        }
    }
};

// A tree showing bus iSendId in which bus 0 sends cue bus iCue to the
// monitors (-1: none) and every bus has a solo; each made once.
SharedJsonDocument SoloTree(int iSendId, int iCue)
{
    static std::map<std::pair<int, int>, SharedJsonDocument> s_trees;
    SharedJsonDocument& tree = s_trees[{iSendId, iCue}];
    if (tree)
        return tree;
    DeviceTreeBuilder builder;
    builder.Engine(*quarna_test::MusicEngineTree());
    builder.Set(CMusic_MonitorWidget::kPagePath, R"({"send_id":)" + std::to_string(iSendId) + "}");
    for (int bus = 0; bus < 12; ++bus)
        builder.Set(CMusic_MonitorWidget::BusPath(bus), R"({"has_solo":true})");
    builder.Set(CMusic_MonitorWidget::BusPath(0), R"({"cue_to_monitoring":)" + std::to_string(iCue) + "}");
    tree = builder.Build();
    return tree;
}

// SOLO CLEAR says what a press does on the bus shown now, whichever bus
// showed the cue sent to the monitors before.
TEST_F(MonitorMaster, SoloClearSaysWhatAPressDoes)
{
    for (const quarna_test::SoloClearCase& row : quarna_test::kSoloClearCases) {
        SCOPED_TRACE("bus " + std::to_string(row.bus) + " cue " + std::to_string(row.cue));
        // Bus 0 shows the cue first (chosen afresh, so that the tree is
        // read again); then the row's bus is chosen.
        if (Monitor() && Monitor()->GetSendId() == 0) {
            ASSERT_NE(OpenShowing(11, SoloTree(11, row.cue)), nullptr);
        }
        CMusic_MonitorWidget* pScreen = OpenShowing(0, SoloTree(0, row.cue));
        ASSERT_NE(pScreen, nullptr);
        if (row.bus != 0) {
            ASSERT_NE(OpenShowing(row.bus, SoloTree(row.bus, row.cue)), nullptr);
        }
        QPushButton* pClear = pScreen->GetSoloClearButton();
        EXPECT_EQ(pClear->text(), row.c2m ? QStringLiteral("C>M\nCLEAR") : QStringLiteral("SOLO\nCLEAR"));
        EXPECT_EQ(pClear->property("_C2M").toBool(), row.c2m);
        RecordedWrites();
        QTest::mouseClick(pClear, Qt::LeftButton);
        const std::string bus = CMusic_MonitorWidget::BusPath(row.bus);
        EXPECT_EQ(RecordedWrites(), std::vector<std::string>{row.c2m ? Change(bus, R"({"cue_to_monitoring":-1})")
                                                                     : Change(bus, R"({"has_solo":false})")});
    }
}

TEST_F(MonitorMaster, DimMonoRefAndMuteWriteTheShownBus)
{
    CMusic_MonitorWidget* pScreen = OpenShowing(1);
    ASSERT_NE(pScreen, nullptr);
    RecordedWrites();
    QTest::mouseClick(pScreen->GetButton1(), Qt::LeftButton);
    QTest::mouseClick(pScreen->GetButton2(), Qt::LeftButton);
    QTest::mousePress(pScreen, Qt::LeftButton, Qt::NoModifier, QPoint(750, 20));
    UI_Components::CGainPopUpWidget* pPopUp = pScreen->GetGainPopUp();
    ASSERT_NE(pPopUp, nullptr);
    emit pPopUp->signalSetRef(true);
    emit pPopUp->signalMute(1, true);
    const std::string bus = CMusic_MonitorWidget::BusPath(1);
    EXPECT_EQ(RecordedWrites(),
              (std::vector<std::string>{Change(bus, R"({"dim":true})"), Change(bus, R"({"downmix":true})"),
                                        Change(bus, R"({"ref":true})"), Change(bus, R"({"mute":true})")}));
    // The echoes check DIM and MONO and mute the read-out and the meters.
    Drain();
    EXPECT_TRUE(pScreen->GetButton1()->isChecked());
    EXPECT_TRUE(pScreen->GetButton2()->isChecked());
    EXPECT_TRUE(pScreen->IsMuted());
    EXPECT_TRUE(pScreen->GetMasterMeter(1)->IsMuted());
    pPopUp->close();
}

// The encoder's main set drives the shown bus's master gain in half dBs
// over the whole range, titled and formatted for the read-out.
TEST_F(MonitorMaster, TheEncodersMainSet)
{
    ASSERT_NE(OpenShowing(2), nullptr);
    auto& link = static_cast<quarna_test::CRecordingDeviceLink&>(*Link());
    SharedJsonDocument config;
    for (const auto& record : link.Sets()) {
        if (record.text.find(CWidgetBase::kRotaryButtonPath) != std::string::npos)
            config = quarna_test::CRecordingDeviceLink::ParseDocument(record.text);
    }
    ASSERT_NE(config, nullptr);
    const JsonValue& value = JsonFindMember(*config, "value");
    EXPECT_EQ(JsonToString(JsonFindMember(value, "mode")), "1");
    const JsonValue& main = JsonFindMember(JsonFindMember(value, "control"), "main");
    const JsonValue& display = JsonFindMember(main, "display");
    EXPECT_EQ(JsonToString(JsonFindMember(display, "title")), "\"Master Gain\"");
    EXPECT_EQ(JsonToString(JsonFindMember(display, "divider")), "10");
    EXPECT_EQ(JsonToString(JsonFindMember(display, "formater")), "\"%-2.1f dB\"");
    EXPECT_EQ(JsonToString(JsonFindMember(display, "overlay")), "false");
    const JsonValue& values = JsonFindMember(main, "values");
    ASSERT_TRUE(values.IsArray() && !values.Empty()) << JsonToString(main);
    const JsonValue& gain = values[0];
    EXPECT_EQ(JsonToString(JsonFindMember(gain, "path")), "\"" + CMusic_MonitorWidget::BusPath(2) + "\"");
    EXPECT_EQ(JsonToString(JsonFindMember(gain, "name")), "\"master_gain\"");
    const std::map<const char*, double> numbers{{"min", -1445}, {"max", 60}, {"step", 5},
                                                {"default", 0},  {"off", 0},  {"multiplier", 1}};
    for (const auto& [pszName, expected] : numbers)
        EXPECT_DOUBLE_EQ(JsonToDouble(JsonFindMember(gain, pszName)), expected) << pszName;
    EXPECT_EQ(JsonToString(JsonFindMember(gain, "default_dead_zone")), "false");
}

// What the shown bus hands on: the MIX button's marks, the strips' pan link
// with the bus's name, the faders' colour on effect and insert busses, and
// the meter settings to the bus's and the strips' meters.
TEST_F(MonitorMaster, TheShownBusReachesTheMixButtonTheStripsAndTheMeters)
{
    CMusic_MonitorWidget* pScreen = OpenShowing(2);
    ASSERT_NE(pScreen, nullptr);
    const std::string cue = CMusic_MonitorWidget::BusPath(2);
    ASSERT_TRUE(Write(cue, "eq", R"({"enabled":true})"));
    EXPECT_TRUE(pScreen->GetMixButton()->IsEqOn());
    EXPECT_FALSE(pScreen->GetMixButton()->IsDynamicsOn());
    ASSERT_TRUE(Write(cue, "dynamics", R"({"enabled":true})"));
    EXPECT_TRUE(pScreen->GetMixButton()->IsDynamicsOn());

    int strips = 0;
    for (const bool bLinked : {true, false}) {
        ASSERT_TRUE(Write(cue, "pan_linked", bLinked ? "true" : "false"));
        ForEachStrip([&](Navigator::Music_MonitorWidget_private::CStripWidget& strip) {
            ++strips;
            ASSERT_NE(strip.GetPan(), nullptr);
            EXPECT_EQ(strip.GetPan()->IsLinked(), bLinked) << strip.GetId();
            EXPECT_EQ(strip.GetPan()->GetLinkBusName(), pScreen->GetBusNames().value(2)) << strip.GetId();
        });
    }
    EXPECT_GT(strips, 0);

    struct Row {
        int bus;
        bool coloured;
    };
    for (const Row row : {Row{7, true}, Row{9, true}, Row{2, false}, Row{0, false}}) {
        SCOPED_TRACE(row.bus);
        DeviceTreeBuilder builder;
        builder.Engine(*quarna_test::MusicEngineTree());
        builder.Set(CMusic_MonitorWidget::kPagePath, R"({"send_id":)" + std::to_string(row.bus) + "}");
        builder.Set(CMusic_MonitorWidget::BusPath(row.bus), R"({"color":"#20a0c0"})");
        ASSERT_NE(OpenShowing(row.bus, builder.Build()), nullptr);
        int nStrips = 0;
        ForEachStrip([&](Navigator::Music_MonitorWidget_private::CStripWidget& strip) {
            ++nStrips;
            EXPECT_EQ(strip.GetFader()->GetOverrideColorName(),
                      row.coloured ? QStringLiteral("#20a0c0") : QString())
                << strip.GetId();
        });
        EXPECT_GT(nStrips, 0);
    }

    const float before = pScreen->GetMasterMeter(0)->GetHotLevel();
    ASSERT_TRUE(Write(CMusic_MonitorWidget::kMeterModulePath, "vumeter", R"({"level_hot":-9.5})"));
    const float hot = pScreen->GetMasterMeter(0)->GetHotLevel();
    EXPECT_NE(hot, before);
    EXPECT_FLOAT_EQ(pScreen->GetMasterMeter(1)->GetHotLevel(), hot);
    int nMetered = 0;
    ForEachStrip([&](Navigator::Music_MonitorWidget_private::CStripWidget& strip) {
        ++nMetered;
        ASSERT_FALSE(strip.GetMeters().isEmpty());
        EXPECT_FLOAT_EQ(strip.GetMeters().first()->GetHotLevel(), hot) << strip.GetId();
    });
    EXPECT_GT(nMetered, 0);
}

} // namespace
