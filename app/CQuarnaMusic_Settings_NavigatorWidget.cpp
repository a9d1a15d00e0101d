#include "CQuarnaMusic_Settings_NavigatorWidget.h"

#include "CQuarnaMusic_NavigatorWidget.h"

#include "screens/CQuarna_HomeWidget.h"
#include "screens/CQuarna_MissionsWidget.h"
#include "settings/CQuarna_PresetsWidget.h"
#include "settings/CQuarna_TriggerWidget.h"
#include "settings/CQuarna_TriggersWidget.h"
#include "settings/DeviceSettingsPages.h"
#include "settings/MusicSettingsPages.h"
#include "settings/SettingsHardware.h"
#include "shell/CFirmwareUpdateWidget.h"
#include "shell/CLoggerWidget.h"
#include "shell/CQuarna_StatusBarWidget.h"
#include "shell/CQuarna_hardware.h"

#include <utility>

namespace Navigator {

CQuarnaMusic_Settings_NavigatorWidget::CQuarnaMusic_Settings_NavigatorWidget(
    CWidgetBase::DeviceIPC ptrQvenDeviceIPC, CWidgetBase::Logger ptrLogger,
    std::shared_ptr<CQuarna_hardware> ptrHardware, QWidget* parent)
    : CNavigatorWidgetBase(std::move(ptrQvenDeviceIPC), std::move(ptrLogger), parent)
{
    SettingsRows::SetSettingsHardware(std::move(ptrHardware));
}

CQuarnaMusic_Settings_NavigatorWidget::~CQuarnaMusic_Settings_NavigatorWidget()
{
    SettingsRows::SetSettingsHardware(nullptr);
}

QWidget* CQuarnaMusic_Settings_NavigatorWidget::CreateStatusBar(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                                                const QList<QVariant>&, QWidget* parent)
{
    // As on the standard side: the base hands over the navigator's own link;
    // the bar takes no arguments.
    return new CQuarna_StatusBarWidget(0, 0, QString(), ptrQvenDeviceIPC, {}, parent);
}

void CQuarnaMusic_Settings_NavigatorWidget::RegisterWidgets()
{
    RegisterWidget(QStringLiteral("CFirmwareUpdateWidget"), &CreateFirmwareUpdateWidget);
    RegisterWidget(QStringLiteral("CQuarna_MissionsWidget"), &CreateWidget<CQuarna_MissionsWidget>);
    RegisterWidget(QStringLiteral("CQuarna_HomeWidget"), &CreateWidget<CQuarna_HomeWidget>);
    RegisterWidget(QStringLiteral("CLoggerWidget"), &CreateWidget<CLoggerWidget>);
    RegisterWidget(QStringLiteral("CQuarna_InputsWidget"), &CQuarnaMusic_NavigatorWidget::CreateInputsWidget);
    RegisterWidget(QStringLiteral("CQuarna_PeeringWidget"), &CQuarnaMusic_NavigatorWidget::CreatePeeringWidget);
    RegisterWidget(QStringLiteral("_SettingsRoot"), &SettingsRows::CreateSettingsRootPage);
    RegisterWidget(QStringLiteral("_SettingsExit"), &SettingsRows::CreateSettingsExitPage);
    RegisterWidget(QStringLiteral("_SettingsGeneral"), &SettingsRows::CreateSettingsGeneralPage);
    RegisterWidget(QStringLiteral("_SettingsMeters"), &SettingsRows::CreateSettingsMetersPage);
    RegisterWidget(QStringLiteral("_SettingsInputs"), &SettingsRows::CreateSettingsInputsPage);
    RegisterWidget(QStringLiteral("_SettingsOutputs"), &SettingsRows::CreateSettingsOutputsPage);
    RegisterWidget(QStringLiteral("_SettingsTriggers"), &CreateWidget<SettingsRows::CQuarna_TriggersWidget>);
    RegisterWidget(QStringLiteral("_SettingsTrigger"), &CreateWidget<SettingsRows::CQuarna_TriggerWidget>);
    RegisterWidget(QStringLiteral("_SettingsMixing"), &SettingsRows::CreateSettingsMixingPage);
    RegisterWidget(QStringLiteral("_SettingsMonitoring"), &SettingsRows::CreateSettingsMonitoringPage);
    RegisterWidget(QStringLiteral("_SettingsRemoteControl"), &SettingsRows::CreateSettingsRemoteControlPage);
    RegisterWidget(QStringLiteral("_SettingsInfo"), &SettingsRows::CreateSettingsInfoPage);
    RegisterWidget(QStringLiteral("_SettingsDebug"), &SettingsRows::CreateSettingsDebugPage);
    RegisterWidget(QStringLiteral("_SettingsMixer"), &SettingsRows::CreateSettingsMixerPage);
    RegisterWidget(QStringLiteral("_SettingsPresets"), &CreateWidget<SettingsRows::CQuarna_PresetsWidget>);
}

CWidgetInfo CQuarnaMusic_Settings_NavigatorWidget::GetHomeWidgetInfo()
{
    return CWidgetInfo(QStringLiteral("CQuarna_HomeWidget"), QStringLiteral("Home"));
}

bool CQuarnaMusic_Settings_NavigatorWidget::IsHistoryEnabled()
{
    return true;
}

QWidget* CreateFirmwareUpdateWidget(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                    const QList<QVariant>& listArguments, QWidget* parent)
{
    return new CFirmwareUpdateWidget(ptrQvenDeviceIPC, listArguments, parent);
}

} // namespace Navigator
