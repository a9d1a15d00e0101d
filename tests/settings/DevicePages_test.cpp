// The device pages against their tables: every row in order, every
// parameter's path, value name, kind and limits, and what the pages' rows
// do when touched.

#include "DevicePageDescription.h"
#include "LongDeviceData.h"
#include "SettingsPageTest.h"

#include "settings/CParamMultiChoice.h"
#include "settings/CParamString.h"
#include "settings/CParamValue.h"
#include "settings/CRow_Action.h"
#include "settings/CRow_Params.h"
#include "settings/CSettingsRowsWidget_Impl.h"
#include "settings/DeviceSettingsPages.h"

#include "Shots.h"
#include "TestEnvironment.h"
#include "json/Json.h"

#include <QApplication>
#include <QtTest/QTest>

namespace {

using namespace Navigator::SettingsRows;
using quarna_test::CRecordingDeviceLink;
using quarna_test::AnswerBoxLater;
using quarna_test::SettingsPageTest;
using quarna_test::Tap;
using Strings = std::vector<std::string>;

using Builder = QWidget* (*)(const CWidgetBase::DeviceIPC&, const QList<QVariant>&, QWidget*);

class DevicePageTest : public SettingsPageTest {
protected:
    // The page as the navigator opens it: built, shown, woken up.
    CSettingsRowsWidget_Impl* Open(Builder build)
    {
        m_page.reset(qobject_cast<CSettingsRowsWidget_Impl*>(build(m_link, {}, nullptr)));
        EXPECT_TRUE(m_page);
        if (!m_page)
            return nullptr;
        m_page->resize(800, 480);
        m_page->show();
        EXPECT_TRUE(m_page->Init());
        m_link->ClearRecords();
        return m_page.get();
    }

    CParamBase* Param(int iRow, int iParam = 0) const
    {
        auto* pRow = dynamic_cast<CRow_Params*>(m_page->GetRows().value(iRow));
        return pRow && iParam < pRow->GetParams().size() ? pRow->GetParams().at(iParam) : nullptr;
    }

    template <typename Widget>
    Widget* ParamAs(int iRow, int iParam = 0) const
    {
        CParamBase* pParam = Param(iRow, iParam);
        return pParam ? qobject_cast<Widget*>(pParam->GetOwner()) : nullptr;
    }

    static void ExpectRows(const Strings& actual, const Strings& expected)
    {
        for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i)
            EXPECT_EQ(i < actual.size() ? actual[i] : "(none)", i < expected.size() ? expected[i] : "(none)")
                << "line " << i;
    }
};

