#pragma once

// One page of the inputs screen: the preamp controls of one or two
// consecutive input channels of one analog-input module. The controls are
// built once from the module's capability object (one object for all its
// channels), shown from the module's "custom.ins.channels" array and written
// back into it element by element; a link button between two channels makes
// every change apply to both. Names, meters, the gain encoder and the widget
// beside the page (the side widget the pager hands over) follow the device
// documents the page receives.
//
// Arguments: [module id, first channel, channel count, page ordinal]. The
// ordinal names the page's link setting in the engine's onboard pages.

#include "shell/CWidgetBase.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>

class QLabel;
class QPushButton;
class QGestureEvent;
class QSwipeGesture;

namespace UI_Components {
class CPushButton_int;
class CMultiChoiceWidget;
class CGainWidget;
class CMeterSegmentWidget;
} // namespace UI_Components

namespace Monitoring_Helpers {
class CQuarna_MasterVolumeWidgetBase;
}

namespace Navigator {

class CQuarna_AnalogInWidget : public CWidgetBase {
    Q_OBJECT

public:
    static constexpr int kDxdSampleRate = 352800;
    static constexpr const char* kLinkPagePath = "$._oem_ui_process_engine.onboard_pages.studio_AnalogInWidget";
    static constexpr const char* kMetersModulePath = "$._modules[?(@.id==3)][0]";

    // pSide is taken over at once (null for none).
    CQuarna_AnalogInWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QObject* pSide,
                           QWidget* parent);
    ~CQuarna_AnalogInWidget() override;

    std::string GetRootPath() override;

    // "preamp_link_" and the page ordinal.
    std::string LinkKey() const;
    int GetModuleId() const;
    int GetFirstChannel() const { return m_iFirstChannel; }
    int GetChannelCount() const { return m_iChannelCount; }
    bool IsBuilt() const { return m_bBuilt; }
    bool HasLabelRow() const { return m_bLabelRow; }
    int GetSampleRate() const { return m_iSampleRate; }
    int GetCurrentInputMode(int iChannel) const { return m_CurrentInputModes.value(iChannel, -1); }
    Monitoring_Helpers::CQuarna_MasterVolumeWidgetBase* GetSideWidget() const;

    const QVector<UI_Components::CPushButton_int*>& GetNameButtons() const { return m_NameButtons; }
    const QVector<UI_Components::CMultiChoiceWidget*>& GetInputModes() const { return m_InputModes; }
    const QVector<UI_Components::CGainWidget*>& GetGains() const { return m_Gains; }
    const QVector<UI_Components::CPushButton_int*>& Get48VButtons() const { return m_48VButtons; }
    const QVector<UI_Components::CMultiChoiceWidget*>& GetPadLifts() const { return m_PadLifts; }
    const QVector<UI_Components::CPushButton_int*>& GetPhaseButtons() const { return m_PhaseButtons; }
    const QVector<UI_Components::CPushButton_int*>& GetLowCutButtons() const { return m_LowCutButtons; }
    const QVector<UI_Components::CPushButton_int*>& GetLockButtons() const { return m_LockButtons; }
    const QVector<UI_Components::CPushButton_int*>& GetCutButtons() const { return m_CutButtons; }
    const QVector<QLabel*>& GetStripLabels() const { return m_StripLabels; }
    const QVector<UI_Components::CMeterSegmentWidget*>& GetMeters() const { return m_Meters; }
    QPushButton* GetLinkButton() const { return m_pLinkButton; }
    // The gain gauges without a gain capability: shown, disabled, unwired.
    const QVector<UI_Components::CGainWidget*>& GetInactiveGains() const { return m_InactiveGains; }
    const QVector<QPushButton*>& GetPlaceholders() const { return m_Placeholders; }
    // True while a pop-up of the page (the name keyboard) runs its own event
    // loop: the page is on the stack below that loop and must outlive it.
    bool IsInLocalLoop() const { return m_nLocalLoops > 0; }

signals:
    // The page's last local loop has ended: whoever held its deletion back
    // may go on.
    void signalLocalLoopsEnded();

public slots:
    void slotGainClicked(int iChannel, bool bChecked, bool bFine);
    void slotResetHold(int iChannel);
    void slotLabel(int iChannel);
    void slotInputMode(int iChannel, int iValue);
    void slot48V(int iChannel, bool bChecked);
    void slotPadLift(int iChannel, int iValue);
    void slotPhase(int iChannel, bool bChecked);
    void slot80Hz(int iChannel, bool bChecked);
    void slotLock(int iChannel, bool bChecked);
    void slotCut(int iChannel, bool bChecked);
    void slotLink(bool bChecked);
    void slotSetValue_AbsolutePath(std::string strPath, JsonValue& jsValue);

protected:
    void onSet(const JsonDocument& document) override;
    void onMeters(const JsonDocument& document) override;
    void onMonitoringMeters(const JsonDocument& document) override;
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    // Controls from the capability object, once.
    void BuildControls(const JsonValue& capabilities);
    void UpdateStripLabels(const JsonValue& mixer);
    void UpdateChannel(int iChannel, const JsonValue& channel);
    UI_Components::CPushButton_int* AddToggleButton(int iChannel, const QRect& rect, const QString& qsText,
                                                    bool bCheckable, const QString& qsStyle,
                                                    void (CQuarna_AnalogInWidget::*slot)(int, bool));
    QPushButton* AddPlaceholder(int iChannel, const QRect& rect, const QString& qsText, const QString& qsStyle);

