// The keyboards and Yes/No boxes that run an event loop of their own,
// opened through the window on the monitor, the strip setup, the FX screens,
// the inputs page and the settings pages, and their screen taken down from
// inside that loop: by the home key, by the settings look, by a new engine
// state that builds the screens again, and by the device lost. The home key
// closes the keyboard or box first and leaves on the next press; the others
// end it as a cancel that writes nothing. Afterwards no loop runs, no screen
// waits for deletion, the pop-up is gone and the next screen takes taps.

#include "FxScreenTestSupport.h"
#include "PopUpCause.h"
#include "ScreenTestKit.h"

#include "monitor/CGroupWidget.h"
#include "monitor/CMusic_MonitorWidget.h"
#include "monitor/CStripWidget.h"
#include "monitor/CStripsWidget.h"
#include "screens/CQuarna_AnalogInWidget.h"
#include "screens/FxScreenJumpArgs.h"
#include "settings/CParamString.h"
#include "settings/CRow_Command.h"
#include "shell/CLocalLoops.h"
#include "shell/CQuarna_Defs.h"
#include "stripsetup/CStripWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CSettingsMessageBox.h"
#include "widgets/CStripButtonMenuWidget.h"
#include "widgets/CVirtualKeyboardWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Navigator::CMusic_MonitorWidget;
using quarna_test::Cause;
using quarna_test::CauseName;
using quarna_test::CRecordingDeviceLink;
using quarna_test::Input;
using quarna_test::ModalAnswer;
using UI_Components::CMenuPopUpWidget;

// What the user would have typed or confirmed, had the pop-up stayed.
const QString kTyped = QStringLiteral("LOOPED");
// A deadline, not a measure: an ended loop returns on its next pass.
constexpr int kStuckLoopMs = 10000;

void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The visible widget of that object name anywhere in the application.
QWidget* Shown(const char* pszName)
{
    for (QWidget* pWidget : QApplication::allWidgets()) {
        if (pWidget->isVisible() && pWidget->objectName() == QLatin1String(pszName))
            return pWidget;
    }
    return nullptr;
}

// Scrolls every area that holds the widget until it shows; the widget when
// it does.
QWidget* InView(QWidget* pWidget)
{
    if (!pWidget)
        return nullptr;
    for (QWidget* p = pWidget->parentWidget(); p; p = p->parentWidget()) {
        if (auto* pArea = qobject_cast<QScrollArea*>(p))
            pArea->ensureWidgetVisible(pWidget);
    }
    Settle();
    return pWidget->isVisible() ? pWidget : nullptr;
}

class PopUpLoops : public quarna_test::ScreenTestKit {
public:
    using ScreenTestKit::Drain;
    using ScreenTestKit::Jump;
    using ScreenTestKit::OpenSettings;

    // What opens the pop-up: the last tap, made once the loop's driver is in
    // place. Empty when the screen has nothing to open it with.
    using Opener = std::function<void()>;

    CMusic_MonitorWidget* Monitor()
    {
        return qobject_cast<CMusic_MonitorWidget*>(
            Jump(QStringLiteral("CMusic_MonitorWidget"), QStringLiteral("Monitor")));
    }

    // A tap on the menu key opens its menu; the opener taps the entry.
    static Opener MenuEntry(Input input, QPushButton* pMenuKey, const QString& qsEntry)
    {
        if (!pMenuKey || !InView(pMenuKey))
            return {};
        quarna_test::TapCentre(input, pMenuKey);
        QStringList shown;
        for (CMenuPopUpWidget* pMenu : pMenuKey->window()->findChildren<CMenuPopUpWidget*>()) {
            if (!pMenu->isVisible())
                continue;
            for (UI_Components::CPushButton_int* pEntry : pMenu->GetButtons()) {
                if (pEntry->text() == qsEntry)
                    return [input, pEntry] { quarna_test::TapCentre(input, pEntry); };
                shown << pEntry->text();
            }
        }
        ADD_FAILURE() << "no " << qsEntry.toStdString() << " among: " << shown.join(QStringLiteral(", ")).toStdString();
        return {};
    }

    // The settings navigator on a page, in the settings look, as the
    // program's window opens a page of it: its rows take their sizes from
    // that look.
    CWidgetBase* SettingsPage(const QString& qsPage)
    {
        OpenSettings();
        qApp->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
        return Jump(qsPage, QStringLiteral("Page"));
    }

