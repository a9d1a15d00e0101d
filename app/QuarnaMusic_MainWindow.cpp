#include "QuarnaMusic_MainWindow.h"

#include "CQuarnaMusic_NavigatorWidget.h"
#include "CQuarnaMusic_Settings_NavigatorWidget.h"

#include "actuators/CQuarna_Trigger_GPIO.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"
#include "shell/CQuarna_hardware.h"

#include <memory>

QuarnaMusic_MainWindow::QuarnaMusic_MainWindow(QWidget* parent)
    : Quarna_MainWindow(parent)
{
}

QuarnaMusic_MainWindow::~QuarnaMusic_MainWindow() = default;

QString QuarnaMusic_MainWindow::GetMissionName()
{
    return QStringLiteral("QUARNA+MUSIC");
}

int QuarnaMusic_MainWindow::GetMissionId()
{
    return kMissionId;
}

void QuarnaMusic_MainWindow::CreateDefs()
{
    Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
}

bool QuarnaMusic_MainWindow::CreateTriggers()
{
    if (!Quarna_MainWindow::CreateTriggers())
        return false;
    // The LED object is null in remote mode.
    m_Triggers.insert(kGPIOTriggerId, new CQuarna_Trigger_GPIO(QStringLiteral("GPIO"), kGPIOTriggerId, Qt::Key_F11,
                                                               GetLedObject(), this));
    return true;
}

bool QuarnaMusic_MainWindow::CanGotoStandardNavigator()
{
    return true;
}

Navigator::CNavigatorWidgetBase* QuarnaMusic_MainWindow::CreateStandardNavigator()
{
    return new Navigator::CQuarnaMusic_NavigatorWidget(GetDeviceLink(), GetLogger(), &m_Triggers, this);
}

bool QuarnaMusic_MainWindow::CanGotoSettingsNavigator()
{
    return true;
}

Navigator::CNavigatorWidgetBase* QuarnaMusic_MainWindow::CreateSettingsNavigator()
{
    return new Navigator::CQuarnaMusic_Settings_NavigatorWidget(GetDeviceLink(), GetLogger(), GetLedObject(), this);
}

int QuarnaMusic_MainWindow::GetTriggerIdK0()
{
    return 0;
}

int QuarnaMusic_MainWindow::GetTriggerIdK1()
{
    return 1;
}

int QuarnaMusic_MainWindow::GetTriggerIdK2()
{
    return 2;
}

int QuarnaMusic_MainWindow::GetTriggerIdK3()
{
    return 3;
}

int QuarnaMusic_MainWindow::GetTriggerIdK4()
{
    return 4;
}

int QuarnaMusic_MainWindow::GetTriggerIdK5()
{
    return 5;
}

int QuarnaMusic_MainWindow::GetTriggerIdK6()
{
    return 6;
}
