// The questions, choosers and gain and pan pop-ups that a tap opens on the
// mixing screen, the strips setup, an effect screen and the inputs page,
// opened by real taps, and their screen taken down under each in every way
// a screen goes. Each counts as open on its screen: the home key closes it
// and leaves on its next press; no pop-up stays alive hidden with a filter
// that takes the presses of other screens; the screen shown next takes two
// taps and the mixing screen, shown again, shows none of them.

#include "PopUpTestKit.h"

#include "monitor/CGroupWidget.h"
#include "monitor/CLinkWidget.h"
#include "monitor/CMusic_MonitorWidget.h"
#include "monitor/CStripWidget.h"
#include "monitor/CStripsWidget.h"
#include "screens/FxScreenJumpArgs.h"
#include "stripsetup/CGroupWidget.h"
#include "stripsetup/CIO_MasterVolumeWidget.h"
#include "stripsetup/CMusic_MoveStripsWidget.h"
#include "stripsetup/CRightMusicWidget.h"
#include "stripsetup/CStripWidget.h"
#include "widgets/CChoicePanelPopUpWidget.h"
#include "widgets/CFaderWidget.h"
#include "widgets/CGainPopUpWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/CPanPopUpWidget.h"
#include "widgets/CPanWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CSnapshotButtonWidget.h"
#include "widgets/CSnapshotPopUpWidget.h"
#include "widgets/CSnapshotsWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"

#include <QApplication>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Navigator::CMusic_MonitorWidget;
using quarna_test::Cause;
using quarna_test::CauseName;
using quarna_test::Input;
using quarna_test::Settle;
using quarna_test::ShownKey;
using quarna_test::ShownMenu;
using quarna_test::TapCentre;

// Every pop-up of these kinds that exists, shown or not.
std::vector<QWidget*> LivePopUps()
{
    std::vector<QWidget*> popUps;
    for (QWidget* pWidget : QApplication::allWidgets()) {
        if (qobject_cast<UI_Components::CValidationChoicePopUpWidget*>(pWidget) ||
            qobject_cast<UI_Components::CChoicePanelPopUpWidget*>(pWidget) ||
            qobject_cast<UI_Components::CGainPopUpWidget*>(pWidget) ||
            qobject_cast<UI_Components::CPanPopUpWidget*>(pWidget) ||
            qobject_cast<UI_Components::CSnapshotPopUpWidget*>(pWidget))
            popUps.push_back(pWidget);
    }
    return popUps;
}

// The one pop-up that shows, if exactly one does.
QWidget* ShownPopUp()
{
    QWidget* pShown = nullptr;
    for (QWidget* pPopUp : LivePopUps()) {
        if (!pPopUp->isVisible())
            continue;
        if (pShown)
            return nullptr;
        pShown = pPopUp;
    }
    return pShown;
}

class PopUpQuestions : public quarna_test::PopUpTestKit {
public:
    // Taps the pop-up open on its screen with the input given where the
    // opener takes either; the pop-up is then found among those shown.
    using Opener = std::function<void(PopUpQuestions&, Input)>;

    // Taps the entry of the menu shown.
    void TapEntry(Input input, const QString& qsText)
    {
        UI_Components::CMenuPopUpWidget* pMenu = ShownMenu(Window());
        ASSERT_NE(pMenu, nullptr) << "no menu shows for " << qsText.toStdString();
        for (UI_Components::CPushButton_int* pButton : pMenu->GetButtons()) {
            if (pButton->text() == qsText) {
                TapCentre(input, pButton);
                return;
            }
        }
        FAIL() << "the menu has no " << qsText.toStdString();
    }

