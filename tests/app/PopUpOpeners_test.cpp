// The menus that screens and the widgets on them open, tapped open through
// the window, and the screen taken down under each: by the home key, by the
// settings look (the home key held), by a new engine state that builds the
// screens again, and by the device lost as the remote window loses it. The
// menu goes with its opener and calls into nothing that is going; no menu
// or loop stays behind; the screen shown next shows and takes taps. And the
// home key on the dynamics screen closes its processor menu before it
// leaves.

#include "PopUpTestKit.h"

#include "monitor/CGroupWidget.h"
#include "monitor/CLinkWidget.h"
#include "monitor/CMusic_MonitorWidget.h"
#include "monitor/CStripWidget.h"
#include "monitor/CStripsWidget.h"
#include "screens/CQuarna_DynWidget.h"
#include "screens/FxScreenJumpArgs.h"
#include "stripsetup/CFxLinkWidget.h"
#include "stripsetup/CIO_MasterVolumeWidget.h"
#include "stripsetup/CLeftMusicWidget.h"
#include "stripsetup/CStripWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/CPushButton_int.h"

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
using UI_Components::CMenuPopUpWidget;

class PopUpOpeners : public quarna_test::PopUpTestKit {
public:
    // The key that opens the menu, on the screen it is shown; null when
    // there is none.
    using Opener = std::function<QPushButton*(PopUpOpeners&)>;
};

// ---------------------------------------------------------------------------
// Each opener under each way its screen goes.

struct Row {
    const char* pszName;
    PopUpOpeners::Opener fnKey;
};

const Row kRows[] = {
    {"DynamicsProcessor",
     [](PopUpOpeners& kit) -> QPushButton* {
         const CWidgetInfo info = Navigator::FxScreenJumpArgs::BusDynamics(3);
         auto* pScreen = kit.JumpTo<Navigator::CQuarna_DynWidget>(info.m_qsClassName, info.m_qsName,
                                                                   info.m_listArguments);
         return pScreen ? pScreen->GetProcessorButton() : nullptr;
     }},
    {"MonitorMain",
     [](PopUpOpeners& kit) -> QPushButton* {
         CMusic_MonitorWidget* pMonitor = kit.Monitor();
         return pMonitor ? pMonitor->GetMenuButton() : nullptr;
     }},
    {"MonitorBus",
     [](PopUpOpeners& kit) -> QPushButton* {
         CMusic_MonitorWidget* pMonitor = kit.Monitor();
         return pMonitor && pMonitor->GetMixButton() ? pMonitor->GetMixButton()->GetClickTarget() : nullptr;
     }},
    {"MonitorStrip",
     [](PopUpOpeners& kit) -> QPushButton* {
         CMusic_MonitorWidget* pMonitor = kit.Monitor();
         auto* pStrips = pMonitor ? pMonitor->GetStripsArea() : nullptr;
         for (const int iId : pStrips ? pStrips->GetDisplayedOrder() : std::vector<int>()) {
             auto* pStrip = pStrips->GetStrip(iId);
             if (pStrip && pStrip->isVisible() && !pStrip->MenuEntries().isEmpty())
                 return ShownKey(pStrip, pStrip->GetMenuButton());
         }
         return nullptr;
     }},
    {"MonitorLink",
     [](PopUpOpeners& kit) -> QPushButton* {
         // A link shows in the row while it is collapsed.
         const int iFirst = quarna_test::MixerFixture::kLinkedStrips[0];
         kit.Change("$._oem_ui_process_engine.music.mixer.inputs[?(@.id==" + std::to_string(iFirst) + ")][0]",
                    R"({"collapsed_link": true})");
         CMusic_MonitorWidget* pMonitor = kit.Monitor();
         auto* pLink = pMonitor && pMonitor->GetStripsArea() ? pMonitor->GetStripsArea()->GetLink(iFirst) : nullptr;
         return ShownKey(pLink, pLink ? pLink->GetMenuButton() : nullptr);
     }},
    {"MonitorGroup",
     [](PopUpOpeners& kit) -> QPushButton* {
         CMusic_MonitorWidget* pMonitor = kit.Monitor();
         auto* pGroup = pMonitor && pMonitor->GetStripsArea()
                            ? pMonitor->GetStripsArea()->GetGroup(quarna_test::MixerFixture::kGroup)
                            : nullptr;
         return ShownKey(pGroup, pGroup ? pGroup->GetMenuButton() : nullptr);
     }},
    {"StripSetupStrip",
     [](PopUpOpeners& kit) -> QPushButton* {
         CWidgetBase* pScreen = kit.Jump(QStringLiteral("CMusic_MoveStripsWidget"), QStringLiteral("STRIPS SETUP"));
         if (!pScreen)
             return nullptr;
         using Navigator::Music_MoveStripsWidget_private::CStripWidget;
         for (CStripWidget* pStrip : pScreen->findChildren<CStripWidget*>()) {
             if (pStrip->isVisible() && pStrip->GetMenuButton() && pStrip->GetMenuButton()->isVisible())
                 return pStrip->GetMenuButton()->GetClickTarget();
         }
         return nullptr;
     }},
    {"ReverbFxLink",
     [](PopUpOpeners& kit) -> QPushButton* {
         const CWidgetInfo info = Navigator::FxScreenJumpArgs::Reverb(2);
         CWidgetBase* pScreen = kit.Jump(info.m_qsClassName, info.m_qsName, info.m_listArguments);
         auto* pPanel = pScreen ? pScreen->findChild<Navigator::CLeftMusicWidget*>() : nullptr;
         Navigator::CFxLinkWidget* pLink = pPanel ? pPanel->GetFxLinkStrip() : nullptr;
         return ShownKey(pLink, pLink ? pLink->GetMenuButton() : nullptr);
     }},
    {"IOMasterVolume",
     [](PopUpOpeners& kit) -> QPushButton* {
         CWidgetBase* pScreen = kit.Jump(QStringLiteral("CQuarna_InputsWidget"), QStringLiteral("Inputs"));
         if (!pScreen)
             return nullptr;
         for (auto* pSide : pScreen->findChildren<Monitoring_Helpers::CIO_MasterVolumeWidget*>()) {
             if (pSide->isVisible())
                 return pSide->GetMenuButton();
         }
         return nullptr;
     }},
};

