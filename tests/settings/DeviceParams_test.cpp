// The device parameters on a page of rows: what each shows of the device's
// documents, what each writes, and how each copes with documents that do not
// hold what it looks for.

#include "LongDeviceData.h"
#include "SettingsPageTest.h"

#include "settings/CParamMultiChoice_ADAudioDataFormat.h"
#include "settings/CParamMultiChoice_Actions.h"
#include "settings/CParamMultiChoice_GPIO_MIDI_ConnectorMode.h"
#include "settings/CParamMultiChoice_SampleRate.h"
#include "settings/CParamQuarnaCaseTemperature.h"
#include "settings/CParam_BoardRevisions.h"
#include "settings/CParam_PTPMaster.h"
#include "settings/CParam_ST2022Mode.h"
#include "settings/CRow_Params.h"
#include "settings/CSettingsRowsWidget_Impl.h"

#include "json/Json.h"
#include "shell/ScreenBounds.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using namespace Navigator::SettingsRows;
using quarna_test::CRecordingDeviceLink;
using quarna_test::AnswerBoxLater;
using quarna_test::SettingsPageTest;
using quarna_test::Tap;
using Strings = std::vector<std::string>;

class DeviceParamsTest : public SettingsPageTest {
protected:
    // The parameter in a row of its own.
    template <typename Param>
    Param* Place(Param* pParam)
    {
        auto* pRow = static_cast<CRow_Params*>(m_page->addRowParams(QStringLiteral("Row"), QImage(), false, QImage()));
        EXPECT_TRUE(pRow->addParam(pParam));
        pRow->setGeometry(0, 0, 800, pRow->height());
        return pParam;
    }

    static void Feed(CRowBase* pRow, const char* pszChange)
    {
        pRow->onSet(*CRecordingDeviceLink::ParseDocument(pszChange));
    }

    static CRowBase* RowOf(CParamBase* pParam) { return static_cast<CRowBase*>(pParam->GetOwner()->parentWidget()); }

    static Strings Labels(const CParamMultiChoice* pChoice)
    {
        Strings labels;
        for (const auto& item : pChoice->GetItems())
            labels.push_back(item.qsLabel.toStdString() + "=" + std::to_string(item.iValue));
        return labels;
    }
};