    Navigator::Music_MonitorWidget_private::CStripWidget* MonitorStrip()
    {
        CMusic_MonitorWidget* pMonitor = Monitor();
        auto* pStrips = pMonitor ? pMonitor->GetStripsArea() : nullptr;
        for (const int iId : pStrips ? pStrips->GetDisplayedOrder() : std::vector<int>()) {
            auto* pStrip = pStrips->GetStrip(iId);
            if (pStrip && pStrip->isVisible() && pStrip->GetFader() && pStrip->GetPan() &&
                !pStrip->MenuEntries().isEmpty()) {
                ShownKey(pStrip, pStrip->GetMenuButton());
                return pStrip;
            }
        }
        return nullptr;
    }

    void TapMonitorStripEntry(Input input, const QString& qsEntry)
    {
        auto* pStrip = MonitorStrip();
        ASSERT_NE(pStrip, nullptr);
        TapCentre(input, ShownKey(pStrip, pStrip->GetMenuButton()));
        TapEntry(input, qsEntry);
    }

    void TapMonitorLinkEntry(Input input, const QString& qsEntry)
    {
        // A link shows in the row while it is collapsed.
        const int iFirst = quarna_test::MixerFixture::kLinkedStrips[0];
        Change("$._oem_ui_process_engine.music.mixer.inputs[?(@.id==" + std::to_string(iFirst) + ")][0]",
               R"({"collapsed_link": true})");
        CMusic_MonitorWidget* pMonitor = Monitor();
        auto* pLink = pMonitor && pMonitor->GetStripsArea() ? pMonitor->GetStripsArea()->GetLink(iFirst) : nullptr;
        QPushButton* pKey = ShownKey(pLink, pLink ? pLink->GetMenuButton() : nullptr);
        ASSERT_NE(pKey, nullptr);
        TapCentre(input, pKey);
        TapEntry(input, qsEntry);
    }

    void TapMonitorBusEntry(Input input, const QString& qsEntry)
    {
        CMusic_MonitorWidget* pMonitor = Monitor();
        ASSERT_TRUE(pMonitor && pMonitor->GetMixButton());
        TapCentre(input, pMonitor->GetMixButton()->GetClickTarget());
        TapEntry(input, qsEntry);
    }

    void TapMonitorGroupEntry(Input input, const QString& qsEntry)
    {
        CMusic_MonitorWidget* pMonitor = Monitor();
        auto* pGroup = pMonitor && pMonitor->GetStripsArea()
                           ? pMonitor->GetStripsArea()->GetGroup(quarna_test::MixerFixture::kGroup)
                           : nullptr;
        QPushButton* pKey = ShownKey(pGroup, pGroup ? pGroup->GetMenuButton() : nullptr);
        ASSERT_NE(pKey, nullptr);
        TapCentre(input, pKey);
        TapEntry(input, qsEntry);
    }

    // The menu key of the first strips-setup widget of this kind that
    // shows one, tapped, and the entry tapped.
    template <class TWidget>
    void TapStripSetupEntry(Input input, const QString& qsEntry)
    {
        CWidgetBase* pScreen = Jump(QStringLiteral("CMusic_MoveStripsWidget"), QStringLiteral("STRIPS SETUP"));
        ASSERT_NE(pScreen, nullptr);
        for (TWidget* pWidget : pScreen->findChildren<TWidget*>()) {
            if (pWidget->isVisible() && pWidget->GetMenuButton() && pWidget->GetMenuButton()->isVisible()) {
                TapCentre(input, pWidget->GetMenuButton()->GetClickTarget());
                TapEntry(input, qsEntry);
                return;
            }
        }
        FAIL() << "no menu key shows on the strips setup";
    }
};

struct Row {
    const char* pszName;
    PopUpQuestions::Opener fnOpen;
};

