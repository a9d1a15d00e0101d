#pragma once

// The sampling rate, chosen among the rates the device offers
// ("$.ios[0].capabilities.sampleRate"). The list follows the capabilities;
// a choice writes the rate in Hz at once, and the button shows it when the
// device's echo arrives.

#include "settings/CParamMultiChoice.h"

namespace Navigator::SettingsRows {

class CParamMultiChoice_SampleRate : public CParamMultiChoice {
    Q_OBJECT

public:
    static constexpr const char* kCapabilitiesPath = "$.ios[0].capabilities.sampleRate";
    static constexpr int kDxdDsdRate = 352800;

    CParamMultiChoice_SampleRate(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                                 const QString& qsStyleSheet);

    void onSet(const JsonDocument& document) override;
    void setValue(const JsonValue& jsValue) override;

    int GetCurrentValue() const { return m_iCurrentValue; }

    // "44k1", "48k", "352k8" would read as a plain rate, so the DXD/DSD rate
    // is named instead.
    static QString RateLabel(int iRate);
    // The rates of the capabilities array; false when the change holds none.
    // Entries that are no whole non-negative number are left out.
    static bool ReadCapabilities(const JsonDocument& document, QVector<int>& vecRates);

public slots:
    void slotChoiceChanged(int iUserId, int iChoice) override;

protected:
    // The integer the change holds at the parameter's path and value name.
    bool ReadCurrent(const JsonDocument& document, int& iValue) const;

private:
    int m_iCurrentValue = 48000;
};

} // namespace Navigator::SettingsRows