TEST(SampleRateLabels, RatesAreNamedInKilohertzWithTheFractionOfTheir44k1Family)
{
    const struct {
        int iRate;
        const char* pszLabel;
    } cases[] = {
        {44100, "44k1"},   {48000, "48k"},   {88200, "88k2"},      {96000, "96k"},   {176400, "176k4"},
        {192000, "192k"},  {352800, "DXD/DSD"}, {384000, "384k"}, {705600, "705k6"}, {768000, "768k"},
        {0, "0k"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CParamMultiChoice_SampleRate::RateLabel(c.iRate).toStdString(), c.pszLabel) << c.iRate;
}

TEST_F(DeviceParamsTest, SampleRateOffersTheDevicesRatesAndWritesTheChosenRateInHertz)
{
    auto* pRate = Place(new CParamMultiChoice_SampleRate(QStringLiteral("$.ios[0].configuration"),
                                                         QStringLiteral("sampleRate"), QString(), QString()));
    Feed(RowOf(pRate), R"({"path":"$","value":{"ios":[{"configuration":{"sampleRate":96000},)"
                       R"("capabilities":{"sampleRate":[44100,48000,88200,96000,176400,192000,352800]}}]}})");
    EXPECT_EQ(Labels(pRate), (Strings{"44k1=44100", "48k=48000", "88k2=88200", "96k=96000", "176k4=176400",
                                      "192k=192000", "DXD/DSD=352800"}));
    EXPECT_EQ(pRate->GetItemValue(), 96000);
    EXPECT_EQ(pRate->text(), QStringLiteral("96k"));

    // The pick is written at once; the button waits for the echo.
    emit pRate->signalItemSelected(0, 88200);
    EXPECT_EQ(SetTexts(), Strings{R"({"path":"$.ios[0].configuration","value":{"sampleRate":88200}})"});
    EXPECT_EQ(pRate->GetItemValue(), 96000);
    Feed(RowOf(pRate), R"({"path":"$.ios[0].configuration","value":{"sampleRate":88200}})");
    EXPECT_EQ(pRate->GetItemValue(), 88200);
    EXPECT_EQ(pRate->GetItems().size(), 7);
}

TEST_F(DeviceParamsTest, SampleRateCopesWithMissingOrOddCapabilitiesAndRates)
{
    auto* pRate = Place(new CParamMultiChoice_SampleRate(QStringLiteral("$.ios[0].configuration"),
                                                         QStringLiteral("sampleRate"), QString(), QString()));
    // No capabilities: nothing to offer, nothing selected.
    Feed(RowOf(pRate), R"({"path":"$","value":{"ios":[{"configuration":{"sampleRate":48000}}]}})");
    EXPECT_TRUE(pRate->GetItems().isEmpty());
    EXPECT_FALSE(pRate->HasValue());
    EXPECT_EQ(pRate->GetCurrentValue(), 48000);

    // Capabilities without the current rate: offered, nothing selected.
    Feed(RowOf(pRate), R"({"path":"$.ios[0]","value":{"configuration":{"sampleRate":96000},)"
                       R"("capabilities":{"sampleRate":[44100,48000]}}})");
    EXPECT_EQ(Labels(pRate), (Strings{"44k1=44100", "48k=48000"}));
    EXPECT_FALSE(pRate->HasValue());

    // Entries and rates that are no whole number are passed over.
    Feed(RowOf(pRate), R"({"path":"$.ios[0]","value":{"configuration":{"sampleRate":48000.5},)"
                       R"("capabilities":{"sampleRate":[44100,"48000",48000.5,-1,48000.0,true]}}})");
    EXPECT_EQ(Labels(pRate), (Strings{"44k1=44100", "48k=48000"}));
    EXPECT_EQ(pRate->GetCurrentValue(), 96000);
    EXPECT_FALSE(pRate->HasValue());

    // A list that loses the shown rate keeps showing it.
    Feed(RowOf(pRate), R"({"path":"$.ios[0].configuration","value":{"sampleRate":48000}})");
    ASSERT_EQ(pRate->GetItemValue(), 48000);
    Feed(RowOf(pRate), R"({"path":"$.ios[0].capabilities","value":{"sampleRate":[44100]}})");
    EXPECT_EQ(Labels(pRate), Strings{"44k1=44100"});
    EXPECT_EQ(pRate->text(), QStringLiteral("48k"));
    EXPECT_TRUE(m_link->Sets().empty());
}

TEST_F(DeviceParamsTest, SampleRatesAreTakenUpToTheirBound)
{
    auto* pRate = Place(new CParamMultiChoice_SampleRate(QStringLiteral("$.ios[0].configuration"),
                                                         QStringLiteral("sampleRate"), QString(), QString()));
    const struct {
        int nListed;
        int nOffered;
    } cases[] = {{10, 10}, {100000, ScreenBounds::kMaxChoices}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nListed);
        const std::string rates =
            quarna_test::JsonList(c.nListed, [](int i) { return std::to_string(1000 * (i + 1)); });
        Feed(RowOf(pRate), (R"({"path":"$","value":{"ios":[{"configuration":{"sampleRate":1000},)"
                            R"("capabilities":{"sampleRate":)" + rates + "}}]}}").c_str());
        EXPECT_EQ(pRate->GetItems().size(), c.nOffered);
        EXPECT_EQ(pRate->GetItemValue(), 1000);
    }
}

