#pragma once

// The settings side of the music mission: the second of the two navigators
// between which the main window switches. It registers the settings side's
// screens and the settings tree's pages by their page ids, opens on the home
// page, keeps a back history, shows the device's status bar and, while it
// exists, lends the front-panel LED object to the debug page.

#include "shell/CNavigatorWidgetBase.h"
#include "shell/CStatusBarWidget.h"

#include <memory>

class CQuarna_hardware;

namespace Navigator {

class CQuarnaMusic_Settings_NavigatorWidget : public CNavigatorWidgetBase {
public:
    // ptrHardware is null in remote mode.
    CQuarnaMusic_Settings_NavigatorWidget(CWidgetBase::DeviceIPC ptrQvenDeviceIPC, CWidgetBase::Logger ptrLogger,
                                          std::shared_ptr<CQuarna_hardware> ptrHardware, QWidget* parent);
    ~CQuarnaMusic_Settings_NavigatorWidget() override;

protected:
    QWidget* CreateStatusBar(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                             QWidget* parent) override;
    void RegisterWidgets() override;
    CWidgetInfo GetHomeWidgetInfo() override;
    bool IsHistoryEnabled() override;
};

// The creator registered under "CFirmwareUpdateWidget"; the main window also
// makes its firmware-update overlay with it.
QWidget* CreateFirmwareUpdateWidget(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                    const QList<QVariant>& listArguments, QWidget* parent);

} // namespace Navigator
