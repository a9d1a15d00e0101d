#include "settings/CParamMultiChoice_ADAudioDataFormat.h"

#include "settings/DeviceParamReads.h"

#include "json/Json.h"

namespace Navigator::SettingsRows {

CParamMultiChoice_ADAudioDataFormat::CParamMultiChoice_ADAudioDataFormat(const QString& qsPath,
                                                                         const QString& qsValueName,
                                                                         const QString& qsLabel,
                                                                         const QString& qsStyleSheet)
    : CParamMultiChoice_SampleRate(qsPath, qsValueName, qsLabel, qsStyleSheet)
{
    // Closed until the device is known to run at the DXD/DSD rate.
    setEnabled(false);
}

void CParamMultiChoice_ADAudioDataFormat::onSet(const JsonDocument& document)
{
    QVector<int> vecRates;
    if (ReadCapabilities(document, vecRates)) {
        Items items;
        if (vecRates.contains(kDxdDsdRate)) {
            int iFormat = 0;
            for (const char* pszFormat : {"DXD", "DSD64", "DSD128", "DSD256"}) {
                const QString qsLabel = QString::fromLatin1(pszFormat);
                items.append(UI_Components::CMultiChoiceWidget_Item(qsLabel, qsLabel, iFormat++));
            }
        }
        SetItems(items, false);
    }
    const bool bKnown = ReadCurrent(document, m_iCurrentValue);
    const JsonValue* pRate = FindInChange(document, QString::fromLatin1(kSampleRatePath));
    std::int32_t iRate = 0;
    if (pRate && ReadWholeInt32(*pRate, iRate))
        m_iSampleRate = iRate;
    else if (!bKnown)
        return;
    setEnabled(m_iSampleRate == kDxdDsdRate);
    SetValue(m_iCurrentValue, false);
}

} // namespace Navigator::SettingsRows