const Row kRows[] = {
    {"MonitorBusReset", [](PopUpQuestions& kit, Input input) { kit.TapMonitorBusEntry(input, "RESET"); }},
    {"MonitorBusColor", [](PopUpQuestions& kit, Input input) { kit.TapMonitorBusEntry(input, "COLOR"); }},
    {"MonitorMasterGain",
     [](PopUpQuestions& kit, Input input) {
         CMusic_MonitorWidget* pMonitor = kit.Monitor();
         ASSERT_NE(pMonitor, nullptr);
         quarna_test::Tap(input, pMonitor, CMusic_MonitorWidget::kMasterGainArea.center());
     }},
    {"MonitorStripGroup", [](PopUpQuestions& kit, Input input) { kit.TapMonitorStripEntry(input, "GROUP"); }},
    {"MonitorStripColor", [](PopUpQuestions& kit, Input input) { kit.TapMonitorStripEntry(input, "COLOR"); }},
    {"MonitorLinkGroup", [](PopUpQuestions& kit, Input input) { kit.TapMonitorLinkEntry(input, "GROUP"); }},
    {"MonitorLinkColor", [](PopUpQuestions& kit, Input input) { kit.TapMonitorLinkEntry(input, "COLOR"); }},
    {"MonitorClearGroup",
     [](PopUpQuestions& kit, Input input) { kit.TapMonitorGroupEntry(input, "CLEAR GROUP"); }},
    {"MonitorFaderGain",
     [](PopUpQuestions& kit, Input) {
         auto* pStrip = kit.MonitorStrip();
         ASSERT_NE(pStrip, nullptr);
         // By mouse only: a touch runs the events between press and release,
         // where the fader's click timer may run out on a loaded machine.
         TapCentre(Input::Mouse, pStrip->GetFader());
     }},
    {"MonitorPan",
     [](PopUpQuestions& kit, Input input) {
         auto* pStrip = kit.MonitorStrip();
         ASSERT_NE(pStrip, nullptr);
         TapCentre(input, pStrip->GetPan()->GetClickTarget());
     }},
    {"MonitorSnapshot",
     [](PopUpQuestions& kit, Input input) {
         CMusic_MonitorWidget* pMonitor = kit.Monitor();
         ASSERT_NE(pMonitor, nullptr);
         TapCentre(input, pMonitor->GetMenuButton());
         kit.TapEntry(input, "SNAPSHOTS");
         UI_Components::CSnapshotsWidget* pPage = pMonitor->GetPresetsPage();
         ASSERT_TRUE(pPage && !pPage->GetTiles().isEmpty());
         TapCentre(input, pPage->GetTiles().at(2)->GetClickTarget());
     }},
    {"StripSetupColor",
     [](PopUpQuestions& kit, Input input) {
         kit.TapStripSetupEntry<Navigator::Music_MoveStripsWidget_private::CStripWidget>(input, "COLOR");
     }},
    {"StripSetupGroup",
     [](PopUpQuestions& kit, Input input) {
         kit.TapStripSetupEntry<Navigator::Music_MoveStripsWidget_private::CStripWidget>(input, "GROUP");
     }},
    {"StripSetupClearGroup",
     [](PopUpQuestions& kit, Input input) {
         kit.TapStripSetupEntry<Navigator::Music_MoveStripsWidget_private::CGroupWidget>(input, "CLEAR GROUP");
     }},
    {"StripSetupReset",
     [](PopUpQuestions& kit, Input input) {
         auto* pScreen = kit.JumpTo<Navigator::CMusic_MoveStripsWidget>(QStringLiteral("CMusic_MoveStripsWidget"),
                                                                         QStringLiteral("STRIPS SETUP"));
         ASSERT_TRUE(pScreen && pScreen->GetResetButton());
         TapCentre(input, pScreen->GetResetButton());
     }},
    {"FxMasterGain",
     [](PopUpQuestions& kit, Input input) {
         const CWidgetInfo info = Navigator::FxScreenJumpArgs::BusEq(3);
         CWidgetBase* pScreen = kit.Jump(info.m_qsClassName, info.m_qsName, info.m_listArguments);
         auto* pPanel = pScreen ? pScreen->findChild<Navigator::CRightMusicWidget*>() : nullptr;
         ASSERT_NE(pPanel, nullptr);
         quarna_test::Tap(input, pPanel, QPoint(48, 29));
     }},
    {"InputsMasterGain",
     [](PopUpQuestions& kit, Input input) {
         CWidgetBase* pScreen = kit.Jump(QStringLiteral("CQuarna_InputsWidget"), QStringLiteral("Inputs"));
         ASSERT_NE(pScreen, nullptr);
         for (auto* pSide : pScreen->findChildren<Monitoring_Helpers::CIO_MasterVolumeWidget*>()) {
             if (pSide->isVisible()) {
                 quarna_test::Tap(input, pSide, Monitoring_Helpers::CIO_MasterVolumeWidget::kReadOutRect.center());
                 return;
             }
         }
         FAIL() << "no master strip shows on the inputs page";
     }},
};

