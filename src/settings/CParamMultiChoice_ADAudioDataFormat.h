#pragma once

// The data format the A/D converters use at 352.8 kHz (DXD or one of the DSD
// rates). Offered only by a device that can run at that rate, and open to a
// choice only while it does.

#include "settings/CParamMultiChoice_SampleRate.h"

namespace Navigator::SettingsRows {

class CParamMultiChoice_ADAudioDataFormat : public CParamMultiChoice_SampleRate {
    Q_OBJECT

public:
    static constexpr const char* kSampleRatePath = "$.ios[0].configuration.sampleRate";

    CParamMultiChoice_ADAudioDataFormat(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                                        const QString& qsStyleSheet);

    void onSet(const JsonDocument& document) override;

    int GetFormat() const { return m_iCurrentValue; }
    int GetSampleRate() const { return m_iSampleRate; }

private:
    int m_iCurrentValue = 0;
    int m_iSampleRate = 48000;
};

} // namespace Navigator::SettingsRows