    static Opener TapOn(Input input, QWidget* pTarget)
    {
        if (!InView(pTarget))
            return {};
        return [input, pTarget] { quarna_test::TapCentre(input, pTarget); };
    }

protected:
    void SetUp() override
    {
        UseRecordingLink();
        OpenMusic();
    }

    CRecordingDeviceLink& Recording() { return static_cast<CRecordingDeviceLink&>(*Link()); }

    // On the monitor, MENU opens the main menu and a second tap on its key
    // closes it: both taps arrive.
    void ExpectTheMonitorTakesTaps(Input input)
    {
        CMusic_MonitorWidget* pMonitor = Monitor();
        ASSERT_NE(pMonitor, nullptr);
        ASSERT_TRUE(pMonitor->isVisible());
        quarna_test::TapCentre(input, pMonitor->GetMenuButton());
        EXPECT_TRUE(pMonitor->HasOpenedPopUp()) << "the first tap did not arrive";
        quarna_test::TapCentre(input, pMonitor->GetMenuButton());
        Settle();
        EXPECT_FALSE(pMonitor->HasOpenedPopUp()) << "the second tap did not arrive";
    }
};

struct Row {
    const char* pszName;
    // On the settings side rather than the music screens.
    bool bSettings;
    // A keyboard, or else a Yes/No box.
    bool bKeyboard;
    // What confirming would have sent: no write or command holds it.
    const char* pszWrite;
    std::function<PopUpLoops::Opener(PopUpLoops&, Input)> fnOpener;
};

const Row kRows[] = {
    // A cue bus has a name of its own: the bus menu shows one first.
    {"MonitorBusName", false, true, "\"value\":{\"name\"",
     [](PopUpLoops& kit, Input input) -> PopUpLoops::Opener {
         CMusic_MonitorWidget* pMonitor = kit.Monitor();
         auto* pMix = pMonitor ? pMonitor->GetMixButton() : nullptr;
         const PopUpLoops::Opener fnCue =
             PopUpLoops::MenuEntry(input, pMix ? pMix->GetClickTarget() : nullptr, QStringLiteral("CUE1"));
         if (!fnCue)
             return {};
         fnCue();
         kit.Drain();
         return PopUpLoops::MenuEntry(input, pMix->GetClickTarget(), QStringLiteral("NAME"));
     }},
    {"MonitorStripName", false, true, "\"value\":{\"name\"",
     [](PopUpLoops& kit, Input input) -> PopUpLoops::Opener {
         CMusic_MonitorWidget* pMonitor = kit.Monitor();
         auto* pStrips = pMonitor ? pMonitor->GetStripsArea() : nullptr;
         for (const int iId : pStrips ? pStrips->GetDisplayedOrder() : std::vector<int>()) {
             auto* pStrip = pStrips->GetStrip(iId);
             if (pStrip && pStrip->isVisible() && pStrip->GetMenuButton() && !pStrip->MenuEntries().isEmpty())
                 return PopUpLoops::MenuEntry(input, pStrip->GetMenuButton()->GetClickTarget(), QStringLiteral("NAME"));
         }
         return {};
     }},
    {"MonitorGroupName", false, true, "\"value\":{\"name\"",
     [](PopUpLoops& kit, Input input) -> PopUpLoops::Opener {
         CMusic_MonitorWidget* pMonitor = kit.Monitor();
         auto* pStrips = pMonitor ? pMonitor->GetStripsArea() : nullptr;
         auto* pGroup = pStrips ? pStrips->GetGroup(quarna_test::MixerFixture::kGroup) : nullptr;
         return PopUpLoops::MenuEntry(input, pGroup ? pGroup->GetMenuButton()->GetClickTarget() : nullptr,
                                      QStringLiteral("NAME"));
     }},
    {"StripSetupName", false, true, "\"value\":{\"name\"",
     [](PopUpLoops& kit, Input input) -> PopUpLoops::Opener {
         CWidgetBase* pScreen = kit.Jump(QStringLiteral("CMusic_MoveStripsWidget"), QStringLiteral("STRIPS SETUP"));
         using Navigator::Music_MoveStripsWidget_private::CStripWidget;
         for (CStripWidget* pStrip : pScreen ? pScreen->findChildren<CStripWidget*>() : QList<CStripWidget*>()) {
             if (pStrip->isVisible() && pStrip->GetMenuButton() && pStrip->GetMenuButton()->isVisible())
                 return PopUpLoops::MenuEntry(input, pStrip->GetMenuButton()->GetClickTarget(), QStringLiteral("NAME"));
         }
         return {};
     }},
    {"InputsName", false, true, "inputs_name",
     [](PopUpLoops& kit, Input input) -> PopUpLoops::Opener {
         CWidgetBase* pScreen = kit.Jump(QStringLiteral("CQuarna_InputsWidget"), QStringLiteral("Inputs"));
         using Navigator::CQuarna_AnalogInWidget;
         const QList<CQuarna_AnalogInWidget*> pages =
             pScreen ? pScreen->findChildren<CQuarna_AnalogInWidget*>() : QList<CQuarna_AnalogInWidget*>();
         for (CQuarna_AnalogInWidget* pPage : pages) {
             if (pPage->isVisible() && !pPage->GetNameButtons().isEmpty())
                 return PopUpLoops::TapOn(input, pPage->GetNameButtons().first());
         }
         return {};
     }},
    // Nothing on the EQ screen taps this box open yet: its slot is called
    // as a button's handler would.
    {"EqRemoveBands", false, false, "\"eq_bands\":",
     [](PopUpLoops& kit, Input) -> PopUpLoops::Opener {
         const CWidgetInfo info = Navigator::FxScreenJumpArgs::StripEq(quarna_test::MixerFixture::kLinkedStrips[0]);
         QPointer<CWidgetBase> pScreen = kit.Jump(info.m_qsClassName, info.m_qsName, info.m_listArguments);
         if (!pScreen)
             return {};
         return [pScreen] {
             if (pScreen)
                 QMetaObject::invokeMethod(pScreen, "slotRemoveBands", Q_ARG(unsigned, 4u));
         };
     }},
    {"SettingsText", true, true, "LOOPED",
     [](PopUpLoops& kit, Input input) -> PopUpLoops::Opener {
         CWidgetBase* pPage = kit.SettingsPage(QStringLiteral("_SettingsRemoteControl"));
         using Navigator::SettingsRows::CParamString;
         for (CParamString* pParam : pPage ? pPage->findChildren<CParamString*>() : QList<CParamString*>()) {
             if (!pParam->IsReadOnly())
                 return PopUpLoops::TapOn(input, pParam);
         }
         return {};
     }},
    {"SettingsCommandBox", true, false, "reboot",
     [](PopUpLoops& kit, Input input) -> PopUpLoops::Opener {
         CWidgetBase* pPage = kit.SettingsPage(QStringLiteral("_SettingsExit"));
         auto* pRow = pPage ? pPage->findChild<Navigator::SettingsRows::CRow_Command*>() : nullptr;
         return PopUpLoops::TapOn(input, pRow);
     }},
};