TEST_F(DeviceParamsTest, ADDataFormatIsOfferedWithDXDAndOpenOnlyAtThatRate)
{
    const char* const kWithDxd = R"("capabilities":{"sampleRate":[48000,352800]})";
    const char* const kWithoutDxd = R"("capabilities":{"sampleRate":[48000,192000]})";
    const struct {
        const char* pszCapabilities;
        int iRate;
        int iFormat;
        int nItems;
        bool bEnabled;
        const char* pszShown;
    } cases[] = {
        {kWithoutDxd, 192000, 0, 0, false, ""},
        {kWithDxd, 192000, 2, 4, false, "DSD128"},
        {kWithDxd, 352800, 3, 4, true, "DSD256"},
        {kWithDxd, 352800, 0, 4, true, "DXD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iRate);
        auto* pFormat = Place(new CParamMultiChoice_ADAudioDataFormat(
            QStringLiteral("$._modules[?(@.id==154)][0]"), QStringLiteral("inputs_audio_data_format_at_352k8"),
            QString(), QString()));
        const std::string change = R"({"path":"$","value":{"ios":[{"configuration":{"sampleRate":)" +
                                   std::to_string(c.iRate) + "}," + c.pszCapabilities +
                                   R"(}],"_modules":[{"id":154,"inputs_audio_data_format_at_352k8":)" +
                                   std::to_string(c.iFormat) + "}]}}";
        Feed(RowOf(pFormat), change.c_str());
        EXPECT_EQ(pFormat->GetItems().size(), c.nItems);
        EXPECT_EQ(pFormat->isEnabled(), c.bEnabled);
        EXPECT_EQ(pFormat->text().toStdString(), c.pszShown);
    }
}

TEST_F(DeviceParamsTest, ADDataFormatFollowsTheRateAndTheFormatEachOnItsOwn)
{
    auto* pFormat = Place(new CParamMultiChoice_ADAudioDataFormat(
        QStringLiteral("$._modules[?(@.id==154)][0]"), QStringLiteral("inputs_audio_data_format_at_352k8"),
        QString(), QString()));
    Feed(RowOf(pFormat), R"({"path":"$.ios[0]","value":{"capabilities":{"sampleRate":[352800]}}})");
    EXPECT_FALSE(pFormat->isEnabled());
    Feed(RowOf(pFormat), R"({"path":"$.ios[0].configuration","value":{"sampleRate":352800}})");
    EXPECT_TRUE(pFormat->isEnabled());
    EXPECT_EQ(pFormat->text(), QStringLiteral("DXD"));
    Feed(RowOf(pFormat), R"({"path":"$._modules[?(@.id==154)][0]","value":{"inputs_audio_data_format_at_352k8":1}})");
    EXPECT_EQ(pFormat->text(), QStringLiteral("DSD64"));
    // A rate that is no whole number is not taken for a new rate.
    Feed(RowOf(pFormat), R"({"path":"$.ios[0].configuration","value":{"sampleRate":"48000"}})");
    EXPECT_TRUE(pFormat->isEnabled());
    Feed(RowOf(pFormat), R"({"path":"$.ios[0].configuration","value":{"sampleRate":48000}})");
    EXPECT_FALSE(pFormat->isEnabled());

    // The pick is written as the format's number.
    Feed(RowOf(pFormat), R"({"path":"$.ios[0].configuration","value":{"sampleRate":352800}})");
    emit pFormat->signalItemSelected(0, 2);
    EXPECT_EQ(SetTexts(),
              Strings{R"({"path":"$._modules[?(@.id==154)][0]","value":{"inputs_audio_data_format_at_352k8":2}})"});
}

TEST_F(DeviceParamsTest, BoardRevisionsAreReadOnceFromTheFirstStateThatHoldsThem)
{
    const struct {
        const char* pszBoards;
        const char* pszText;
    } cases[] = {
        {R"({"main_run":3,"front_run":1,"ui_run":7})", "Main: 3 Front: 1 UI: 7"},
        {R"({"main_run":3,"ui_run":7})", "Main: 3 UI: 7"},
        {R"({"front_run":null})", " Front: 0"},
        {R"({"main_run":2.5,"front_run":"B","ui_run":-1})", ""},
        {R"({"main_run":4294967295})", "Main: 4294967295"},
        {R"([3])", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszBoards);
        auto* pBoards = Place(new CParam_BoardRevisions(QString()));
        const std::string change =
            std::string(R"({"path":"$._modules[?(@.id==0)][0].state","value":{"quarna":)") + c.pszBoards + "}}";
        Feed(RowOf(pBoards), change.c_str());
        EXPECT_EQ(pBoards->text().toStdString(), c.pszText);
    }

    auto* pBoards = Place(new CParam_BoardRevisions(QString()));
    Feed(RowOf(pBoards), R"({"path":"$._modules[?(@.id==0)][0].state.quarna","value":{"main_run":3}})");
    Feed(RowOf(pBoards), R"({"path":"$._modules[?(@.id==0)][0].state.quarna","value":{"main_run":9,"ui_run":1}})");
    RowOf(pBoards)->onStatus(*CRecordingDeviceLink::ParseDocument(
        R"({"path":"$._modules[?(@.id==0)][0].state.quarna","value":{"main_run":8}})"));
    EXPECT_EQ(pBoards->text(), QStringLiteral("Main: 3"));
    EXPECT_TRUE(pBoards->isEnabled());
}

TEST_F(DeviceParamsTest, CaseTemperatureShowsWholeDegreesAndRepaintsOnlyWhenTheyChange)
{
    auto* pTemperature = Place(new CParamQuarnaCaseTemperature(
        QStringLiteral("$._modules[?(@.id==0)][0].state"), QStringLiteral("temperature"), QString(), 0, 200, 1, 0, 0,
        1, QStringLiteral("%.0f \u00B0C"), QString(), true));
    struct PaintCounter : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            n += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    QApplication::processEvents();
    pTemperature->installEventFilter(&counter);

    const struct {
        const char* pszValue;
        const char* pszShown;
        bool bRepaint;
    } cases[] = {
        {"41", "41 \u00B0C", true}, {"41", "41 \u00B0C", false}, {"41.7", "41 \u00B0C", false},
        {"42.9", "42 \u00B0C", true}, {"\"hot\"", "42 \u00B0C", false}, {"null", "0 \u00B0C", true},
        {"-3.5", "-3 \u00B0C", true}, {"1e12", "-3 \u00B0C", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszValue);
        counter.n = 0;
        const std::string change =
            std::string(R"({"path":"$._modules[?(@.id==0)][0].state","value":{"temperature":)") + c.pszValue + "}}";
        Feed(RowOf(pTemperature), change.c_str());
        QApplication::processEvents();
        EXPECT_EQ(pTemperature->Text(), QString::fromUtf8(c.pszShown));
        EXPECT_EQ(counter.n > 0, c.bRepaint);
    }
    pTemperature->removeEventFilter(&counter);
}

TEST_F(DeviceParamsTest, PTPMasterIsCheckedForInputZeroOfModuleTwoAndWritesTheWholeSource)
{
    const char* const kSource = R"({"path":"$._modules[?(@.id==2)][0].sync_source","value":)";
    const struct {
        std::vector<const char*> sources;
        bool bChecked;
    } cases[] = {
        {{R"({"module_id":2,"input_id":0})"}, true},
        {{R"({"module_id":2,"input_id":1})"}, false},
        {{R"({"module_id":3,"input_id":0})"}, false},
        {{R"({"module_id":2,"input_id":0})", R"({"input_id":1})"}, false},
        {{R"({"module_id":2,"input_id":0})", R"({"module_id":2.5,"input_id":"1"})"}, true},
        {{R"({"module_id":2,"input_id":0})", R"({"module_id":7})", R"({"module_id":2})"}, true},
        {{R"([2,0])"}, false},
    };
    for (const auto& c : cases) {
        auto* pMaster = Place(new CParam_PTPMaster(QString(), nullptr));
        for (const char* pszSource : c.sources) {
            SCOPED_TRACE(pszSource);
            Feed(RowOf(pMaster), (std::string(kSource) + pszSource + "}").c_str());
        }
        EXPECT_EQ(pMaster->isChecked(), c.bChecked);
    }

    auto* pMaster = Place(new CParam_PTPMaster(QString(), nullptr));
    static_cast<QPushButton*>(pMaster)->click();
    static_cast<QPushButton*>(pMaster)->click();
    EXPECT_EQ(SetTexts(), (Strings{std::string(kSource) + R"({"module_id":2,"input_id":0}})",
                                   std::string(kSource) + R"({"module_id":2,"input_id":1}})"}));
}

TEST_F(DeviceParamsTest, ST2022ModeWritesAndRebootsOnlyOnYesFromTheSwitchOrItsRow)
{
    const struct {
        bool bFromRow;
        QMessageBox::StandardButton answer;
        bool bWritten;
    } cases[] = {
        {false, QMessageBox::No, false},
        {false, QMessageBox::Yes, true},
        {true, QMessageBox::No, false},
        {true, QMessageBox::Yes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bFromRow ? "row " : "switch ") + (c.answer == QMessageBox::Yes ? "yes" : "no"));
        m_link->ClearRecords();
        auto* pMode = Place(new CParam_ST2022Mode(QString()));
        int nAsked = 0;
        AnswerBoxLater(c.answer, &nAsked);
        if (c.bFromRow)
            Tap(RowOf(pMode), QPoint(10, 10), QPoint(10, 10));
        else
            static_cast<QPushButton*>(pMode)->click();
        EXPECT_EQ(nAsked, 1);
        EXPECT_EQ(SetTexts(), c.bWritten ? Strings{R"({"path":"$.network","value":{"ST2022_7_mode":true}})"}
                                         : Strings{});
        EXPECT_EQ(m_link->Commands(), c.bWritten ? Strings{"reboot"} : Strings{});
        // The switch shows the mode of the device's echo, not the touch.
        EXPECT_EQ(pMode->isChecked(), c.bWritten && !c.bFromRow);
    }
}

