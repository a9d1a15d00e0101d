#pragma once

// The dynamics screen: the four processors (gate, expander, compressor,
// limiter) of one input's or one bus's dynamics section, one at a time. The
// shown processor's threshold is a fader whose range ends at the
// neighbouring processors' thresholds, so the four stay in order; ratio,
// attack and release are knobs that hand their value to the rotary encoder,
// which writes it. Meters on both sides show the section's input, output
// and their difference. Everything redraws from the engine's echoes.

#include "screens/CFxHostScreen.h"
#include "screens/DynamicsBandState.h"

#include "settings/CParamBase.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>

#include <array>
#include <string>

class CQuarna_Trigger;

namespace UI_Components {
class CDynFaderWidget;
class CGainWidget;
class CMenuPopUpWidget;
class CMeterDeltaWidget;
class CMeterScalableWidget;
class CMeterSegmentWidget;
class CPushButton_int;
} // namespace UI_Components

namespace Navigator {

class CQuarna_DynWidget : public CFxHostScreen, public SettingsRows::CParamBase {
    Q_OBJECT

public:
    // The device's dynamics module, which announces the allowed ranges.
    static constexpr int kDynamicsModuleId = 70;

    CQuarna_DynWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CQuarna_DynWidget() override;

    // A change notification {"path", "value"} or the whole configuration.
    void onSet(const JsonDocument& document) override;
    void setValue(const JsonValue& jsValue) override;
    void click() override;

    // The value labels above the knobs.
    static QString RatioText(float fRatio);
    static QString AttackText(int iMicroseconds);
    static QString ReleaseText(int iMilliseconds);

    // What the screen holds, for its owner's checks.
    const DynamicsBandState& GetBand(int iBand) const { return m_Bands.at(static_cast<std::size_t>(iBand)); }
    const DynamicsBandState& GetCapabilities() const { return m_Capabilities; }
    int GetShownBand() const { return m_iShownBand; }
    bool IsLinked() const { return m_bLinked; }
    bool IsBuilt() const { return m_bBuilt; }
    // The threshold fader's range in tenths of a dB.
    int GetLowerBound() const { return m_iLowerBound; }
    int GetUpperBound() const { return m_iUpperBound; }
    UI_Components::CPushButton_int* GetProcessorButton() const { return m_pProcessorButton; }
    UI_Components::CGainWidget* GetRatioKnob() const { return m_pRatioKnob; }
    UI_Components::CGainWidget* GetAttackKnob() const { return m_pAttackKnob; }
    UI_Components::CGainWidget* GetReleaseKnob() const { return m_pReleaseKnob; }
    UI_Components::CDynFaderWidget* GetThresholdFader() const { return m_pThresholdFader; }
    const QVector<UI_Components::CMeterScalableWidget*>& GetInputMeters() const { return m_InputMeters; }
    const QVector<UI_Components::CMeterSegmentWidget*>& GetInputLevelMeters() const { return m_InputLevelMeters; }
    const QVector<UI_Components::CMeterDeltaWidget*>& GetDeltaMeters() const { return m_DeltaMeters; }
    const QVector<UI_Components::CMeterSegmentWidget*>& GetOutputLevelMeters() const { return m_OutputLevelMeters; }
    // The processor menu while it is open.
    UI_Components::CMenuPopUpWidget* GetMenuPopUp() const;
    const QColor& GetBackgroundColor() const { return m_ScreenBackground; }

signals:
    void signalGetQuarnaTriggers(const QMap<int, CQuarna_Trigger*>** ppTriggers);

public slots:
    void slotThresholdMoving(int iUserId, int iGain);
    void slotRatioClicked(int iDynType, bool bChecked, bool bLong);
    void slotAttackClicked(int iDynType, bool bChecked, bool bLong);
    void slotReleaseClicked(int iDynType, bool bChecked, bool bLong);
    // Connected to nothing: what bypass should switch is not settled.
    void slotBypass(int id, bool bChecked);
    void slotShowTrimControl(bool bShow) override;
    void slotTrimChange(int iTrim);
    void slotMenu();
    void slotMenuEntryClicked(int iValue);
    void slotMenuPopUpClosed();

protected:
    void onMonitoringMeters(const JsonDocument& document) override;
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    enum class Knob { Ratio, Attack, Release };

    void BuildControls(const JsonDocument& document);
    void BuildMeters();
    // The band change of a notification whose path lies inside this
    // section's "dynamics_bands"; true when a processor changed.
    bool ParseBandPath(const std::string& strPath, const JsonValue& value);
    void ShowBand(int iBand);
    void UpdateKnobs();
    void KnobClicked(Knob knob, bool bChecked);
    // The meter entries of this section in "dyn_in" or "dyn_out".
    void ReadMeterList(const JsonValue& meters, const char* pszList, QVector<int>& levels, QVector<int>& holds) const;
    void ShowMeters();
    // The meter entry id of meter k: a bus channel for a bus section
    // (2 x bus id + k), the input id for an input section (its first
    // meter only); -1 for none.
    int MeterEntryId(int k) const;
    QRect ValueLabelRect(const UI_Components::CGainWidget* pKnob, int iDy) const;

    std::string m_strBasePath;
    int m_iFirstId = 0;
    int m_iSecondId = 0;
    bool m_bBusSection = false;
    std::string m_strMetersPath;
    QString m_qsButtonStyle;

    std::array<DynamicsBandState, DynamicsBandState::kCount> m_Bands;
    DynamicsBandState m_Capabilities;
    int m_iShownBand = DynamicsBandState::kCompressor;
    bool m_bLinked = false;
    bool m_bBuilt = false;
    int m_iTrim = 0;
    int m_iLowerBound = -1440;
    int m_iUpperBound = 0;

    bool m_bDarkTheme = true;
    QColor m_RowBackground;
    QColor m_TextColor;
    QColor m_ScreenBackground;
    QFont m_LabelFont;
    QFont m_DefaultFont;
    QFont m_ValueFont;

    UI_Components::CPushButton_int* m_pProcessorButton = nullptr;
    UI_Components::CGainWidget* m_pRatioKnob = nullptr;
    UI_Components::CGainWidget* m_pAttackKnob = nullptr;
    UI_Components::CGainWidget* m_pReleaseKnob = nullptr;
    UI_Components::CDynFaderWidget* m_pThresholdFader = nullptr;
    UI_Components::CDynFaderWidget* m_pGainFader = nullptr;
    QPointer<UI_Components::CMenuPopUpWidget> m_pMenuPopUp;

    QVector<UI_Components::CMeterScalableWidget*> m_InputMeters;
    QVector<UI_Components::CMeterSegmentWidget*> m_InputLevelMeters;
    QVector<UI_Components::CMeterDeltaWidget*> m_DeltaMeters;
    QVector<UI_Components::CMeterSegmentWidget*> m_OutputLevelMeters;
    QVector<int> m_InputLevels;
    QVector<int> m_InputHolds;
    QVector<int> m_OutputLevels;
    QVector<int> m_OutputHolds;
};

} // namespace Navigator
