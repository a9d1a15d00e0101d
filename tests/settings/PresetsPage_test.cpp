// The presets page: rows built from the engine's presets array, names shown
// and edited in place, load, store and erase behind their questions, a
// rebuild when the whole array is republished, and elements the page must
// still make sense of.

#include "settings/CClassRow_Properties.h"
#include "settings/CParamAction.h"
#include "settings/CParamString.h"
#include "settings/CQuarna_PresetsWidget.h"
#include "settings/CRow_Params.h"
#include "settings/CRow_Title.h"

#include "CRecordingDeviceLink.h"
#include "LongDeviceData.h"
#include "SettingsPageTest.h"
#include "Shots.h"
#include "StdoutCapture.h"

#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"
#include "shell/ScreenBounds.h"
#include "widgets/CSettingsMessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Navigator::SettingsRows::CParamAction;
using Navigator::SettingsRows::CParamString;
using Navigator::SettingsRows::CQuarna_PresetsWidget;
using Navigator::SettingsRows::CRow_Params;
using Navigator::SettingsRows::CRow_Title;

QFont RowFont()
{
    return Navigator::SettingsRows::CClassRow_Properties::Instance(QStringLiteral("CRow_Params"))->Font();
}
using quarna_test::CRecordingDeviceLink;
using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;

// Eighteen slots, 5 and 17 empty.
std::string EighteenPresets()
{
    std::string presets;
    for (int i = 0; i < 18; ++i) {
        const bool bEmpty = i == 5 || i == 17;
        presets += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"empty":)" +
                   (bEmpty ? "true" : "false") + (bEmpty ? "" : R"(,"name":"Preset )" + std::to_string(i) + "\"") +
                   "}";
    }
    return "[" + presets + "]";
}

// The settings sheet, the recording link and its records come from the
// common page fixture; this one builds the presets page instead.
class PresetsPage : public quarna_test::SettingsPageTest {
protected:
    void Fixture(const std::string& presets)
    {
        m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(
            R"({"_config_properties":{"name":"Studio A"},"actions":{},)"
            R"("_oem_ui_process_engine":{"presets":)" + presets + "}}"));
    }

    CQuarna_PresetsWidget& Make()
    {
        m_presets = std::make_unique<CQuarna_PresetsWidget>(m_link, QList<QVariant>(), nullptr);
        m_presets->resize(800, 448);
        EXPECT_TRUE(m_presets->Init());
        m_presets->show();
        return *m_presets;
    }

    CRow_Params* Row(int nIndex) const { return qobject_cast<CRow_Params*>(m_presets->GetRows().value(nIndex)); }

    // The preset row for slot nSlot (row label nSlot + 1).
    CRow_Params* PresetRow(int nSlot) const { return Row(nSlot + 2); }

    template <typename T>
    static T* Param(CRow_Params* pRow, int nIndex)
    {
        return pRow ? dynamic_cast<T*>(pRow->GetParams().value(nIndex)) : nullptr;
    }

    // Clicks the button and answers the box it opens; the box's question.
    QString ClickAndAnswer(QPushButton* pButton, QMessageBox::StandardButton answer)
    {
        QString qsQuestion;
        QTimer::singleShot(0, qApp, [answer, &qsQuestion] {
            for (QWidget* pWidget : QApplication::topLevelWidgets()) {
                auto* pBox = qobject_cast<QMessageBox*>(pWidget);
                if (pBox && pBox->objectName() == QLatin1String(UI_Components::CSettingsMessageBox::kObjectName) &&
                    pBox->isVisible()) {
                    qsQuestion = pBox->text();
                    pBox->button(answer)->click();
                    return;
                }
            }
            ADD_FAILURE() << "no question asked";
        });
        QTest::mouseClick(pButton, Qt::LeftButton);
        return qsQuestion;
    }

    std::unique_ptr<CQuarna_PresetsWidget> m_presets;
};

