#pragma once

// The reverb screen: the six parameters of the REVERB bus's reverb as round
// gauges between the two side panels. A touched gauge hands its parameter
// to the rotary encoder, which writes it; the screen itself writes only
// encoder configurations and redraws its gauges from the engine's echoes.

#include "screens/CFxHostScreen.h"

#include "settings/CParamBase.h"

#include <QColor>
#include <QString>

#include <array>
#include <string>

namespace UI_Components {
class CGainWidget;
}

namespace Navigator {

class CQuarna_RevWidget : public CFxHostScreen, public SettingsRows::CParamBase {
    Q_OBJECT

public:
    // The bus that carries the reverb, whatever id the argument list names.
    static constexpr int kReverbBusId = 7;

    // The parameters in the order their gauges are made.
    enum Param : int { kLowCut, kHighCut, kSize, kPreDelay, kDecay, kDiffusion, kParamCount };

    CQuarna_RevWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CQuarna_RevWidget() override;

    // A change notification {"path", "value"} or the whole configuration.
    void onSet(const JsonDocument& document) override;
    void setValue(const JsonValue& jsValue) override;
    void click() override;

    // A cut frequency as its gauge shows it, and the scale of that text.
    static QString FrequencyText(int iHz);
    static float FrequencyTextScale(int iHz);
    // The gauge position of a value of a parameter, within [0, 1].
    static float Position(Param param, int iValue);
    // The member of "reverb_params" that holds a parameter.
    static const char* MemberName(Param param);

    // Where the six parameters live: the reverb's path + ".reverb_params".
    const std::string& GetParamsPath() const { return m_strParamsPath; }
    bool IsBuilt() const { return m_bBuilt; }
    UI_Components::CGainWidget* GetGauge(Param param) const { return m_Gauges[param]; }
    int GetShownValue(Param param) const { return m_ShownValues[param]; }
    const QColor& GetBackgroundColor() const { return m_ScreenBackground; }

public slots:
    void slotLowCutClicked(int iUserId, bool bChecked, bool bLong);
    void slotHighCutClicked(int iUserId, bool bChecked, bool bLong);
    void slotSizeClicked(int iUserId, bool bChecked, bool bLong);
    void slotPreDelayClicked(int iUserId, bool bChecked, bool bLong);
    void slotDecayClicked(int iUserId, bool bChecked, bool bLong);
    void slotDiffusionClicked(int iUserId, bool bChecked, bool bLong);
    void slotTrimChange(int iTrim);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void Build(const JsonDocument& document);
    void GaugeClicked(Param param, bool bChecked);
    void ShowValue(Param param, int iValue);

    std::string m_strParamsPath;
    bool m_bDarkTheme = true;
    bool m_bBuilt = false;
    int m_iTrim = 0;
    std::array<UI_Components::CGainWidget*, kParamCount> m_Gauges{};
    std::array<int, kParamCount> m_ShownValues;
    QColor m_RowBackground;
    QColor m_TextColor;
    QColor m_ScreenBackground;
};

} // namespace Navigator
