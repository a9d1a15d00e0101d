#pragma once

// What the connector module is used for: MIDI or GPIO. The module's
// "enabled" flag holds it (true for MIDI).

#include "settings/CParamMultiChoice.h"

namespace Navigator::SettingsRows {

class CParamMultiChoice_GPIO_MIDI_ConnectorMode : public CParamMultiChoice {
    Q_OBJECT

public:
    static constexpr int kMidi = 0;
    static constexpr int kGpio = 1;

    CParamMultiChoice_GPIO_MIDI_ConnectorMode(const QString& qsPath, const QString& qsValueName,
                                              const QString& qsLabel, const QString& qsStyleSheet);

    void onSet(const JsonDocument& document) override;
    // The flag is not an entry's value: onSet shows it.
    void setValue(const JsonValue& jsValue) override;

public slots:
    void slotChoiceChanged(int iUserId, int iChoice) override;
};

} // namespace Navigator::SettingsRows