TEST_F(DeviceParamsTest, ConnectorShowsMidiForAnEnabledModuleAndWritesTheFlag)
{
    auto* pConnector = Place(new CParamMultiChoice_GPIO_MIDI_ConnectorMode(
        QStringLiteral("$._modules[?(@.id==201)][0]"), QStringLiteral("enabled"), QString(), QString()));
    EXPECT_EQ(Labels(pConnector), (Strings{"MIDI=0", "GPIO=1"}));
    Feed(RowOf(pConnector), R"({"path":"$","value":{"_modules":[{"id":201,"enabled":true}]}})");
    EXPECT_EQ(pConnector->text(), QStringLiteral("MIDI"));
    Feed(RowOf(pConnector), R"({"path":"$._modules[?(@.id==201)][0]","value":{"enabled":false}})");
    EXPECT_EQ(pConnector->text(), QStringLiteral("GPIO"));
    Feed(RowOf(pConnector), R"({"path":"$._modules[?(@.id==201)][0]","value":{"other":true}})");
    EXPECT_EQ(pConnector->text(), QStringLiteral("GPIO"));

    emit pConnector->signalItemSelected(0, 0);
    emit pConnector->signalItemSelected(0, 1);
    emit pConnector->signalItemSelected(0, 5);
    EXPECT_EQ(SetTexts(), (Strings{R"({"path":"$._modules[?(@.id==201)][0]","value":{"enabled":true}})",
                                   R"({"path":"$._modules[?(@.id==201)][0]","value":{"enabled":false}})"}));
}

