#pragma once

// What the pop-up tables share: the program's navigator on the recording
// link, taps through the window, the four ways a screen goes (the home key,
// the settings look, a new engine state, the device lost) and the checks
// that nothing stays behind and the next screen takes taps.

#include "FxScreenTestSupport.h"
#include "PopUpCause.h"
#include "ScreenTestKit.h"

#include "monitor/CMusic_MonitorWidget.h"
#include "shell/CLocalLoops.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CStripButtonMenuWidget.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include <ostream>
#include <string>

namespace quarna_test {

// The menu that shows in the window, if any.
inline UI_Components::CMenuPopUpWidget* ShownMenu(const QWidget& window)
{
    for (UI_Components::CMenuPopUpWidget* pMenu : window.findChildren<UI_Components::CMenuPopUpWidget*>()) {
        if (pMenu->isVisible())
            return pMenu;
    }
    return nullptr;
}

// Deferred deletions run as the event loop runs them between two events.
inline void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The key of a strip-area widget, once its area has scrolled it into view;
// null when it does not show.
inline QPushButton* ShownKey(QWidget* pOwner, UI_Components::CStripButtonMenuWidget* pButton)
{
    if (!pOwner || !pButton)
        return nullptr;
    for (QWidget* p = pOwner->parentWidget(); p; p = p->parentWidget()) {
        if (auto* pArea = qobject_cast<QScrollArea*>(p))
            pArea->ensureWidgetVisible(pOwner);
    }
    Settle();
    return pButton->isVisible() ? pButton->GetClickTarget() : nullptr;
}

class PopUpTestKit : public ScreenTestKit {
public:
    using ScreenTestKit::Jump;
    using ScreenTestKit::JumpTo;

    Navigator::CMusic_MonitorWidget* Monitor()
    {
        return qobject_cast<Navigator::CMusic_MonitorWidget*>(
            Jump(QStringLiteral("CMusic_MonitorWidget"), QStringLiteral("Monitor")));
    }

    QWidget& Window() const { return *CurrentNavigator()->window(); }

    // A change of the engine's tree, as the link delivers it.
    void Change(const std::string& path, const std::string& valueJson)
    {
        const SharedJsonDocument document =
            CRecordingDeviceLink::ParseDocument(R"({"path": ")" + path + R"(", "value": )" + valueJson + "}");
        ASSERT_TRUE(document);
        static_cast<CRecordingDeviceLink&>(*Link())
            .Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet, SharedConstJsonDocument(document));
        Drain();
    }

protected:
    void SetUp() override
    {
        UseRecordingLink();
        OpenMusic();
    }

    // Takes the current screen down, with pPopUp open on it, as the cause
    // does; the music side shows again afterwards. The home key closes the
    // pop-up first and leaves on its next press.
    void TakeDown(Cause cause, const QPointer<QWidget>& pPopUp)
    {
        const QString qsScreen = CurrentNavigator()->GetCurrentInfo().m_qsClassName;
        QPointer<CWidgetBase> pScreen = CurrentScreen();
        switch (cause) {
        case Cause::HomeKey:
            PressHome();
            Settle();
            EXPECT_TRUE(pPopUp.isNull()) << "the home key passed the open pop-up by";
            EXPECT_EQ(CurrentScreen(), pScreen.data());
            PressHome();
            Drain();
            EXPECT_NE(CurrentNavigator()->GetCurrentInfo().m_qsClassName, qsScreen);
            break;
        case Cause::SettingsLook:
            OpenSettings();
            Settle();
            ASSERT_NE(CurrentScreen(), nullptr);
            EXPECT_TRUE(CurrentScreen()->isVisible());
            ExpectTwoTapsArrive(Input::Mouse);
            OpenMusic();
            break;
        case Cause::EngineStateReplaced:
            Link()->AnnounceEngineStateReplaced();
            Drain();
            Settle();
            EXPECT_TRUE(pScreen.isNull() || pScreen != CurrentScreen());
            EXPECT_EQ(CurrentNavigator()->GetCurrentInfo().m_qsClassName, qsScreen);
            ASSERT_NE(CurrentScreen(), nullptr);
            EXPECT_TRUE(CurrentScreen()->isVisible());
            break;
        case Cause::DeviceLost:
            LoseDevice();
            Drain();
            Settle();
            OpenMusic();
            break;
        }
        Settle();
        EXPECT_TRUE(pPopUp.isNull()) << "the pop-up outlived its screen";
        EXPECT_EQ(ShownMenu(Window()), nullptr);
        EXPECT_EQ(Navigator::CLocalLoops::Count(), 0);
        EXPECT_EQ(Navigator::CLocalLoops::PendingDeletes(), 0);
        ExpectTwoTapsArrive(Input::Touch);
    }

    // Two taps, one of each input, on the screen shown both reach it: a spot
    // of its own in the screen's corner counts the presses it is given.
    void ExpectTwoTapsArrive(Input first)
    {
        CWidgetBase* pScreen = CurrentScreen();
        ASSERT_NE(pScreen, nullptr);
        ASSERT_TRUE(pScreen->isVisible());
        PressCounter spot(pScreen);
        for (const Input input : {first, first == Input::Mouse ? Input::Touch : Input::Mouse})
            TapCentre(input, &spot);
        EXPECT_EQ(spot.m_nPresses, 2) << "taps on " << pScreen->metaObject()->className() << " went astray";
    }

    // The screen shown takes a tap: on the monitor, MENU opens the main
    // menu, and a tap on its key again closes it.
    void ExpectTheMonitorTakesTaps(Input input)
    {
        Navigator::CMusic_MonitorWidget* pMonitor = Monitor();
        ASSERT_NE(pMonitor, nullptr);
        ASSERT_TRUE(pMonitor->isVisible());
        EXPECT_EQ(ShownMenu(Window()), nullptr) << "a menu came back with its screen";
        TapCentre(input, pMonitor->GetMenuButton());
        EXPECT_NE(ShownMenu(Window()), nullptr);
        TapCentre(input, pMonitor->GetMenuButton());
        Settle();
        EXPECT_EQ(ShownMenu(Window()), nullptr);
    }

private:
    class PressCounter : public QWidget {
    public:
        explicit PressCounter(QWidget* pScreen)
            : QWidget(pScreen)
        {
            setAttribute(Qt::WA_AcceptTouchEvents);
            setGeometry(2, 2, 12, 12);
            raise();
            show();
        }
        int m_nPresses = 0;

    protected:
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::TouchBegin) {
                ++m_nPresses;
                e->accept();
                return true;
            }
            return QWidget::event(e);
        }
    };
};

} // namespace quarna_test
