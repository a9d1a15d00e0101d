#pragma once

// The case temperature read-out: a read-out of whole degrees. The device
// sends the temperature as a number that may carry a fraction; the read-out
// shows and compares it as a whole number, so a change of a fraction alone
// does not repaint it.

#include "settings/CParamValue.h"

namespace Navigator::SettingsRows {

class CParamQuarnaCaseTemperature : public CParamValue {
    Q_OBJECT

public:
    CParamQuarnaCaseTemperature(const QString& qsPath, const QString& qsValueName, const QString& qsLabel, int iMin,
                                int iMax, int iStep, int iDefault, int iOff, int iDivisor, const QString& qsFormat,
                                const QString& qsStyleSheet, bool bReadOnly);

    // Truncated toward zero (null reads as 0); a value that is no number, or
    // none in the 32-bit range, leaves the read-out as it was.
    void setValue(const JsonValue& jsValue) override;
};

} // namespace Navigator::SettingsRows
