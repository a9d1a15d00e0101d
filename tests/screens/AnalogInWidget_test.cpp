// The analog-input page on the recording link: controls built from the
// module's capabilities, their places on a 448 px page, when they are
// enabled, what each writes (and repeats to a linked channel), the gain
// encoder, names, meter taps, meters and clip bits, and a sample-rate
// change; and in the pager, a page outliving its open name keyboard. Each
// page is grabbed for review.

#include "engine/PreampLinks.h"
#include "screens/AnalogInputPages.h"
#include "screens/CQuarna_AnalogInWidget.h"
#include "screens/CQuarna_InputsWidget.h"
#include "shell/CLocalLoops.h"
#include "shell/ScreenBounds.h"

#include "widgets/CGainWidget.h"
#include "widgets/CMeterSegmentWidget.h"
#include "widgets/CMultiChoiceWidget.h"
#include "widgets/CPushButton_int.h"

#include "RecordedSets.h"
#include "ScreenTestKit.h"
#include "Shots.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Navigator::CQuarna_AnalogInWidget;
using quarna_test::CRecordingDeviceLink;
using quarna_test::DeviceTreeBuilder;
using quarna_test::MusicEngineTree;
using testing::ElementsAre;
using UI_Components::CMultiChoiceWidget;
using UI_Components::CPushButton_int;

constexpr int kCombo = 154;
const std::string kComboPath = "$._modules[?(@.id==154)][0]";
const std::string kCapabilities = kComboPath + ".custom.ins.capabilities.channel";

std::string Channel(int n)
{
    return kComboPath + ".custom.ins.channels[" + std::to_string(n) + "]";
}

// COMBO with four inputs, the given capabilities and, with the engine, the
// music mixer (which gives the page its label row); then the test's own
// changes.
SharedJsonDocument ComboTree(const std::string& capabilities, bool bEngine = true,
                             const std::function<void(DeviceTreeBuilder&)>& more = {})
{
    DeviceTreeBuilder builder;
    builder.AnalogInputModule(kCombo, "COMBO", 4);
    if (!capabilities.empty())
        builder.Set(kCapabilities, "null").Set(kCapabilities, capabilities);
    if (bEngine)
        builder.Engine(*MusicEngineTree());
    if (more)
        more(builder);
    return builder.Build();
}

const char* const kAll = R"({"mic":true,"line":true,"instrument":true,"micGain":true,"lineGain":true,)"
                         R"("instrumentGain":true,"lift":true,"pad":true,"48V":true,"phase":true,"lowCut":true,)"
                         R"("cut":true,"lock":true})";

class AnalogInPage : public quarna_test::ScreenTestKit {
protected:
    void TearDown() override
    {
        m_host.reset();
        ScreenTestKit::TearDown();
    }

    CQuarna_AnalogInWidget& Open(SharedConstJsonDocument tree, int iFirst = 0, int iCount = 2, int iOrdinal = 0)
    {
        m_pLink = &UseRecordingLink(std::move(tree));
        m_host = std::make_unique<QWidget>();
        m_host->resize(800, 448);
        m_pPage = new CQuarna_AnalogInWidget(Link(), {kCombo, iFirst, iCount, iOrdinal}, nullptr, m_host.get());
        m_pPage->setGeometry(0, 0, 800, 448);
        EXPECT_TRUE(m_pPage->Init());
        m_host->show();
        Drain();
        m_pLink->ClearRecords();
        return *m_pPage;
    }

    // Delivers a change as the device reports it, and lets the page take it.
    void Change(const std::string& path, const std::string& value)
    {
        quarna_test::EmitSet(*m_pLink, path, value);
        Drain();
    }

    // The compact texts of the writes since the last call.
    std::vector<std::string> Writes()
    {
        Drain();
        std::vector<std::string> texts;
        for (const CRecordingDeviceLink::Record& record : m_pLink->Sets())
            texts.push_back(record.text);
        m_pLink->ClearRecords();
        return texts;
    }

    static std::string Write(const std::string& path, const std::string& value)
    {
        return R"({"path":")" + path + R"(","value":)" + value + "}";
    }

    void Shot(const char* pszName) { quarna_test::SaveShot(m_host.get(), QString::fromLatin1(pszName)); }

    CRecordingDeviceLink* m_pLink = nullptr;
    std::unique_ptr<QWidget> m_host;
    CQuarna_AnalogInWidget* m_pPage = nullptr;
};