    void UpdateNames(const JsonValue& module);
    void UpdateEncoderHighlight(const JsonDocument& document);
    void ApplyMeterSettings(const JsonValue& vumeter);
    void ApplyMeterState(const JsonValue& ins);

    std::string ChannelPath(int iChannel) const;
    // Writes {key: value} at the channel's element of "custom.ins.channels".
    void WriteChannel(int iChannel, const char* pszKey, bool bValue);
    void WriteChannel(int iChannel, const char* pszKey, int iValue);
    bool IsLinked() const;
    static const char* GainKey(int iInputMode);

    // The setters with the hidden first argument: a repeated call writes but
    // does not repeat again.
    void SetInputMode(bool bRepeating, int iChannel, int iValue);
    void Set48V(bool bRepeating, int iChannel, bool bChecked);
    void SetPadLift(bool bRepeating, int iChannel, int iValue);
    void SetPhase(bool bRepeating, int iChannel, bool bChecked);
    void Set80Hz(bool bRepeating, int iChannel, bool bChecked);
    void SetLock(bool bRepeating, int iChannel, bool bChecked);
    void SetCut(bool bRepeating, int iChannel, bool bChecked);
    void RepeatButton(bool bRepeating, int iChannel, bool bChecked,
                      const QVector<UI_Components::CPushButton_int*>& buttons,
                      void (CQuarna_AnalogInWidget::*setter)(bool, int, bool));

    int m_iFirstChannel = 0;
    int m_iChannelCount = 0;
    int m_iPageOrdinal = 0;
    bool m_bLabelRow = false;
    QVector<UI_Components::CPushButton_int*> m_NameButtons;
    QVector<UI_Components::CMultiChoiceWidget*> m_InputModes;
    QVector<UI_Components::CGainWidget*> m_Gains;
    QVector<UI_Components::CPushButton_int*> m_48VButtons;
    QVector<UI_Components::CMultiChoiceWidget*> m_PadLifts;
    QVector<UI_Components::CPushButton_int*> m_PhaseButtons;
    QVector<UI_Components::CPushButton_int*> m_LowCutButtons;
    QVector<UI_Components::CPushButton_int*> m_LockButtons;
    QVector<UI_Components::CPushButton_int*> m_CutButtons;
    QVector<QLabel*> m_StripLabels;
    QVector<UI_Components::CMeterSegmentWidget*> m_Meters;
    QPushButton* m_pLinkButton = nullptr;
    QPointer<QObject> m_pSide;
    bool m_bInputModeReadOnly = false;
    bool m_b48VReadOnly = false;
    bool m_bPadLiftReadOnly = false;
    QVector<int> m_CurrentInputModes;
    bool m_bPeakHold = false;
    int m_iSampleRate = -1;
    bool m_bBuilt = false;
    int m_nLocalLoops = 0;
    QVector<UI_Components::CGainWidget*> m_InactiveGains;
    QVector<QPushButton*> m_Placeholders;
};

} // namespace Navigator