TEST_F(DevicePageTest, ExitPageSavesAtOnceAndRebootsOnlyAfterAYes)
{
    Open(&CreateSettingsExitPage);
    ExpectRows(quarna_test::DescribeRows(m_page.get(), *m_link),
               {"title:EXITS", "Command:Reboot", "Command:Save", "Command:Reboot to Factory"});
    const struct {
        int iRow;
        QMessageBox::StandardButton answer; // NoButton: no question expected
        Strings commands;
    } cases[] = {
        {2, QMessageBox::NoButton, {"save"}},
        {1, QMessageBox::No, {}},
        {1, QMessageBox::Yes, {"reboot"}},
        {3, QMessageBox::No, {}},
        {3, QMessageBox::Yes, {"reset_to_factory"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iRow);
        m_link->ClearRecords();
        int nAsked = 0;
        if (c.answer != QMessageBox::NoButton)
            AnswerBoxLater(c.answer, &nAsked);
        Tap(m_page->GetRows().at(c.iRow), QPoint(100, 30), QPoint(100, 30));
        EXPECT_EQ(nAsked, c.answer != QMessageBox::NoButton ? 1 : 0);
        EXPECT_EQ(m_link->Commands(), c.commands);
    }
}

Strings GeneralRows(bool bST2022)
{
    const std::string ui = "$._oem_ui_process_engine.quarna_settings.user_interface";
    const std::string fan = "$._oem_ui_process_engine.quarna_settings.fan";
    Strings rows = {
        "title:SAMPLE RATE",
        "params:Sampling Rate",
        "  CParamMultiChoice_SampleRate $.ios[0].configuration sampleRate {}",
        "params:Auto",
        "  CParamOnOff $ _auto_sample_rate ''",
        "params:A/D Mode in DXD/DSD",
        "  CParamMultiChoice_ADAudioDataFormat $._modules[?(@.id==154)][0] inputs_audio_data_format_at_352k8 {} disabled",
        "title:FRAME MODE",
        "params:Latency",
        "  CParamMultiChoice $ _frame_size_at_1FS {AES67(6)=6, AES67(12)=12, Ultra (16)=16, Extra (32)=32, "
        "AES67(48)=48, Low (64)=64}",
        "title:CLOCK",
        "params:PTP Master",
        "  CParam_PTPMaster $._modules[?(@.id==2)][0].sync_source ",
        "params:PTP Status",
        "  CParamMultiChoice $.network.PTP.Status.Interfaces[0] State {Initializing=0, Faulty=1, Disabled=2, "
        "Listening=3, Pre Master=4, Master=5, Passive=6, Uncalibrated=7, Slave=8} disabled",
        "  CParamMultiChoice $.network.PTP.Status LockStatus {Unknown=0, Unlocked=1, Locking=2, Locked=3} disabled",
        "params:ASIO Clock",
        "  CParamMultiChoice $ _ASIO_clock {Auto=2, Off=0, On=1}",
        "title:INTERFACE CONTROLS",
        "params:Display brightness",
        "  CParamValue " + ui + " tft_dim 'Brightness' int '255' [10 255 1 255 255] /1 type 0",
        "params:Buttons intensity",
        "  CParamValue " + ui + " led_dim 'Intensity' int '255' [0 255 1 255 255] /1 type 0",
        "title:FAN",
        "params:Cooling mode",
        "  CParamMultiChoice " + fan + " cooling_mode {Low=0, Mid=1, High=2}",
        "params:Stop on Talk",
        "  CParamOnOff " + fan + " stop_on_talk ''",
        "title:NETWORK",
    };
    if (bST2022) {
        rows.push_back("params:ST2022-7 mode");
        rows.push_back("  CParam_ST2022Mode $.network ST2022_7_mode ''");
    }
    for (const char* pszRow : {"CRow_IPAddress", "CRow_IPAddress", "title:DATE & TIME", "CRow_DateTime"})
        rows.push_back(pszRow);
    return rows;
}

// A device with the engine's interface settings at full brightness.
const char* const kGeneralTree =
    R"({"_oem_ui_process_engine":{"quarna_settings":{"user_interface":{"tft_dim":255,"led_dim":255}}},)"
    R"("network":{%1}})";

TEST_F(DevicePageTest, GeneralPageOffersTheST2022ModeOnlyWhenTheDeviceHasIt)
{
    const struct {
        const char* pszNetwork; // null: the device cannot be read
        bool bST2022;
    } cases[] = {
        {R"("ST2022_7_mode":false)", true},
        {R"("ST2022_7_mode":null)", true},
        {R"("PTP":{})", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszNetwork ? c.pszNetwork : "no device");
        m_link = std::make_shared<CRecordingDeviceLink>();
        if (c.pszNetwork)
            m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(
                QString::fromLatin1(kGeneralTree).arg(QString::fromLatin1(c.pszNetwork)).toStdString()));
        Open(&CreateSettingsGeneralPage);
        Strings rows = GeneralRows(c.bST2022);
        if (!c.pszNetwork) {
            // Nothing read: the read-outs show their start value.
            for (std::string& row : rows) {
                const auto at = row.find("int '255'");
                if (at != std::string::npos)
                    row.replace(at, 9, "int ' 0'");
            }
        }
        ExpectRows(quarna_test::DescribeRows(m_page.get(), *m_link), rows);
    }
}

