#pragma once

// The per-channel delays of one device module: 32 spins in four rows of
// eight, each showing its channel's delay in samples at the device's sample
// rate. The device keeps microseconds; the row converts both ways. Touching
// a spin hands it the encoder (key navigation), and each step writes that
// channel's delay at once.
//
// Only the user's steps write. Values that arrive from the device are shown
// without a write-back: a write-back would re-quantise every delay each time
// the page opens (100 us shows 5 samples at 48 kHz, which is 104 us).

#include "settings/CRowBase.h"

#include "devicelink/JsonDocumentMetaTypes.h"

#include <QString>
#include <QVector>

#include <array>
#include <optional>
#include <string>

namespace UI_Components {
class CSpinPushButton;
}

namespace Navigator::SettingsRows {

class CRow_Delay : public CRowBase {
    Q_OBJECT

public:
    static constexpr int kChannels = 32;

    // The page is the parent: the row connects its writes and its encoder
    // configurations to the page's slots itself.
    CRow_Delay(const QString& qsSpinStyleSheet, int iModuleId, QWidget* parent);
    ~CRow_Delay() override;

    void onSet(const JsonDocument& document) override;

    const QVector<UI_Components::CSpinPushButton*>& GetSpins() const { return m_vecSpins; }
    int GetSampleRate() const { return m_iSampleRate; }
    bool AreLimitsLoaded() const { return m_bLimitsLoaded; }
    const std::string& GetModulePath() const { return m_strModulePath; }

    // The single-precision quotient first, the rest in double precision,
    // rounded half up; 0 for a rate that is not positive.
    static int SamplesFromMicroseconds(int iMicroseconds, int iSampleRate);
    static int MicrosecondsFromSamples(int iSamples, int iSampleRate);

signals:
    void signalSet(QString Path, SharedJsonDocument ptrjsDocument);
    void signalSet(QString Path, QString ValueName, int iValue);
    void signalConfigure_RotaryButton(SharedJsonDocument ptrjsDocument);

public slots:
    void slotSpinClicked(int iUserParam, bool bChecked);
    void slotSpinValueChanged(int iUserParam, int iValue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the delays last received at the current rate and limits.
    void ShowDelays();

    bool m_bLimitsLoaded = false;
    int m_iModuleId;
    std::string m_strModulePath;
    QVector<UI_Components::CSpinPushButton*> m_vecSpins;
    int m_iSampleRate = 48000;
    // The device's limits in microseconds once loaded.
    int m_iMinMicroseconds = 0;
    int m_iMaxMicroseconds = 0;
    // What the device last reported per channel, or the row last wrote, in
    // microseconds.
    std::array<std::optional<int>, kChannels> m_arrDelays{};
};

} // namespace Navigator::SettingsRows