class PopUpLoopEnds : public PopUpLoops, public ::testing::WithParamInterface<std::tuple<int, Cause>> {};

TEST_P(PopUpLoopEnds, TheLoopEndsFirstAndNothingIsWritten)
{
    const Row& row = kRows[std::get<0>(GetParam())];
    const Cause cause = std::get<1>(GetParam());
    // Mouse and touch by turns along the table.
    const Input input = (std::get<0>(GetParam()) + static_cast<int>(cause)) % 2 ? Input::Touch : Input::Mouse;
    const Input other = input == Input::Mouse ? Input::Touch : Input::Mouse;
    const char* const pszPopUp =
        row.bKeyboard ? "CVirtualKeyboardWidget" : UI_Components::CSettingsMessageBox::kObjectName;

    const Opener fnOpen = row.fnOpener(*this, input);
    ASSERT_TRUE(fnOpen) << "nothing on the screen opens it";
    const QString qsScreen = CurrentNavigator()->GetCurrentInfo().m_qsClassName;
    QPointer<CWidgetBase> pScreen = CurrentScreen();
    Recording().ClearRecords();

    // Inside the pop-up's loop the screen is taken down; then the user
    // confirms whatever is still shown.
    QPointer<QWidget> pPopUp;
    bool bClosedFirst = false;
    QPointer<QObject> pRescue = new QObject();
    {
        ModalAnswer inside([pszPopUp] { return Shown(pszPopUp); },
                           [&](QWidget* pShown) {
                               pPopUp = pShown;
                               EXPECT_EQ(Navigator::CLocalLoops::Count(), 1);
                               Shoot(QStringLiteral("loop_") + QString::fromLatin1(row.pszName));
                               switch (cause) {
                               case Cause::HomeKey:
                                   PressHome();
                                   bClosedFirst = CurrentScreen() == pScreen.data();
                                   break;
                               case Cause::SettingsLook:
                                   OpenSettings();
                                   break;
                               case Cause::EngineStateReplaced:
                                   Link()->AnnounceEngineStateReplaced();
                                   Drain();
                                   break;
                               case Cause::DeviceLost:
                                   LoseDevice();
                                   break;
                               }
                               if (QWidget* pLeft = Shown(pszPopUp)) {
                                   ADD_FAILURE() << "still shown after the cause";
                                   const ModalAnswer::Act confirm =
                                       row.bKeyboard ? ModalAnswer::Type(kTyped, true) : ModalAnswer::PressYes(true);
                                   confirm(pLeft);
                               }
                               // A loop left running would hold the tap
                               // for ever: past the deadline it is ended,
                               // and the case fails. On a busy machine the
                               // screens' going may still be under way by
                               // then, with the loop long returned: that is
                               // no stuck loop.
                               QTimer::singleShot(kStuckLoopMs, pRescue, [] {
                                   if (Navigator::CLocalLoops::Count() == 0)
                                       return;
                                   ADD_FAILURE() << "the loop still ran " << kStuckLoopMs << " ms later";
                                   Navigator::CLocalLoops::CancelAll();
                               });
                           });
        fnOpen();
        // A tap on a scrolled page reaches its row once the scroller has
        // seen it is no drag.
        EXPECT_TRUE(QTest::qWaitFor(
            [&inside] { return inside.Answered() && Navigator::CLocalLoops::Count() == 0; }, 30000));
        delete pRescue.data();
        ASSERT_TRUE(inside.Answered()) << "the pop-up did not open";
    }
    Settle();
    EXPECT_TRUE(pPopUp.isNull()) << "the pop-up outlived its loop";
    EXPECT_EQ(Navigator::CLocalLoops::Count(), 0);
    EXPECT_EQ(Navigator::CLocalLoops::PendingDeletes(), 0);
    for (const CRecordingDeviceLink::Record& record : Recording().Sets())
        EXPECT_EQ(record.text.find(row.pszWrite), std::string::npos) << "written: " << record.text;
    for (const std::string& command : Recording().Commands())
        EXPECT_EQ(command.find(row.pszWrite), std::string::npos) << "sent: " << command;

    switch (cause) {
    case Cause::HomeKey:
        EXPECT_TRUE(bClosedFirst) << "the home key left with the pop-up open";
        EXPECT_EQ(CurrentScreen(), pScreen.data());
        if (!row.bSettings) {
            PressHome();
            Drain();
            EXPECT_NE(CurrentNavigator()->GetCurrentInfo().m_qsClassName, qsScreen) << "the next press stayed";
        }
        break;
    case Cause::EngineStateReplaced:
        EXPECT_TRUE(pScreen.isNull());
        ASSERT_NE(CurrentNavigator(), nullptr);
        EXPECT_EQ(CurrentNavigator()->GetCurrentInfo().m_qsClassName, qsScreen);
        ASSERT_NE(CurrentScreen(), nullptr);
        EXPECT_TRUE(CurrentScreen()->isVisible());
        break;
    case Cause::SettingsLook:
    case Cause::DeviceLost:
        break;
    }
    Shoot(QStringLiteral("loop_") + QString::fromLatin1(row.pszName) + QStringLiteral("_after_") +
          QString::fromLatin1(CauseName(cause)));
    if (!CurrentNavigator() || row.bSettings || cause == Cause::SettingsLook)
        OpenMusic();
    ExpectTheMonitorTakesTaps(other);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, Cause>>& info)
{
    return std::string(kRows[std::get<0>(info.param)].pszName) + "_" + CauseName(std::get<1>(info.param));
}

// Every loop under one cause a run of CTest's, each of a size a busy
// machine gets through in time.
#define QUARNA_LOOPS_UNDER(cause)                                                                              \
    INSTANTIATE_TEST_SUITE_P(EveryLoopUnder##cause, PopUpLoopEnds,                                              \
                             ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kRows))),       \
                                                ::testing::Values(Cause::cause)),                               \
                             CaseName)

QUARNA_LOOPS_UNDER(HomeKey);
QUARNA_LOOPS_UNDER(SettingsLook);
QUARNA_LOOPS_UNDER(EngineStateReplaced);
QUARNA_LOOPS_UNDER(DeviceLost);

} // namespace