TEST_F(DevicePageTest, GeneralPageChoicesWriteTheirValuesNotTheirPositions)
{
    m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(
        R"({"_frame_size_at_1FS":64,"_ASIO_clock":1,"_oem_ui_process_engine":{"quarna_settings":{"fan":{"cooling_mode":0}}}})"));
    Open(&CreateSettingsGeneralPage);
    ParamAs<CParamMultiChoice>(5)->slotItemSelected(16);
    ParamAs<CParamMultiChoice>(9)->slotItemSelected(2);
    ParamAs<CParamMultiChoice>(14)->slotItemSelected(2);
    ParamAs<QPushButton>(2)->click();
    EXPECT_EQ(SetTexts(),
              (Strings{R"({"path":"$","value":{"_frame_size_at_1FS":16}})", R"({"path":"$","value":{"_ASIO_clock":2}})",
                       R"({"path":"$._oem_ui_process_engine.quarna_settings.fan","value":{"cooling_mode":2}})",
                       R"({"path":"$","value":{"_auto_sample_rate":true}})"}));
    // The PTP state is shown, never chosen, and follows the device's status.
    ParamAs<QPushButton>(8, 0)->click();
    EXPECT_FALSE(ParamAs<CParamMultiChoice>(8, 0)->GetPopup());
    m_link->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalStatus,
                 CRecordingDeviceLink::ParseDocument(
                     R"({"path":"$.network.PTP","value":{"Status":{"Interfaces":[{"State":8}],"LockStatus":3}}})"));
    QTRY_COMPARE(ParamAs<QPushButton>(8, 0)->text(), QStringLiteral("Slave"));
    EXPECT_EQ(ParamAs<QPushButton>(8, 1)->text(), QStringLiteral("Locked"));
}

TEST_F(DevicePageTest, InfoPageShowsEverythingReadOnly)
{
    Open(&CreateSettingsInfoPage);
    const std::string q = "$._modules[?(@.id==0)][0].state.quarna";
    const std::string s0 = "$._modules[?(@.id==0)][0].state";
    const std::string s1 = "$._modules[?(@.id==1)][0].state";
    ExpectRows(quarna_test::DescribeRows(m_page.get(), *m_link),
               {
                   "params:Device's name",
                   "  CParamString $.identity name ro",
                   "params:Type",
                   "  CParamOnOff " + q + " switch_present 'SPS' 'SPS' ro disabled",
                   "  CParamMultiChoice " + q + " analog_type {Vesk=0, Marlo=1} disabled",
                   "params:Firmware version",
                   "  CParamString $ _firmware_version ro",
                   "params:Maintenance Mode version",
                   "  CParamString $ _maintenance_mode_version ro",
                   "params:Serial Number",
                   "  CParamString $.identity serial ro",
                   "params:Boards run",
                   "  CParam_BoardRevisions " + q + "  ro",
                   "title:STATUS",
                   "params:Temperature",
                   "  CParamQuarnaCaseTemperature " + s0 + " temperature int '0 \u00B0C' ro",
                   "params:Cores",
                   "  CParamValue " + s0 + " cpu0_load int '0 %' ro",
                   "  CParamValue " + s0 + " cpu1_load int '0 %' ro",
                   "params:Memory",
                   "  CParamValue " + s0 + " memory_load int '0 %' ro",
                   "params:Ethernet Input (total/audio)",
                   "  CParamValue " + s1 + " ethernet_input_total_bandwidth int '0' ro",
                   "  CParamValue " + s1 + " ethernet_input_audio_bandwidth int '0' ro",
                   "params:Ethernet Output (GP/audio)",
                   "  CParamValue " + s1 + " ethernet_output_gp_bandwidth int '0' ro",
                   "  CParamValue " + s1 + " ethernet_output_audio_bandwidth int '0' ro",
               });
}

