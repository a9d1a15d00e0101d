#pragma once

// The ST2022-7 (redundant streams) mode. The device takes a new mode only
// when it starts, so a confirmed change is written and followed by a reboot.

#include "settings/CParamOnOff.h"

namespace Navigator::SettingsRows {

class CParam_ST2022Mode : public CParamOnOff {
    Q_OBJECT

public:
    explicit CParam_ST2022Mode(const QString& qsStyleSheet);

signals:
    void signalCommand(QString);

public slots:
    void slotClicked(bool bChecked) override;
};

} // namespace Navigator::SettingsRows