// Which controls a capability object gives: buttons where it asks for them,
// grey placeholders where the layout keeps their place, nothing else.
TEST_F(AnalogInPage, CapabilitiesMakeButtonsOrPlaceholders)
{
    struct Row {
        const char* capabilities;
        int nModes;      // items of the input-mode chooser, 0 for the "Offline" placeholder
        int nPadLift;    // items of the pad/lift chooser, 0 for the "None" placeholder
        bool bGain, b48V, bPhase, bLowCut, bCut, bLock;
        std::vector<const char*> placeholders;
    };
    const Row rows[] = {
        {R"({"mic":true,"line":true,"micGain":true,"lineGain":true,"48V":true,"phase":true})", 2, 0, true, true,
         true, false, false, false, {"None", "80Hz"}},
        {R"({"48V":false,"lift":1,"instrumentGain":1,"lowCut":true})", 0, 2, true, false, false, true, false, false,
         {"Offline", "48V", "\u00d8"}},
        {R"({"pad":true,"lift":true,"cut":true,"lock":true,"instrument":true})", 1, 3, false, false, false, false,
         true, true, {"48V", "\u00d8", "80Hz"}},
        {"{}", 0, 0, false, false, false, false, false, false, {"Offline", "None", "48V", "\u00d8", "80Hz"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.capabilities);
        CQuarna_AnalogInWidget& page = Open(ComboTree(row.capabilities));
        ASSERT_TRUE(page.IsBuilt());
        EXPECT_EQ(page.GetNameButtons().size(), 2);
        EXPECT_EQ(page.GetMeters().size(), 2);
        EXPECT_EQ(page.GetInputModes().size(), row.nModes ? 2 : 0);
        if (row.nModes) {
            EXPECT_EQ(page.GetInputModes().at(1)->GetItems().size(), row.nModes);
        }
        EXPECT_EQ(page.GetPadLifts().size(), row.nPadLift ? 2 : 0);
        if (row.nPadLift) {
            EXPECT_EQ(page.GetPadLifts().at(0)->GetItems().size(), row.nPadLift);
        }
        EXPECT_EQ(page.GetGains().size(), row.bGain ? 2 : 0);
        EXPECT_EQ(page.GetInactiveGains().size(), row.bGain ? 0 : 2);
        EXPECT_EQ(page.Get48VButtons().size(), row.b48V ? 2 : 0);
        EXPECT_EQ(page.GetPhaseButtons().size(), row.bPhase ? 2 : 0);
        EXPECT_EQ(page.GetLowCutButtons().size(), row.bLowCut ? 2 : 0);
        EXPECT_EQ(page.GetCutButtons().size(), row.bCut ? 2 : 0);
        EXPECT_EQ(page.GetLockButtons().size(), row.bLock ? 2 : 0);
        QStringList placeholders;
        for (QPushButton* pButton : page.GetPlaceholders()) {
            EXPECT_FALSE(pButton->isEnabled());
            if (pButton->x() < 300)
                placeholders << pButton->text();
        }
        QStringList expected;
        for (const char* pszText : row.placeholders)
            expected << QString::fromUtf8(pszText);
        placeholders.sort();
        expected.sort();
        EXPECT_EQ(placeholders, expected);
        EXPECT_NE(page.GetLinkButton(), nullptr);
    }
    Shot("screens-analog-in-no-capabilities");

    // One channel: one column and no link button.
    CQuarna_AnalogInWidget& single = Open(ComboTree(kAll), 2, 1, 1);
    EXPECT_EQ(single.GetNameButtons().size(), 1);
    EXPECT_EQ(single.GetLinkButton(), nullptr);
    Shot("screens-analog-in-single-channel");
}

TEST_F(AnalogInPage, GeometryOnA448PixelPageWithAndWithoutTheLabelRow)
{
    for (const bool bLabelRow : {false, true}) {
        SCOPED_TRACE(bLabelRow);
        CQuarna_AnalogInWidget& page = Open(ComboTree(kAll, bLabelRow));
        ASSERT_EQ(page.HasLabelRow(), bLabelRow);
        const int up = bLabelRow ? 16 : 0;
        EXPECT_EQ(page.GetGains().at(0)->geometry(), QRect(88, 151 - up, 176, 176));
        EXPECT_EQ(page.GetGains().at(1)->geometry(), QRect(395, 151 - up, 176, 176));
        EXPECT_EQ(page.GetLockButtons().at(0)->geometry(), QRect(0, 256 - up, 88, 88));
        EXPECT_EQ(page.GetLockButtons().at(1)->geometry(), QRect(571, 256 - up, 88, 88));
        EXPECT_EQ(page.GetCutButtons().at(1)->geometry(), QRect(571, 136 - up, 88, 88));
        const int bottom = bLabelRow ? 328 : 360;
        EXPECT_EQ(page.GetPadLifts().at(0)->geometry(), QRect(0, bottom, 88, 88));
        EXPECT_EQ(page.GetPhaseButtons().at(1)->geometry(), QRect(484, bottom, 88, 88));
        EXPECT_EQ(page.GetLowCutButtons().at(0)->geometry(), QRect(176, bottom, 88, 88));
        EXPECT_EQ(page.GetNameButtons().at(1)->geometry(), QRect(396, 0, 264, 32));
        EXPECT_EQ(page.GetInputModes().at(1)->geometry(), QRect(484, 32, 176, 88));
        EXPECT_EQ(page.Get48VButtons().at(0)->geometry(), QRect(0, 32, 88, 88));
        EXPECT_EQ(page.GetMeters().at(0)->geometry(), QRect(286, 131, 24, 317));
        EXPECT_EQ(page.GetMeters().at(1)->geometry(), QRect(350, 131, 24, 317));
        EXPECT_EQ(page.GetLinkButton()->geometry(), QRect(264, 32, 132, 88));
        ASSERT_EQ(page.GetStripLabels().size(), bLabelRow ? 2 : 0);
        if (bLabelRow) {
            EXPECT_EQ(page.GetStripLabels().at(0)->geometry(), QRect(0, 416, 264, 32));
            EXPECT_EQ(page.GetStripLabels().at(1)->geometry(), QRect(396, 416, 264, 32));
        }
    }
}

// The path of the mixer strip that COMBO's input 1 names in the music
// engine's fixture (the last input that names it wins); empty, with a test
// failure, when none does.
std::string StripOfComboInput1()
{
    const SharedJsonDocument engine = MusicEngineTree();
    const JsonValue* pInputs = JsonPathFind("$", engine.get(), "$.music.mixer.inputs");
    EXPECT_TRUE(pInputs && pInputs->IsArray());
    int iPosition = -1;
    for (rapidjson::SizeType j = 0; pInputs && pInputs->IsArray() && j < pInputs->Size(); ++j) {
        if (JsonReadInt32(JsonFindMember((*pInputs)[j], "module_id")) == kCombo &&
            JsonReadInt32(JsonFindMember((*pInputs)[j], "channel_id")) == 1)
            iPosition = static_cast<int>(j);
    }
    EXPECT_GE(iPosition, 0);
    return iPosition < 0 ? std::string()
                         : "$._oem_ui_process_engine.music.mixer.strips[" + std::to_string(iPosition) + "]";
}

TEST_F(AnalogInPage, LabelRowTakesStripNamesAndColours)
{
    // With no colour of its own.
    const std::string strip = StripOfComboInput1();
    ASSERT_FALSE(strip.empty());
    CQuarna_AnalogInWidget& page = Open(ComboTree(kAll, true, [&strip](DeviceTreeBuilder& tree) {
        tree.Set(strip, R"({"name":"Vox","color":"#000000","group_id":-1})");
    }));
    ASSERT_EQ(page.GetStripLabels().size(), 2);
    EXPECT_EQ(page.GetStripLabels().at(1)->text(), QStringLiteral("Vox"));
    EXPECT_THAT(page.GetStripLabels().at(1)->styleSheet().toStdString(),
                testing::HasSubstr("background-color: #202020; color: #A9A9A9;"));
}

// The enable rules: the lock takes every control but itself; 48 V and
// pad/lift only in mic mode; read-only capabilities keep a control off.
TEST_F(AnalogInPage, EnableRulesFollowLockModeAndReadOnlyFlags)
{
    CQuarna_AnalogInWidget& page = Open(ComboTree(kAll));
    Change(Channel(0), R"({"inputMode":0,"lock":false})");
    EXPECT_TRUE(page.Get48VButtons().at(0)->isEnabled());
    EXPECT_TRUE(page.GetPadLifts().at(0)->isEnabled());
    Change(Channel(0), R"({"inputMode":1})");
    EXPECT_FALSE(page.Get48VButtons().at(0)->isEnabled());
    EXPECT_FALSE(page.GetPadLifts().at(0)->isEnabled());
    EXPECT_TRUE(page.GetInputModes().at(0)->isEnabled());
    Shot("screens-analog-in-line-mode");

    Change(Channel(1), R"({"inputMode":0,"lock":true})");
    for (QWidget* pControl : std::initializer_list<QWidget*>{
             page.GetInputModes().at(1), page.GetGains().at(1), page.Get48VButtons().at(1), page.GetPadLifts().at(1),
             page.GetPhaseButtons().at(1), page.GetLowCutButtons().at(1), page.GetCutButtons().at(1)})
        EXPECT_FALSE(pControl->isEnabled()) << pControl->objectName().toStdString();
    EXPECT_TRUE(page.GetLockButtons().at(1)->isEnabled());
    EXPECT_TRUE(page.GetLockButtons().at(1)->isChecked());
    EXPECT_TRUE(page.GetNameButtons().at(1)->isEnabled());
    EXPECT_TRUE(page.GetMeters().at(1)->isEnabled());
    Shot("screens-analog-in-locked-channel");

    CQuarna_AnalogInWidget& readOnly =
        Open(ComboTree(R"({"mic":true,"line":true,"inputMode_ro":true,"micGain":true,"48V":true,"48V_ro":1,)"
                       R"("pad":true,"pad_ro":true})"));
    Change(Channel(0), R"({"inputMode":0,"lock":false})");
    EXPECT_FALSE(readOnly.GetInputModes().at(0)->isEnabled());
    EXPECT_FALSE(readOnly.Get48VButtons().at(0)->isEnabled());
    EXPECT_FALSE(readOnly.GetPadLifts().at(0)->isEnabled());
    EXPECT_TRUE(readOnly.GetGains().at(0)->isEnabled());

    // Without a mode chooser 48 V and pad/lift follow the lock alone.
    CQuarna_AnalogInWidget& modeless = Open(ComboTree(R"({"micGain":true,"48V":true,"pad":true})"));
    Change(Channel(0), R"({"inputMode":1,"lock":false})");
    EXPECT_TRUE(modeless.Get48VButtons().at(0)->isEnabled());
    EXPECT_TRUE(modeless.GetPadLifts().at(0)->isEnabled());
}

TEST_F(AnalogInPage, ShowsChannelValuesFromTheArrayAndFromElementEchoes)
{
    CQuarna_AnalogInWidget& page = Open(ComboTree(kAll), 2, 2, 1);
    Change(kComboPath + ".custom.ins.channels",
           R"([{},{},{"inputMode":2,"instrumentGain":125,"pad":false,"lift":true,"phase":true},)"
           R"({"inputMode":0,"micGain":660,"pad":true,"lift":true,"m48V":true,"cut":true}])");
    EXPECT_EQ(page.GetCurrentInputMode(0), 2);
    EXPECT_EQ(page.GetInputModes().at(0)->GetItemValue(), 2);
    EXPECT_FLOAT_EQ(page.GetGains().at(0)->GetPosition(), 125.0f / 660.0f);
    EXPECT_EQ(page.GetPadLifts().at(0)->GetItemValue(), 0);
    EXPECT_EQ(page.GetPadLifts().at(1)->GetItemValue(), 1);
    EXPECT_TRUE(page.GetPhaseButtons().at(0)->isChecked());
    EXPECT_TRUE(page.Get48VButtons().at(1)->isChecked());
    EXPECT_TRUE(page.GetCutButtons().at(1)->isChecked());
    EXPECT_FLOAT_EQ(page.GetGains().at(1)->GetPosition(), 1.0f);

    // A mode change without a gain shows 0 until the new mode's gain comes.
    Change(Channel(3), R"({"inputMode":1})");
    EXPECT_FLOAT_EQ(page.GetGains().at(1)->GetPosition(), 0.0f);
    Change(Channel(3), R"({"lineGain":330})");
    EXPECT_FLOAT_EQ(page.GetGains().at(1)->GetPosition(), 0.5f);
    // Another page's channel is not this page's.
    Change(Channel(0), R"({"lineGain":0,"inputMode":0})");
    EXPECT_EQ(page.GetCurrentInputMode(0), 2);

    // A channel array shorter than the page updates what it holds.
    Change(kComboPath + ".custom.ins.channels", R"([{},{},{"phase":false}])");
    EXPECT_FALSE(page.GetPhaseButtons().at(0)->isChecked());
    EXPECT_TRUE(page.Get48VButtons().at(1)->isChecked());
}

// What each control writes at its channel's element, and what a linked
// page repeats to the other channel (only where it differs).
TEST_F(AnalogInPage, ControlsWriteTheirChannelAndLinkedRepeats)
{
    CQuarna_AnalogInWidget& page = Open(ComboTree(kAll), 2, 2, 1);
    Change(kComboPath + ".custom.ins.channels", R"([{},{},{"inputMode":0,"lock":false},{"inputMode":0,"lock":false}])");

    QTest::mouseClick(page.GetPhaseButtons().at(1), Qt::LeftButton);
    QTest::mouseClick(page.GetLowCutButtons().at(0), Qt::LeftButton);
    QTest::mouseClick(page.GetCutButtons().at(0), Qt::LeftButton);
    QTest::mouseClick(page.Get48VButtons().at(1), Qt::LeftButton);
    emit page.GetPadLifts().at(0)->signalItemSelected(0, 2);
    emit page.GetPadLifts().at(0)->signalItemSelected(0, 0);
    EXPECT_THAT(Writes(), ElementsAre(Write(Channel(3), R"({"phase":true})"), Write(Channel(2), R"({"lowCut":true})"),
                                      Write(Channel(2), R"({"cut":true})"), Write(Channel(3), R"({"m48V":true})"),
                                      Write(Channel(2), R"({"lift":false,"pad":true})"),
                                      Write(Channel(2), R"({"lift":true,"pad":false})")));

    // Linking copies channel 0's settings (not 48 V, not the gain) and
    // keeps the link under the page's ordinal.
    QTest::mouseClick(page.GetLinkButton(), Qt::LeftButton);
    const std::vector<std::string> link = Writes();
    EXPECT_THAT(link, testing::Contains(Write(Channel(3), R"({"inputMode":0})")).Times(0));
    EXPECT_THAT(link, testing::Contains(Write(Channel(3), R"({"lowCut":true})")));
    EXPECT_THAT(link, testing::Contains(Write(Channel(3), R"({"cut":true})")));
    EXPECT_THAT(link, testing::Contains(Write(Channel(3), R"({"lift":true,"pad":false})")));
    EXPECT_THAT(link, testing::Contains(Write(Channel(3), R"({"phase":false})")));
    EXPECT_THAT(link, testing::Contains(testing::HasSubstr("m48V")).Times(0));
    EXPECT_THAT(link, testing::Contains(testing::HasSubstr("Gain")).Times(0));
    EXPECT_EQ(link.back(), Write(CQuarna_AnalogInWidget::kLinkPagePath, R"({"preamp_link_1":true})"));
    EXPECT_TRUE(page.GetLinkButton()->isChecked());

    // Linked: a toggle repeats only where the other channel differs.
    Change(Channel(3), R"({"phase":true})");
    QTest::mouseClick(page.GetPhaseButtons().at(0), Qt::LeftButton);
    EXPECT_THAT(Writes(), ElementsAre(Write(Channel(2), R"({"phase":true})")));
    QTest::mouseClick(page.GetLowCutButtons().at(1), Qt::LeftButton);
    EXPECT_THAT(Writes(), ElementsAre(Write(Channel(3), R"({"lowCut":false})"), Write(Channel(2), R"({"lowCut":false})")));
    Shot("screens-analog-in-linked-pair");

    // A link saved elsewhere shows without writing.
    Change(CQuarna_AnalogInWidget::kLinkPagePath, R"({"preamp_link_1":false,"preamp_link_0":true})");
    EXPECT_FALSE(page.GetLinkButton()->isChecked());
    EXPECT_TRUE(Writes().empty());
}

TEST_F(AnalogInPage, GainEncoderTakesOneOrTwoValuesAndIsReleased)
{
    CQuarna_AnalogInWidget& page = Open(ComboTree(kAll), 2, 2, 1);
    Change(kComboPath + ".custom.ins.channels", R"([{},{},{"inputMode":1},{"inputMode":2}])");
    const std::string rotary = CWidgetBase::kRotaryButtonPath;

    page.slotGainClicked(1, true, false);
    std::vector<std::string> writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_THAT(writes[0], testing::StartsWith(R"({"path":")" + rotary + R"(","value":{"mode":5,)"));
    EXPECT_THAT(writes[0], testing::HasSubstr(R"("divider":10,"formater":"%-2.1f dB")"));
    EXPECT_THAT(writes[0], testing::HasSubstr(R"({"path":")" + Channel(3) + R"(","name":"instrumentGain")"));
    EXPECT_THAT(writes[0], testing::Not(testing::HasSubstr(Channel(2))));
    // The echo of the configuration highlights the gauge under the encoder.
    EXPECT_TRUE(page.GetGains().at(1)->IsChecked());
    EXPECT_FALSE(page.GetGains().at(0)->IsChecked());

    // A mode change releases the encoder.
    emit page.GetInputModes().at(1)->signalItemSelected(1, 0);
    EXPECT_THAT(Writes(), ElementsAre(Write(Channel(3), R"({"inputMode":0})"), Write(rotary, R"({"mode":6})")));

    // Linked: both channels' gains, each by its own mode; locking releases.
    Change(CQuarna_AnalogInWidget::kLinkPagePath, R"({"preamp_link_1":true})");
    page.slotGainClicked(0, true, false);
    writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_THAT(writes[0], testing::HasSubstr(R"({"path":")" + Channel(2) + R"(","name":"lineGain")"));
    EXPECT_THAT(writes[0], testing::HasSubstr(R"({"path":")" + Channel(3) + R"(","name":"micGain")"));
    QTest::mouseClick(page.GetLockButtons().at(0), Qt::LeftButton);
    writes = Writes();
    EXPECT_THAT(writes, testing::Contains(Write(Channel(2), R"({"lock":true})")));
    EXPECT_THAT(writes, testing::Contains(Write(Channel(3), R"({"lock":true})")));
    EXPECT_EQ(writes.back(), Write(rotary, R"({"mode":6})"));
}

TEST_F(AnalogInPage, NamesFallBackToTheModuleAndEditingWritesTheName)
{
    const SharedJsonDocument tree = ComboTree(kAll, true, [](DeviceTreeBuilder& builder) {
        builder.Set(kComboPath, R"({"inputs_name":["A","","",""]})");
    });
    CQuarna_AnalogInWidget& first = Open(tree);
    EXPECT_EQ(first.GetNameButtons().at(0)->text(), QStringLiteral("A"));
    EXPECT_EQ(first.GetNameButtons().at(1)->text(), QStringLiteral("COMBO: Right"));

    CQuarna_AnalogInWidget& page = Open(tree, 2, 2, 1);
    EXPECT_EQ(page.GetNameButtons().at(0)->text(), QStringLiteral("COMBO: Right"));
    EXPECT_EQ(page.GetNameButtons().at(1)->text(), QStringLiteral("COMBO: Right"));

    {
        quarna_test::ModalAnswer answer(quarna_test::ModalAnswer::Keyboard(),
                                        quarna_test::ModalAnswer::Type(QStringLiteral("Kick 2"), true));
        QTest::mouseClick(page.GetNameButtons().at(1), Qt::LeftButton);
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_THAT(Writes(), ElementsAre(Write(kComboPath + ".inputs_name[3]", "\"Kick 2\"")));
    EXPECT_EQ(page.GetNameButtons().at(1)->text(), QStringLiteral("Kick 2"));
    EXPECT_TRUE(page.isEnabled());
}

// Names of any length, plain or of right-to-left marks (which make every
// measure of the text slow), are cut before the page shows them: the
// channel names, the module name they fall back to, an echoed channel name,
// the strips' names (and colours) in the label row, and a page's title.
TEST_F(AnalogInPage, LongNamesAreCutBeforeThePageShowsThem)
{
    const int nMax = ScreenBounds::kMaxNameLength;
    const std::string strip = StripOfComboInput1();
    ASSERT_FALSE(strip.empty());
    std::string marks;
    while (marks.size() < (1u << 20))
        marks += "\u200F";
    const struct {
        const char* pszWhat;
        std::string json;
    } texts[] = {
        {"1 MB of letters", "\"" + std::string(1u << 20, 'n') + "\""},
        {"1 MB of right-to-left marks", "\"" + marks + "\""},
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.pszWhat);
        const SharedJsonDocument tree = ComboTree(kAll, true, [&](DeviceTreeBuilder& builder) {
            builder.Set(kComboPath, R"({"name":)" + text.json + R"(,"inputs_name":[)" + text.json + R"(,"","",""]})");
            builder.Set(strip, R"({"name":)" + text.json + R"(,"color":)" + text.json + R"(,"group_id":-1})");
        });
        CQuarna_AnalogInWidget& page = Open(tree);
        ASSERT_EQ(page.GetNameButtons().size(), 2);
        ASSERT_EQ(page.GetStripLabels().size(), 2);
        EXPECT_EQ(page.GetNameButtons().at(0)->text().size(), nMax);
        // The module's name and ": Right".
        EXPECT_EQ(page.GetNameButtons().at(1)->text().size(), nMax + 7);
        EXPECT_EQ(page.GetStripLabels().at(1)->text().size(), nMax);
        EXPECT_LT(page.GetStripLabels().at(1)->styleSheet().size(), nMax + 100);
        Change(kComboPath + ".inputs_name[1]", text.json);
        EXPECT_EQ(page.GetNameButtons().at(1)->text().size(), nMax);

        const JsonValue* pModules = JsonPathFind("$", tree.get(), "$._modules");
        ASSERT_NE(pModules, nullptr);
        const QVector<CWidgetInfo> pages = Navigator::BuildAnalogInputPages(*pModules);
        const auto combo = std::find_if(pages.begin(), pages.end(), [](const CWidgetInfo& info) {
            return info.m_listArguments.at(Navigator::kPageModuleId).toInt() == kCombo;
        });
        ASSERT_NE(combo, pages.end());
        EXPECT_EQ(combo->m_qsName.size(), nMax);
    }
}

TEST_F(AnalogInPage, MetersShowLevelsAndClipBitsAndATapResetsHolds)
{
    CQuarna_AnalogInWidget& page = Open(ComboTree(kAll), 2, 2, 1);
    const std::string meters = R"({"path":"$._modules[?(@.id==3)][0].state","value":{"_modules":[{"id":154,)"
                               R"("meters":{"ins":{"levels":[0,0,65535,0],"levels_hold":[0,0,65535,6553],)"
                               R"("ov_clips":[0,0,1,2],"ov_clips_hold":[0,0,2,1]}}}]}})";
    InjectMeters(meters);
    EXPECT_FLOAT_EQ(page.GetMeters().at(0)->GetLevel(), 0.0f);
    EXPECT_FLOAT_EQ(page.GetMeters().at(1)->GetLevel(), -144.5f);
    EXPECT_NEAR(page.GetMeters().at(1)->GetHoldLevel(), -20.0f, 0.01f);
    EXPECT_TRUE(page.GetMeters().at(0)->IsOverload());
    EXPECT_FALSE(page.GetMeters().at(0)->IsClip());
    EXPECT_TRUE(page.GetMeters().at(1)->IsClip());
    EXPECT_FALSE(page.GetMeters().at(1)->IsOverload());

    // Without peak hold no hold LED is shown; with it, only the held clip
    // bits count.
    Change("$._modules[?(@.id==3)][0].vumeter", R"({"peak_hold":false})");
    for (const UI_Components::CMeterSegmentWidget* pMeter : page.GetMeters())
        EXPECT_FALSE(pMeter->IsHoldShown());
    Shot("screens-analog-in-hold-hidden");
    Change("$._modules[?(@.id==3)][0].vumeter", R"({"peak_hold":true,"level_hot":-3,"level_alignment":-20})");
    for (const UI_Components::CMeterSegmentWidget* pMeter : page.GetMeters())
        EXPECT_TRUE(pMeter->IsHoldShown());
    Shot("screens-analog-in-hold-shown");
    EXPECT_FLOAT_EQ(page.GetMeters().at(0)->GetHotLevel(), -3.0f);
    EXPECT_FLOAT_EQ(page.GetMeters().at(1)->GetAlignmentLevel(), -20.0f);
    InjectMeters(meters);
    EXPECT_TRUE(page.GetMeters().at(0)->IsClip());
    EXPECT_FALSE(page.GetMeters().at(0)->IsOverload());
    EXPECT_TRUE(page.GetMeters().at(1)->IsOverload());

    const std::string reset = "$._modules[?(@.id==3)][0].actions.meter_reset_modules_holds";
    emit page.GetMeters().at(1)->signalClicked(1);
    EXPECT_THAT(Writes(), ElementsAre(Write(reset, R"({"module_id":154,"ins":[3]})")));
    Change(CQuarna_AnalogInWidget::kLinkPagePath, R"({"preamp_link_1":true})");
    emit page.GetMeters().at(0)->signalClicked(0);
    EXPECT_THAT(Writes(), ElementsAre(Write(reset, R"({"module_id":154,"ins":[2,3]})")));

    // Malformed meter documents change nothing and throw nothing.
    InjectMeters(R"({"path":"$._modules[?(@.id==3)][0].state","value":{"_modules":[{"id":154,"meters":{"ins":)"
                 R"({"levels":"loud","ov_clips":[0,0,"x"]}}}]}})");
    EXPECT_FLOAT_EQ(page.GetMeters().at(0)->GetLevel(), 0.0f);
}

TEST_F(AnalogInPage, ASampleRateChangeAsksForARebuildAndDxdGrowsTheMeters)
{
    CQuarna_AnalogInWidget& page = Open(ComboTree(kAll));
    EXPECT_EQ(page.GetSampleRate(), 48000);
    QSignalSpy reload(&page, &CWidgetBase::signalReload);
    Change("$.ios[0].configuration", R"({"sampleRate":48000})");
    EXPECT_EQ(reload.count(), 0);
    Change("$.ios[0].configuration", R"({"sampleRate":"fast"})");
    EXPECT_EQ(reload.count(), 1);

    CQuarna_AnalogInWidget& dxdPage = Open(ComboTree(kAll, true, [](DeviceTreeBuilder& builder) {
        builder.SampleRate(CQuarna_AnalogInWidget::kDxdSampleRate);
    }));
    EXPECT_EQ(dxdPage.GetMeters().at(0)->GetType(), 1);
    EXPECT_EQ(dxdPage.GetMeters().at(0)->geometry(), QRect(286, 111, 24, 337));
    Change("$._modules[?(@.id==3)][0].vumeter", R"({"level_hot":-1,"level_dxddsd_hot":-6})");
    EXPECT_FLOAT_EQ(dxdPage.GetMeters().at(1)->GetHotLevel(), -6.0f);
    Shot("screens-analog-in-dxd");
}

// The pager on the recording link with the name keyboard of its page open,
// while something asks for the page to go: the rebuild for another sample
// rate, a page index written by another client, the device going away. The
// page stays until its keyboard has closed; the name typed is written unless
// the device went.
enum class EMeanwhile { SampleRate, PageIndex, DeviceGone };

class AnalogInPager : public quarna_test::ScreenTestKit, public testing::WithParamInterface<EMeanwhile> {
protected:
    void Deliver(const std::string& path, const std::string& value)
    {
        m_pLink->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet,
                      CRecordingDeviceLink::ParseDocument(R"({"path":")" + path + R"(","value":)" + value + "}"));
        Drain();
    }

    CRecordingDeviceLink* m_pLink = nullptr;
};

TEST_P(AnalogInPager, APageOutlivesItsOpenKeyboard)
{
    using Navigator::CQuarna_InputsWidget;
    const EMeanwhile meanwhile = GetParam();
    // The screen stays, and shows a new page of this index once the keyboard
    // has closed; or it went, page and all.
    const bool bScreenStays = meanwhile != EMeanwhile::DeviceGone;
    const int iPageAfter = meanwhile == EMeanwhile::PageIndex ? 1 : 0;

    m_pLink = &UseRecordingLink(ComboTree(kAll));
    OpenMusic();
    const QPointer<CQuarna_InputsWidget> pScreen =
        JumpTo<CQuarna_InputsWidget>(QStringLiteral("CQuarna_InputsWidget"), QStringLiteral("Inputs"));
    Drain();
    ASSERT_FALSE(pScreen.isNull());
    const QPointer<CQuarna_AnalogInWidget> pPage = qobject_cast<CQuarna_AnalogInWidget*>(pScreen->GetShownPage());
    ASSERT_FALSE(pPage.isNull());
    const std::string name = R"({"path":")" + pPage->GetRootPath() + R"(.inputs_name[0]","value":"Kick"})";
    m_pLink->ClearRecords();

    bool bKeptMeanwhile = false;
    {
        const quarna_test::ModalAnswer answer(quarna_test::ModalAnswer::Keyboard(), [&](QWidget* pKeyboard) {
            const QPointer<QWidget> keyboard(pKeyboard);
            switch (meanwhile) {
            case EMeanwhile::SampleRate:
                Deliver("$.ios[0].configuration", R"({"sampleRate":96000})");
                break;
            case EMeanwhile::PageIndex:
                Deliver(CQuarna_InputsWidget::kSavedPagePath, R"({"page_index":1})");
                break;
            case EMeanwhile::DeviceGone:
                LoseDevice();
                break;
            }
            Drain();
            // The page waits for its keyboard; with the device gone the
            // keyboard's loop was cancelled with the screen.
            bKeptMeanwhile = bScreenStays ? !pPage.isNull() : keyboard.isNull() || !keyboard->isVisible();
            if (keyboard)
                quarna_test::ModalAnswer::Type(QStringLiteral("Kick"), true)(keyboard);
        });
        QTest::mouseClick(pPage->GetNameButtons().at(0), Qt::LeftButton);
        EXPECT_TRUE(answer.Answered());
    }
    Drain();
    EXPECT_TRUE(bKeptMeanwhile);
    const std::vector<CRecordingDeviceLink::Record> sets = m_pLink->Sets();
    const bool bNamed = std::any_of(sets.begin(), sets.end(),
                                    [&name](const CRecordingDeviceLink::Record& record) { return record.text == name; });
    EXPECT_EQ(bNamed, bScreenStays);
    EXPECT_EQ(Navigator::CLocalLoops::Count(), 0);
    if (!bScreenStays) {
        EXPECT_TRUE(pScreen.isNull());
        EXPECT_TRUE(pPage.isNull());
        return;
    }
    ASSERT_FALSE(pScreen.isNull());
    EXPECT_TRUE(pPage.isNull()) << "the page held back comes once the keyboard has closed";
    EXPECT_EQ(pScreen->GetCurrentPage(), iPageAfter);
    auto* pNow = qobject_cast<CQuarna_AnalogInWidget*>(pScreen->GetShownPage());
    ASSERT_NE(pNow, nullptr);
    const QList<QVariant>& expected = pScreen->GetPages().at(iPageAfter).m_listArguments;
    EXPECT_EQ(pNow->GetModuleId(), expected.at(Navigator::kPageModuleId).toInt());
    EXPECT_EQ(pNow->GetFirstChannel(), expected.at(Navigator::kPageFirstChannel).toInt());
    EXPECT_TRUE(pNow->isVisible());
    EXPECT_TRUE(pNow->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, AnalogInPager,
                         testing::Values(EMeanwhile::SampleRate, EMeanwhile::PageIndex, EMeanwhile::DeviceGone),
                         [](const testing::TestParamInfo<EMeanwhile>& info) {
                             switch (info.param) {
                             case EMeanwhile::SampleRate:
                                 return std::string("SampleRate");
                             case EMeanwhile::PageIndex:
                                 return std::string("PageIndex");
                             case EMeanwhile::DeviceGone:
                                 break;
                             }
                             return std::string("DeviceGone");
                         });

// Counts from the device are bounded: a negative count gives no page, a
// huge one the pages of the first channels only; malformed modules are
// passed over.
TEST(AnalogInputPages, BoundsTheDevicesCountsAndSkipsMalformedModules)
{
    const SharedJsonDocument modules = CRecordingDeviceLink::ParseDocument(
        R"([7,{"id":1,"schemas":"x"},{"id":2,"schemas":["com.orvelle_technologies.analog_in"]},)"
        R"({"id":3,"name":"NEG","schemas":["a","com.orvelle_technologies.analog_in"],)"
        R"("state":{"ios_info":{"current_nb_inputs":-3}}},)"
        R"({"id":4,"name":"HUGE","schemas":["com.orvelle_technologies.analog_in"],)"
        R"("state":{"ios_info":{"current_nb_inputs":2147483647}}},)"
        R"({"id":5,"io_hidden":1,"schemas":["com.orvelle_technologies.analog_in"],)"
        R"("state":{"ios_info":{"current_nb_inputs":2}}},)"
        R"({"id":6,"name":"LAST","schemas":["com.orvelle_technologies.analog_in"],)"
        R"("state":{"ios_info":{"current_nb_inputs":"2"}}},)"
        R"({"name":"NO ID","schemas":["com.orvelle_technologies.analog_in"],)"
        R"("state":{"ios_info":{"current_nb_inputs":1}}}])");
    const QVector<CWidgetInfo> pages = Navigator::BuildAnalogInputPages(*modules);
    const int nHuge = ScreenBounds::kMaxChannelsPerModule / 2;
    ASSERT_EQ(pages.size(), nHuge + 1);
    EXPECT_EQ(pages.front().m_listArguments, (QList<QVariant>{4, 0u, 2u, 0u}));
    EXPECT_EQ(pages.at(nHuge - 1).m_listArguments,
              (QList<QVariant>{4, unsigned(ScreenBounds::kMaxChannelsPerModule - 2), 2u, unsigned(nHuge - 1)}));
    EXPECT_EQ(pages.back().m_qsName, QStringLiteral("NO ID"));
    EXPECT_EQ(pages.back().m_listArguments, (QList<QVariant>{0, 0u, 1u, unsigned(nHuge)}));
    EXPECT_TRUE(Navigator::BuildAnalogInputPages(JsonValue(rapidjson::kObjectType)).isEmpty());
}

// No more pages in all than the engine keeps link keys for, however many
// modules there are.
TEST(AnalogInputPages, NoMorePagesThanLinkKeys)
{
    const unsigned int uMax = oem_ui_process::music_engine::kMaxPreampLinkPages;
    const unsigned int uPerModule = ScreenBounds::kMaxChannelsPerModule / 2;
    std::string modules = "[";
    for (unsigned int i = 0; i <= uMax / uPerModule; ++i) {
        modules += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(200 + i) +
                   R"(,"schemas":["com.orvelle_technologies.analog_in"],"state":{"ios_info":{"current_nb_inputs":)" +
                   std::to_string(ScreenBounds::kMaxChannelsPerModule) + "}}}";
    }
    const QVector<CWidgetInfo> pages =
        Navigator::BuildAnalogInputPages(*CRecordingDeviceLink::ParseDocument(modules + "]"));
    ASSERT_EQ(static_cast<unsigned int>(pages.size()), uMax);
    EXPECT_EQ(pages.back().m_listArguments.at(Navigator::kPageOrdinal).toUInt(), uMax - 1);
}

} // namespace