TEST_F(DevicePageTest, InfoPageFillsFromTheDeviceAndItsReadOutsFollowStatusNotifications)
{
    m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(
        R"({"identity":{"name":"Stage \uFF06 Co","serial":"QS-1"},"_firmware_version":"1.4.2",)"
        R"("_modules":[{"id":0,"state":{"temperature":44.8,"cpu0_load":37,"cpu1_load":12,"memory_load":50,)"
        R"("quarna":{"main_run":3,"front_run":1,"ui_run":7,"switch_present":true,"analog_type":1}}},)"
        R"({"id":1,"state":{"ethernet_input_total_bandwidth":20}}]})"));
    Open(&CreateSettingsInfoPage);
    EXPECT_EQ(ParamAs<QPushButton>(0)->text(), QStringLiteral("Stage \uFF06 Co"));
    EXPECT_TRUE(ParamAs<QPushButton>(1, 0)->isChecked());
    EXPECT_EQ(ParamAs<QPushButton>(1, 1)->text(), QStringLiteral("Marlo"));
    EXPECT_EQ(ParamAs<QPushButton>(5)->text(), QStringLiteral("Main: 3 Front: 1 UI: 7"));
    EXPECT_EQ(ParamAs<CParamValue>(7)->Text(), QStringLiteral("44 \u00B0C"));
    EXPECT_EQ(ParamAs<CParamValue>(8, 0)->Text(), QStringLiteral("37 %"));
    EXPECT_EQ(ParamAs<CParamValue>(10, 0)->Text(), QStringLiteral("20"));

    m_link->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalStatus,
                 CRecordingDeviceLink::ParseDocument(
                     R"({"path":"$._modules[?(@.id==0)][0].state","value":{"cpu1_load":88,"temperature":51}})"));
    m_link->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalStatus,
                 CRecordingDeviceLink::ParseDocument(
                     R"({"path":"$._modules[?(@.id==1)][0].state","value":{"ethernet_output_gp_bandwidth":3}})"));
    QTRY_COMPARE(ParamAs<CParamValue>(11, 0)->Text(), QStringLiteral("3"));
    EXPECT_EQ(ParamAs<CParamValue>(8, 1)->Text(), QStringLiteral("88 %"));
    EXPECT_EQ(ParamAs<CParamValue>(7)->Text(), QStringLiteral("51 \u00B0C"));
    // Nothing on the page can be changed.
    for (int iRow : {0, 1, 3, 5}) {
        Tap(m_page->GetRows().at(iRow), QPoint(50, 30), QPoint(50, 30));
        Tap(Param(iRow)->GetOwner(), QPoint(5, 5), QPoint(5, 5));
    }
    EXPECT_TRUE(m_link->Sets().empty());
}

TEST_F(DevicePageTest, InfoPageCutsLongDeviceTextsBeforeShowingThem)
{
    for (const quarna_test::LongDeviceName& name : quarna_test::LongDeviceNames()) {
        SCOPED_TRACE(name.pszWhat);
        const std::string& text = name.text;
        m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(
            R"({"identity":{"name":")" + text + R"(","serial":")" + text + R"("},"_firmware_version":")" + text +
            R"(","_maintenance_mode_version":")" + text + R"("})"));
        Open(&CreateSettingsInfoPage);
        int nStrings = 0;
        for (CRowBase* pRowBase : m_page->GetRows()) {
            auto* pRow = dynamic_cast<CRow_Params*>(pRowBase);
            for (CParamBase* pParam : pRow ? pRow->GetParams() : QVector<CParamBase*>()) {
                auto* pString = dynamic_cast<CParamString*>(pParam);
                if (!pString || pString->GetValueText().isEmpty())
                    continue;
                ++nStrings;
                EXPECT_EQ(pString->GetValueText(), name.qsShown) << pString->GetValueName().toStdString();
                EXPECT_EQ(pString->text(), name.qsShown);
            }
        }
        EXPECT_EQ(nStrings, 4);
        m_page->grab();
    }
}

