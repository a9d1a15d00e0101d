#pragma once

// The device pages of the music mission's settings tree. Each builder has
// the settings navigator's creator form: it makes a page of rows on the
// device link, adds the page's rows in display order and hands the page
// back; the page shows and writes the values itself. The argument list is
// not read.

#include "shell/CWidgetBase.h"

#include <QList>
#include <QVariant>

class QWidget;

namespace Navigator::SettingsRows {

// "_SettingsExit": reboot, save and reboot to factory settings.
QWidget* CreateSettingsExitPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                                QWidget* parent);
// "_SettingsGeneral": sampling rate, frame mode, clock, brightness, fan,
// network and the date and time. Reads the device once, to know whether it
// offers the ST2022-7 mode.
QWidget* CreateSettingsGeneralPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                   const QList<QVariant>& listArguments, QWidget* parent);
// "_SettingsInfo": identity, versions, boards and the live status read-outs.
QWidget* CreateSettingsInfoPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                                QWidget* parent);
// "_SettingsMeters": the level meters' settings.
QWidget* CreateSettingsMetersPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                  const QList<QVariant>& listArguments, QWidget* parent);
// "_SettingsMixer": the gain matrix of module 50 and its reset actions.
QWidget* CreateSettingsMixerPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                                 QWidget* parent);
// "_SettingsOutputs": the roll-off filter and each analog output group.
QWidget* CreateSettingsOutputsPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                   const QList<QVariant>& listArguments, QWidget* parent);

} // namespace Navigator::SettingsRows
