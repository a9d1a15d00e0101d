#include "settings/CParamQuarnaCaseTemperature.h"

#include "json/Json.h"

namespace Navigator::SettingsRows {

CParamQuarnaCaseTemperature::CParamQuarnaCaseTemperature(const QString& qsPath, const QString& qsValueName,
                                                         const QString& qsLabel, int iMin, int iMax, int iStep,
                                                         int iDefault, int iOff, int iDivisor,
                                                         const QString& qsFormat, const QString& qsStyleSheet,
                                                         bool bReadOnly)
    : CParamValue(true, qsPath, qsValueName, qsLabel, iMin, iMax, iStep, iDefault, iOff, iDivisor, qsFormat,
                  qsStyleSheet, bReadOnly, false, nullptr)
{
}

void CParamQuarnaCaseTemperature::setValue(const JsonValue& jsValue)
{
    std::int32_t iDegrees = 0;
    if (!JsonTryReadNullableInt32(jsValue, iDegrees))
        return;
    // The read-out repaints only when the whole number changed.
    CParamValue::setValue(JsonValue(iDegrees));
}

} // namespace Navigator::SettingsRows
