#pragma once

// The status bar of this device: the generic bar plus the 48 V phantom-power,
// overload/clip, speaker-cut, talkback, PoE and MIDI/GPIO indicators, fed by
// the device's set, status and monitoring-meter documents. The left-side
// indicators give way to the back label while it is shown.

#include "shell/CStatusBarWidget.h"

#include <QRect>
#include <QString>

#include <bitset>
#include <cstdint>
#include <vector>

namespace Navigator {

class CQuarna_StatusBarWidget : public CStatusBarWidget {
    Q_OBJECT

public:
    static constexpr int kCutCount = 5;

    // The talk inputs are found at the template with each index from
    // nFirstTalk on inserted (QString::arg).
    CQuarna_StatusBarWidget(int nFirstTalk, int nTalkCount, QString qsTalkPathTemplate, DeviceIPC ptrQvenDeviceIPC,
                            QList<QVariant> listArguments, QWidget* parent);
    ~CQuarna_StatusBarWidget() override;

    // The cells of the cut grid: five cells in columns of two, the fifth
    // being the talkback microphone's.
    std::vector<QRect> CutCellRects() const;

protected:
    void UpdateLayout() override;
    void AppendItems(std::vector<Item>& items) const override;

    void onSet(const JsonDocument& document) override;
    void onStatus(const JsonDocument& document) override;
    void onMonitoringMeters(const JsonDocument& document) override;

private:
    // Reads the cut flags of an input module's channels when the array has
    // exactly as many channels as the module; true when a flag changed.
    bool ReadCuts(const JsonDocument& document, int nModule, std::size_t nChannels, int nFirstCut);
    void UpdateTalk(const JsonDocument& document);

    const int m_nFirstTalk;
    const int m_nTalkCount;
    const QString m_qsTalkPathTemplate;

    bool m_bShow48V = true;
    QRect m_rc48V;
    bool m_bPhantom1 = false;
    bool m_bPhantom2 = false;
    bool m_bPeakHold = false;
    bool m_bShowClip = true;
    QRect m_rcClip;
    std::uint8_t m_ClipFlags = 0;
    QRect m_rcCutIcon;
    bool m_bShowCut = true;
    QRect m_rcCutGrid;
    std::bitset<kCutCount> m_Cuts;
    bool m_bShowTalk = true;
    QRect m_rcTalkIcon;
    QString m_qsTalkIcon;
    std::vector<bool> m_Talks;
    QRect m_rcTalkGrid;
    bool m_bShowPoE = true;
    QRect m_rcPoE;
    QString m_qsPoEIcon;
    bool m_bPoE = false;
    QRect m_rcMidiGpio;
    bool m_bShowMidi = true;
    bool m_bMidiEnabled = false;
    QString m_qsMidiIcon;
    bool m_bMidiEmitting = false;
    bool m_bMidiReceiving = false;
    QString m_qsGpioIcon;
};

// The bar of both music navigators: no talk inputs of its own.
QWidget* CreateQuarna_StatusBarWidget(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                      const QList<QVariant>& listArguments, QWidget* parent);

} // namespace Navigator
