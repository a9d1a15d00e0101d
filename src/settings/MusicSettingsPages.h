#pragma once

// The music mission's settings tree pages that are plain tables of rows: the
// root menu and the debug, audio inputs, mixing, monitoring and OSC remote
// control pages. Each builder is a registry creator of the settings
// navigator; it builds a whole page of rows and returns it. The argument
// list is handed to the page and otherwise ignored.

#include "shell/CWidgetBase.h"

#include <QList>
#include <QString>
#include <QVariant>

class QWidget;

namespace Navigator::SettingsRows {

QWidget* CreateSettingsRootPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                                QWidget* parent);
QWidget* CreateSettingsDebugPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                 const QList<QVariant>& listArguments, QWidget* parent);
QWidget* CreateSettingsInputsPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                  const QList<QVariant>& listArguments, QWidget* parent);
QWidget* CreateSettingsMixingPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                  const QList<QVariant>& listArguments, QWidget* parent);
QWidget* CreateSettingsMonitoringPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                      const QList<QVariant>& listArguments, QWidget* parent);
QWidget* CreateSettingsRemoteControlPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                         const QList<QVariant>& listArguments, QWidget* parent);

// The OSC page's style of the address button: the value style of the other
// parameters, made 270 px wide. Built once and kept.
const QString& GetWideAddressStyleSheet();

} // namespace Navigator::SettingsRows
