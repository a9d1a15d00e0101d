#include "settings/CParamMultiChoice_GPIO_MIDI_ConnectorMode.h"

#include "settings/DeviceParamReads.h"

#include "json/Json.h"

namespace Navigator::SettingsRows {

CParamMultiChoice_GPIO_MIDI_ConnectorMode::CParamMultiChoice_GPIO_MIDI_ConnectorMode(const QString& qsPath,
                                                                                     const QString& qsValueName,
                                                                                     const QString& qsLabel,
                                                                                     const QString& qsStyleSheet)
    : CParamMultiChoice(qsPath, qsValueName, qsLabel, Items(), qsStyleSheet, CConfirmInfo(), false, nullptr)
{
    SetWholeChange(true);
    AddItem(QStringLiteral("MIDI"));
    AddItem(QStringLiteral("GPIO"));
}

void CParamMultiChoice_GPIO_MIDI_ConnectorMode::onSet(const JsonDocument& document)
{
    if (const JsonValue* pEnabled = FindMemberInChange(document, GetPath(), GetValueName()))
        SetValue(JsonToBool(*pEnabled) ? kMidi : kGpio, false);
}

void CParamMultiChoice_GPIO_MIDI_ConnectorMode::setValue(const JsonValue& /*jsValue*/) {}

void CParamMultiChoice_GPIO_MIDI_ConnectorMode::slotChoiceChanged(int /*iUserId*/, int iChoice)
{
    if (ItemLabel(iChoice))
        emit signalSetParam(GetPath(), GetValueName(), iChoice == kMidi);
}

} // namespace Navigator::SettingsRows