TEST_F(PresetsPage, OneRowPerPresetAfterTheConfigNameAndTheTitle)
{
    Fixture(EighteenPresets());
    Make();
    ASSERT_TRUE(m_presets->AreRowsBuilt());
    ASSERT_EQ(m_presets->GetRows().size(), 20);

    ASSERT_NE(Row(0), nullptr);
    EXPECT_EQ(Row(0)->GetTitle(), QStringLiteral("Config Name"));
    ASSERT_EQ(Row(0)->GetParams().size(), 1);
    auto* pConfigName = Param<CParamString>(Row(0), 0);
    ASSERT_NE(pConfigName, nullptr);
    EXPECT_EQ(pConfigName->GetPath(), QStringLiteral("$._config_properties"));
    EXPECT_EQ(pConfigName->GetValueName(), QStringLiteral("name"));
    EXPECT_EQ(pConfigName->GetValueText(), QStringLiteral("Studio A"));

    auto* pTitle = qobject_cast<CRow_Title*>(m_presets->GetRows().at(1));
    ASSERT_NE(pTitle, nullptr);
    EXPECT_EQ(pTitle->GetText().compare(QStringLiteral("Presets"), Qt::CaseInsensitive), 0);
    EXPECT_FALSE(pTitle->IsCollapsible());

    for (int nSlot = 0; nSlot < 18; ++nSlot) {
        SCOPED_TRACE(nSlot);
        CRow_Params* pRow = PresetRow(nSlot);
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(pRow->GetTitle(), QString::number(nSlot + 1) + QLatin1Char(':'));
        // The label shows whole beside the name and left of it.
        const QRect title = pRow->TitleRect();
        EXPECT_LE(QFontMetrics(RowFont()).horizontalAdvance(pRow->GetTitle()), title.width());
        EXPECT_LE(title.right(), pRow->GetParams().front()->GetOwner()->x());
        const bool bEmpty = nSlot == 5 || nSlot == 17;
        // An empty slot has no name, and nothing to load or erase.
        ASSERT_EQ(pRow->GetParams().size(), bEmpty ? 3 : 4);
        const int nFirstAction = bEmpty ? 0 : 1;
        if (!bEmpty) {
            auto* pName = Param<CParamString>(pRow, 0);
            ASSERT_NE(pName, nullptr);
            EXPECT_EQ(pName->GetPath(),
                      QStringLiteral("$._oem_ui_process_engine.presets[?(@.id==%1)][0]").arg(nSlot));
            EXPECT_EQ(pName->GetValueText(), QStringLiteral("Preset %1").arg(nSlot));
        }
        auto* pLoad = Param<CParamAction>(pRow, nFirstAction);
        auto* pStore = Param<CParamAction>(pRow, nFirstAction + 1);
        auto* pErase = Param<CParamAction>(pRow, nFirstAction + 2);
        ASSERT_TRUE(pLoad && pStore && pErase);
        EXPECT_EQ(pLoad->isEnabled(), !bEmpty);
        EXPECT_TRUE(pStore->isEnabled());
        EXPECT_EQ(pErase->isEnabled(), !bEmpty);
    }
    quarna_test::SaveShot(m_presets.get(), QStringLiteral("settings-presets"));
}