TEST_F(DeviceParamsTest, ActionLevelsRebuildTheLevelsBelowAndPassTheFirstFunctionOn)
{
    const SharedJsonDocument ptrMenu = CRecordingDeviceLink::ParseDocument(
        R"({"Mute":{"Input":{"Toggle":{},"On":{}}},)"
        R"("Dim":{"Main":{"Set":{}},"Phones":{"Up":{},"Down":{}}},"Empty":{},"Odd":{"Leaf":7}})");
    auto make = [&](int iLevel) {
        return Place(new CParamMultiChoice_Actions(QString(), QString(), QString(), {}, QString(), ptrMenu, iLevel, 4));
    };
    auto* pGroup = make(CParamMultiChoice_Actions::Level_Group);
    auto* pComponent = make(CParamMultiChoice_Actions::Level_Component);
    auto* pFunction = make(CParamMultiChoice_Actions::Level_Function);
    EXPECT_EQ(Labels(pGroup), (Strings{"Mute=0", "Dim=1", "Empty=2", "Odd=3"}));
    EXPECT_EQ(pGroup->text(), QStringLiteral("Mute"));
    EXPECT_TRUE(pComponent->GetItems().isEmpty());
    QObject::connect(pGroup, &CParamMultiChoice_Actions::signalParentItemChange, pComponent,
                     &CParamMultiChoice_Actions::slotParentItemChanged);
    QObject::connect(pComponent, &CParamMultiChoice_Actions::signalParentItemChange, pFunction,
                     &CParamMultiChoice_Actions::slotParentItemChanged);
    QSignalSpy menu(pFunction, &CParamMultiChoice_Actions::signalActionMenuChange);

    pGroup->SelectChoice(1);
    EXPECT_EQ(Labels(pComponent), (Strings{"Main=0", "Phones=1"}));
    EXPECT_EQ(Labels(pFunction), Strings{"Set=0"});
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menu.last().at(0).toStringList(), (QStringList{"Dim", "Main", "Set"}));
    EXPECT_EQ(menu.last().at(1).toInt(), 4);

    // A pick of the user's at the component level.
    emit pComponent->signalItemSelected(0, 1);
    EXPECT_EQ(Labels(pFunction), (Strings{"Up=0", "Down=1"}));
    EXPECT_EQ(menu.last().at(0).toStringList(), (QStringList{"Dim", "Phones", "Up"}));
    EXPECT_EQ(pComponent->text(), QStringLiteral("Phones"));

    // An empty group empties the level below, which passes nothing on.
    menu.clear();
    pGroup->SelectChoice(2);
    EXPECT_TRUE(pComponent->GetItems().isEmpty());
    EXPECT_EQ(Labels(pFunction), (Strings{"Up=0", "Down=1"}));
    EXPECT_TRUE(menu.isEmpty());

    // A level whose path leads to no object keeps its entries.
    pGroup->SelectChoice(3);
    EXPECT_EQ(Labels(pComponent), Strings{"Leaf=0"});
    EXPECT_EQ(Labels(pFunction), (Strings{"Up=0", "Down=1"}));

    // The levels only pass their choices on; they write nothing.
    EXPECT_TRUE(m_link->Sets().empty());
}

} // namespace