TEST_F(DevicePageTest, MetersPageEditsTheMeterModule)
{
    Open(&CreateSettingsMetersPage);
    const std::string v = "$._modules[?(@.id==3)][0].vumeter";
    ExpectRows(quarna_test::DescribeRows(m_page.get(), *m_link),
               {
                   "params:Hot (PCM)",
                   "  CParamValue " + v + " level_hot 'Hot (PCM)' real '0.0 dB' [-2 0 0.1 -0.2 -0.2] /1 type 1",
                   "params:Hot (DXD/DSD)",
                   "  CParamValue " + v +
                       " level_dxddsd_hot 'Hot (DXD/DSD)' real '0.0 dB' [-2 6 0.1 2.8 2.8] /1 type 1",
                   "params:Alignment",
                   "  CParamValue " + v +
                       " level_alignment 'Alignment' real '0  dB' [-24 0 1 -12 -12] /1 type 1",
                   "params:Decay Integration Time",
                   "  CParamMultiChoice " + v +
                       " decay_integration_time 'Decay' {Off=0, 25 ms/dB=25, 50 ms/dB=50, 75 ms/dB=75, 100 ms/dB=100}",
                   "params:Peak Hold",
                   "  CParamOnOff " + v + " peak_hold ''",
               });

    auto* pDecay = ParamAs<CParamMultiChoice>(3);
    emit pDecay->signalItemSelected(0, 0);
    emit pDecay->signalItemSelected(0, 100);
    EXPECT_EQ(SetTexts(), (Strings{R"({"path":")" + v + R"(","value":{"decay_integration_time":0}})",
                                   R"({"path":")" + v + R"(","value":{"decay_integration_time":100}})"}));
}

TEST_F(DevicePageTest, MixerPageActionsWriteNumbersToTheMatrixModule)
{
    Open(&CreateSettingsMixerPage);
    ExpectRows(quarna_test::DescribeRows(m_page.get(), *m_link),
               {"title:MIXER_0", "CRow_Mixer", "note", "title:ACTIONS", "Action:Reset to 0dB",
                "Action:Reset to -144.5dB", "Action:Make Diagonal"});
    for (int iRow : {4, 5, 6})
        static_cast<CRow_Action*>(m_page->GetRows().at(iRow))->slotClicked();
    const std::string a = "$._modules[?(@.id==50)][0].actions";
    EXPECT_EQ(SetTexts(), (Strings{R"({"path":")" + a + R"(.reset_gains","value":0})",
                                   R"({"path":")" + a + R"(.reset_gains","value":-1445})",
                                   R"({"path":")" + a + R"(.debug_diagonal_gains","value":0})"}));
}

TEST_F(DevicePageTest, OutputsPageHasOneSectionPerOutputGroup)
{
    Open(&CreateSettingsOutputsPage);
    const auto outs = [](int m) { return "$._modules[?(@.id==" + std::to_string(m) + ")][0].custom.outs"; };
    Strings expected = {
        "title:GLOBAL",
        "params:Roll Off Filter",
        "  CParamMultiChoice " + outs(150) + " roll_off_filter 'Roll' {Sharp=1, Slow=0, Apodizing=2, Brickwall=3}",
    };
    const struct {
        const char* pszName;
        const char* pszLevels;
        int iFirstChannel;
    } groups[] = {
        {"XLR 1/2", "{+18dBu=0, +24dBu=1}", 1},
        {"JACK 3/4", "{+18dBu=0, +24dBu=1}", 3},
        {"HEADPHONE 1", "{+9dBu=0, +18dBu=1}", 1},
        {"HEADPHONE 2", "{+9dBu=0, +18dBu=1}", 1},
    };
    int m = 150;
    for (const auto& group : groups) {
        expected.push_back(std::string("title:") + group.pszName);
        expected.push_back("params:Output max level");
        expected.push_back("  CParamMultiChoice " + outs(m) + " out_max_level 'out_max_level' " + group.pszLevels);
        expected.push_back("params:Attenuation");
        expected.push_back("  CParamValue " + outs(m) +
                           " attenuation 'Attenuation' int '0.0 dB' [-360 0 5 0 0] /10 type 0");
        for (int k = 0; k < 2; ++k) {
            expected.push_back("params:Channel " + std::to_string(group.iFirstChannel + k));
            expected.push_back("  CParamOnOff " + outs(m) + ".channels[" + std::to_string(k) +
                               "] phase '\u00D8' '\u00D8'");
        }
        ++m;
    }
    expected.push_back("note");
    ExpectRows(quarna_test::DescribeRows(m_page.get(), *m_link), expected);
}