// The first row of the mixing screen's linked strips, and the first off
// that screen.
constexpr int kFirstMonitorLink = 5;
constexpr int kFirstOffMonitor = 11;

std::string RowName(int iRow)
{
    return kRows[iRow].pszName;
}

class PopUpQuestionGoes : public PopUpQuestions, public ::testing::WithParamInterface<std::tuple<int, Cause>> {};

TEST_P(PopUpQuestionGoes, ItGoesWithItsScreenAndTheNextScreenTakesTaps)
{
    const Row& row = kRows[std::get<0>(GetParam())];
    const Cause cause = std::get<1>(GetParam());
    // Mouse and touch by turns along the table.
    const Input input = (std::get<0>(GetParam()) + static_cast<int>(cause)) % 2 ? Input::Touch : Input::Mouse;
    const Input other = input == Input::Mouse ? Input::Touch : Input::Mouse;

    row.fnOpen(*this, input);
    Settle();
    QPointer<QWidget> pPopUp = ShownPopUp();
    ASSERT_FALSE(pPopUp.isNull()) << "the taps opened no pop-up";
    EXPECT_EQ(ShownMenu(Window()), nullptr) << "the menu stayed open";
    EXPECT_TRUE(CurrentScreen()->HasOpenedPopUp()) << "its screen does not count it";
    Shoot(QStringLiteral("question_") + QString::fromLatin1(row.pszName));

    TakeDown(cause, pPopUp);
    EXPECT_TRUE(LivePopUps().empty()) << "a pop-up stayed alive";
    Shoot(QStringLiteral("question_") + QString::fromLatin1(row.pszName) + QStringLiteral("_after_") +
          QString::fromLatin1(CauseName(cause)));
    ExpectTheMonitorTakesTaps(other);
    EXPECT_EQ(ShownPopUp(), nullptr) << "a pop-up came back with the mixing screen";
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, Cause>>& info)
{
    return RowName(std::get<0>(info.param)) + "_" + CauseName(std::get<1>(info.param));
}

// A suite, and so a test run of its own, for each cause over a range of
// rows: they run side by side. The settings look, the slowest, takes three.
#define QUARNA_POPUP_QUESTIONS_UNDER(name, cause, first, end)                                                      \
    INSTANTIATE_TEST_SUITE_P(name, PopUpQuestionGoes,                                                               \
                             ::testing::Combine(::testing::Range(first, end), ::testing::Values(Cause::cause)),     \
                             CaseName)

constexpr int kRowCount = static_cast<int>(std::size(kRows));

QUARNA_POPUP_QUESTIONS_UNDER(HomeKey, HomeKey, 0, kRowCount);
QUARNA_POPUP_QUESTIONS_UNDER(SettingsLookMonitorBusAndStrip, SettingsLook, 0, kFirstMonitorLink);
QUARNA_POPUP_QUESTIONS_UNDER(SettingsLookMonitorLinkAndFader, SettingsLook, kFirstMonitorLink, kFirstOffMonitor);
QUARNA_POPUP_QUESTIONS_UNDER(SettingsLookOthers, SettingsLook, kFirstOffMonitor, kRowCount);
QUARNA_POPUP_QUESTIONS_UNDER(EngineStateReplaced, EngineStateReplaced, 0, kRowCount);
QUARNA_POPUP_QUESTIONS_UNDER(DeviceLost, DeviceLost, 0, kRowCount);

} // namespace