class PopUpOpenerGoes : public PopUpOpeners, public ::testing::WithParamInterface<std::tuple<int, Cause>> {};

TEST_P(PopUpOpenerGoes, TheMenuGoesWithItAndTheNextScreenWorks)
{
    const Row& row = kRows[std::get<0>(GetParam())];
    const Cause cause = std::get<1>(GetParam());
    // Mouse and touch by turns along the table.
    const Input input = (std::get<0>(GetParam()) + static_cast<int>(cause)) % 2 ? Input::Touch : Input::Mouse;
    const Input other = input == Input::Mouse ? Input::Touch : Input::Mouse;

    QPushButton* pKey = row.fnKey(*this);
    ASSERT_NE(pKey, nullptr);
    ASSERT_TRUE(pKey->isVisible());
    quarna_test::TapCentre(input, pKey);
    QPointer<CMenuPopUpWidget> pMenu = ShownMenu(Window());
    ASSERT_FALSE(pMenu.isNull()) << "the tap opened no menu";
    Shoot(QStringLiteral("opener_") + QString::fromLatin1(row.pszName) + QStringLiteral("_menu"));

    TakeDown(cause, pMenu.data());
    Shoot(QStringLiteral("opener_") + QString::fromLatin1(row.pszName) + QStringLiteral("_after_") +
          QString::fromLatin1(CauseName(cause)));
    ExpectTheMonitorTakesTaps(other);
}

std::string OpenerCaseName(const ::testing::TestParamInfo<std::tuple<int, Cause>>& info)
{
    return std::string(kRows[std::get<0>(info.param)].pszName) + "_" + CauseName(std::get<1>(info.param));
}

// Every opener under one cause a suite, so that a loaded machine finishes
// each within its time (the settings look builds the settings screens each
// time, the slowest by far).
#define QUARNA_OPENERS_UNDER(cause)                                                                            \
    INSTANTIATE_TEST_SUITE_P(EveryOpenerUnder##cause, PopUpOpenerGoes,                                          \
                             ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kRows))),       \
                                                ::testing::Values(Cause::cause)),                               \
                             OpenerCaseName)

QUARNA_OPENERS_UNDER(HomeKey);
QUARNA_OPENERS_UNDER(SettingsLook);
QUARNA_OPENERS_UNDER(EngineStateReplaced);
QUARNA_OPENERS_UNDER(DeviceLost);

// ---------------------------------------------------------------------------

TEST_F(PopUpOpeners, TheHomeKeyClosesTheDynamicsProcessorMenuThenLeaves)
{
    const CWidgetInfo info = Navigator::FxScreenJumpArgs::BusDynamics(3);
    for (const Input input : {Input::Touch, Input::Mouse}) {
        SCOPED_TRACE(quarna_test::InputName(input));
        auto* pScreen = JumpTo<Navigator::CQuarna_DynWidget>(info.m_qsClassName, info.m_qsName, info.m_listArguments);
        ASSERT_NE(pScreen, nullptr);
        QPushButton* pButton = pScreen->GetProcessorButton();
        quarna_test::TapCentre(input, pButton);
        QPointer<CMenuPopUpWidget> pMenu = pScreen->GetMenuPopUp();
        ASSERT_FALSE(pMenu.isNull());
        EXPECT_TRUE(pButton->isChecked());
        EXPECT_TRUE(pScreen->HasOpenedPopUp());

        // Closed as a tap beside it closes it: the button is released.
        PressHome();
        Settle();
        EXPECT_TRUE(pMenu.isNull());
        ASSERT_EQ(CurrentScreen(), pScreen);
        EXPECT_FALSE(pButton->isChecked());
        EXPECT_FALSE(pScreen->HasOpenedPopUp());

        PressHome();
        Drain();
        EXPECT_EQ(CurrentNavigator()->GetCurrentInfo().m_qsClassName, QStringLiteral("CMusic_MonitorWidget"));
        ExpectTheMonitorTakesTaps(input);
    }
}

} // namespace