TEST_F(PresetsPage, ActionsWriteTheSlotIdOnlyAfterYes)
{
    Fixture(EighteenPresets());
    Make();
    struct Case {
        int nSlot;
        int nAction; // 0 load, 1 store, 2 erase
        QMessageBox::StandardButton answer;
        const char* pszQuestion;
        const char* pszWrite; // nullptr: nothing written
    };
    const Case cases[] = {
        {4, 1, QMessageBox::Yes, "Are you sure you want to save settings to 5:?",
         R"({"path":"$.actions.save_to_preset","value":4})"},
        {4, 1, QMessageBox::No, "Are you sure you want to save settings to 5:?", nullptr},
        {2, 0, QMessageBox::Yes, "Are you sure you want to load settings from 3:?",
         R"({"path":"$.actions.load_from_preset","value":2})"},
        {16, 2, QMessageBox::Yes, "Are you sure you want to erase settings 17:?",
         R"({"path":"$.actions.delete_preset","value":16})"},
        // Storing into an empty slot is how it gets filled.
        {17, 1, QMessageBox::Yes, "Are you sure you want to save settings to 18:?",
         R"({"path":"$.actions.save_to_preset","value":17})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszQuestion);
        m_link->ClearRecords();
        CRow_Params* pRow = PresetRow(c.nSlot);
        ASSERT_NE(pRow, nullptr);
        const int nFirstAction = pRow->GetParams().size() == 4 ? 1 : 0;
        auto* pAction = Param<CParamAction>(pRow, nFirstAction + c.nAction);
        ASSERT_NE(pAction, nullptr);
        EXPECT_EQ(ClickAndAnswer(pAction, c.answer), QString::fromLatin1(c.pszQuestion));
        EXPECT_EQ(SetTexts(), c.pszWrite ? std::vector<std::string>{c.pszWrite} : std::vector<std::string>{});
    }

    // A disabled load of an empty slot asks nothing and writes nothing.
    m_link->ClearRecords();
    QTest::mouseClick(Param<CParamAction>(PresetRow(5), 0), Qt::LeftButton);
    EXPECT_TRUE(SetTexts().empty());
}

TEST_F(PresetsPage, WholeArrayRepublishedReloadsOneSlotRenamedDoesNot)
{
    Fixture(EighteenPresets());
    Make();
    QSignalSpy reloads(m_presets.get(), &CWidgetBase::signalReload);

    m_link->Emit(&Link::signalSet, CRecordingDeviceLink::ParseDocument(
                                       R"({"path":"$._oem_ui_process_engine.presets[?(@.id==2)][0]",)"
                                       R"("value":{"name":"Drums"}})"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(reloads.size(), 0);
    EXPECT_EQ(Param<CParamString>(PresetRow(2), 0)->GetValueText(), QStringLiteral("Drums"));
    EXPECT_EQ(m_presets->GetRows().size(), 20);

    m_link->Emit(&Link::signalSet, CRecordingDeviceLink::ParseDocument(
                                       R"({"path":"$._oem_ui_process_engine.presets","value":[{"id":0,"empty":true}]})"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(reloads.size(), 1);
    // This page instance takes nothing from it: the rebuilt page will.
    EXPECT_EQ(m_presets->GetRows().size(), 20);
}

TEST_F(PresetsPage, RowsWaitForANotificationThatCarriesTheArray)
{
    // No array in the configuration (or something else in its place).
    Fixture(R"({"0":{"id":0}})");
    Make();
    EXPECT_FALSE(m_presets->AreRowsBuilt());
    EXPECT_TRUE(m_presets->GetRows().isEmpty());

    m_link->Emit(&Link::signalSet, CRecordingDeviceLink::ParseDocument(
                                       R"({"path":"$._oem_ui_process_engine",)"
                                       R"("value":{"presets":[{"id":3,"empty":false,"name":"Late"}]}})"));
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(m_presets->AreRowsBuilt());
    ASSERT_EQ(m_presets->GetRows().size(), 3);
    EXPECT_EQ(PresetRow(0)->GetTitle(), QStringLiteral("4:"));
    // The rows just built show the values of the notification that built them.
    EXPECT_EQ(Param<CParamString>(PresetRow(0), 0)->GetValueText(), QStringLiteral("Late"));
    EXPECT_GT(PresetRow(0)->height(), 0);
}

TEST_F(PresetsPage, PresetWithoutIdActsOnPresetZeroAndIsTraced)
{
    Fixture(R"([{"empty":false,"name":"Orphan"},{"id":"7","empty":true}])");
    quarna_test::StdoutCapture capture;
    Make();
    EXPECT_NE(capture.Text().find("Preset without an id"), std::string::npos);
    ASSERT_EQ(m_presets->GetRows().size(), 4);
    EXPECT_EQ(PresetRow(0)->GetTitle(), QStringLiteral("1:"));
    EXPECT_EQ(PresetRow(1)->GetTitle(), QStringLiteral("1:"));

    m_link->ClearRecords();
    EXPECT_EQ(ClickAndAnswer(Param<CParamAction>(PresetRow(0), 3), QMessageBox::Yes),
              QStringLiteral("Are you sure you want to erase settings 1:?"));
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{R"({"path":"$.actions.delete_preset","value":0})"}));
}

} // namespace

namespace {

class PresetsPageBounds : public PresetsPage {
protected:
    void Fixture(const std::string& configName, const std::string& presets)
    {
        m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(
            R"({"_config_properties":{"name":")" + configName + R"("},"actions":{},)"
            R"("_oem_ui_process_engine":{"presets":)" + presets + "}}"));
    }
};

} // namespace

TEST_F(PresetsPageBounds, LongNamesFromTheEngineAreCutBeforeTheRowsShowThem)
{
    for (const quarna_test::LongDeviceName& name : quarna_test::LongDeviceNames()) {
        SCOPED_TRACE(name.pszWhat);
        Fixture(name.text, R"([{"id":0,"empty":false,"name":")" + name.text + R"("}])");
        Make();
        ASSERT_EQ(m_presets->GetRows().size(), 3);
        auto* pConfigName = Param<CParamString>(Row(0), 0);
        auto* pName = Param<CParamString>(PresetRow(0), 0);
        ASSERT_TRUE(pConfigName && pName);
        EXPECT_EQ(pConfigName->GetValueText(), name.qsShown);
        EXPECT_EQ(pConfigName->text(), name.qsShown);
        EXPECT_EQ(pName->GetValueText(), name.qsShown);
        EXPECT_EQ(pName->text(), name.qsShown);
        m_presets->grab();

        // A later change of one name is cut the same way.
        m_link->Emit(&Link::signalSet, CRecordingDeviceLink::ParseDocument(
                                           R"({"path":"$._oem_ui_process_engine.presets[?(@.id==0)][0]",)"
                                           R"("value":{"name":")" + name.text + R"(X"}})"));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(pName->GetValueText(), name.qsShown);
    }
}

TEST_F(PresetsPageBounds, PresetsAreTakenUpToTheirBound)
{
    const struct {
        int nListed;
        int nRows;
    } cases[] = {{18, 18}, {300, ScreenBounds::kMaxSnapshots}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nListed);
        Fixture("Studio A", quarna_test::JsonList(c.nListed, [](int i) {
                    return R"({"id":)" + std::to_string(i) + R"(,"empty":true})";
                }));
        Make();
        EXPECT_EQ(m_presets->GetRows().size(), c.nRows + 2);
    }
}
