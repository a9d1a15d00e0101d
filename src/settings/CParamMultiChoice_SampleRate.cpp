#include "settings/CParamMultiChoice_SampleRate.h"

#include "settings/DeviceParamReads.h"

#include "json/Json.h"
#include "shell/ScreenBounds.h"

namespace Navigator::SettingsRows {

CParamMultiChoice_SampleRate::CParamMultiChoice_SampleRate(const QString& qsPath, const QString& qsValueName,
                                                           const QString& qsLabel, const QString& qsStyleSheet)
    : CParamMultiChoice(qsPath, qsValueName, qsLabel, Items(), qsStyleSheet, CConfirmInfo(), false, nullptr)
{
    SetWholeChange(true);
}

QString CParamMultiChoice_SampleRate::RateLabel(int iRate)
{
    if (iRate == kDxdDsdRate)
        return QStringLiteral("DXD/DSD");
    QString qsLabel = QString::number(iRate / 1000) + QLatin1Char('k');
    // The rates of the 44.1 kHz family carry their fraction of a kHz after
    // the "k": 44k1, 88k2, 176k4, 705k6.
    if (iRate % 44100 == 0) {
        QString qsFraction = QString::number(iRate % 1000).rightJustified(3, QLatin1Char('0'));
        while (qsFraction.endsWith(QLatin1Char('0')))
            qsFraction.chop(1);
        qsLabel += qsFraction;
    }
    return qsLabel;
}

bool CParamMultiChoice_SampleRate::ReadCapabilities(const JsonDocument& document, QVector<int>& vecRates)
{
    const JsonValue* pRates = FindInChange(document, QString::fromLatin1(kCapabilitiesPath));
    if (!pRates || !pRates->IsArray())
        return false;
    vecRates.clear();
    const rapidjson::SizeType nRates =
        ScreenBounds::Taken(*pRates, ScreenBounds::kMaxChoices, "sample rate: capabilities");
    for (rapidjson::SizeType i = 0; i < nRates; ++i) {
        std::int32_t iRate = 0;
        if (ReadWholeInt32((*pRates)[i], iRate) && iRate >= 0)
            vecRates.append(iRate);
    }
    return true;
}

bool CParamMultiChoice_SampleRate::ReadCurrent(const JsonDocument& document, int& iValue) const
{
    const JsonValue* pValue = FindMemberInChange(document, GetPath(), GetValueName());
    std::int32_t iRead = 0;
    if (!pValue || !ReadWholeInt32(*pValue, iRead))
        return false;
    iValue = iRead;
    return true;
}

void CParamMultiChoice_SampleRate::onSet(const JsonDocument& document)
{
    QVector<int> vecRates;
    if (ReadCapabilities(document, vecRates)) {
        Items items;
        for (int iRate : vecRates) {
            const QString qsLabel = RateLabel(iRate);
            items.append(UI_Components::CMultiChoiceWidget_Item(qsLabel, qsLabel, iRate));
        }
        SetItems(items, false);
    }
    if (ReadCurrent(document, m_iCurrentValue))
        SetValue(m_iCurrentValue, false);
}

void CParamMultiChoice_SampleRate::setValue(const JsonValue& /*jsValue*/) {}

void CParamMultiChoice_SampleRate::slotChoiceChanged(int /*iUserId*/, int iChoice)
{
    emit signalSetParam(GetPath(), GetValueName(), iChoice);
}

} // namespace Navigator::SettingsRows