TEST_F(DevicePageTest, OutputsPageAsksBeforeAHeadphoneLevelChangeOnly)
{
    m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(
        R"({"_modules":[{"id":150,"custom":{"outs":{"out_max_level":0}}},{"id":151,"custom":{"outs":{"out_max_level":1}}},)"
        R"({"id":152,"custom":{"outs":{"out_max_level":1}}},{"id":153,"custom":{"outs":{"out_max_level":1}}}]})"));
    Open(&CreateSettingsOutputsPage);
    // Each group's max level, in the rows 3, 8, 13 and 18, as the pop-up
    // reports a pick.
    const struct {
        int iGroup;
        int iChoice;
        QMessageBox::StandardButton answer; // NoButton: no question expected
        bool bWritten;
    } cases[] = {
        {0, 1, QMessageBox::NoButton, true},
        {1, 0, QMessageBox::NoButton, true},
        {2, 0, QMessageBox::No, false},
        {2, 0, QMessageBox::Yes, true},
        {3, 1, QMessageBox::NoButton, false},
        {3, 0, QMessageBox::Yes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iGroup);
        m_link->ClearRecords();
        auto* pLevel = ParamAs<CParamMultiChoice>(3 + 5 * c.iGroup);
        ASSERT_TRUE(pLevel);
        int nAsked = 0;
        if (c.answer != QMessageBox::NoButton)
            AnswerBoxLater(c.answer, &nAsked);
        pLevel->slotItemSelected(c.iChoice);
        EXPECT_EQ(nAsked, c.answer != QMessageBox::NoButton ? 1 : 0);
        EXPECT_EQ(SetTexts(), c.bWritten ? Strings{R"({"path":"$._modules[?(@.id==)" + std::to_string(150 + c.iGroup) +
                                                   R"()][0].custom.outs","value":{"out_max_level":)" +
                                                   std::to_string(c.iChoice) + "}}"}
                                         : Strings{});
    }
    EXPECT_EQ(ParamAs<CParamMultiChoice>(13)->ConfirmText(0), QStringLiteral("Are you sure you want to select +9dBu ?"));
}

TEST_F(DevicePageTest, PagesAreGrabbedForReview)
{
    ASSERT_TRUE(m_link->LoadConfigFixture(quarna_test::SourceDir() + "/tests/fixtures/device-tree.json"));
    const struct {
        const char* pszName;
        Builder build;
    } pages[] = {
        {"settings_exit", &CreateSettingsExitPage},     {"settings_general", &CreateSettingsGeneralPage},
        {"settings_info", &CreateSettingsInfoPage},     {"settings_meters", &CreateSettingsMetersPage},
        {"settings_mixer", &CreateSettingsMixerPage},   {"settings_outputs", &CreateSettingsOutputsPage},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.pszName);
        ASSERT_TRUE(Open(page.build));
        EXPECT_GT(m_page->height(), 0);
        // What the fixture's tree lacks of the information the device gives.
        m_link->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet,
                     CRecordingDeviceLink::ParseDocument(
                         R"({"path":"$","value":{"_firmware_version":"1.4.2","_maintenance_mode_version":"1.0.3",)"
                         R"("_modules":[{"id":0,"state":{"cpu0_load":37,"cpu1_load":12,"memory_load":48,)"
                         R"("quarna":{"main_run":3,"front_run":1,"ui_run":7,"switch_present":true}}},)"
                         R"({"id":1,"state":{"ethernet_input_total_bandwidth":21,"ethernet_input_audio_bandwidth":18}}]}})"));
        QApplication::processEvents();
        EXPECT_FALSE(quarna_test::SaveShot(m_page.get(), QString::fromLatin1(page.pszName)).isEmpty());
    }
}

} // namespace
