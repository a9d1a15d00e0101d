#include "screens/CQuarna_RevWidget.h"

#include "screens/FxScreenStyle.h"

#include "engine/CControlValueInfo.h"
#include "engine/CRotaryConfig.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "widgets/CGainWidget.h"
#include "widgets/PositionLaws.h"

#include <QPainter>

#include <cmath>
#include <cstdint>
#include <utility>

namespace Navigator {

namespace {

using UI_Components::CGainWidget;

constexpr const char* kGaugeColor = "#5a61f2";
constexpr const char* kLegendColor = "#A9A9A9";

enum class Law { Frequency, Hundred, PreDelay };

struct ParamSpec {
    const char* pszMember;
    QRect gauge;
    const char* pszLegend;
    QRect legend;
    Law law;
    const char* pszTitle;
    int iMin;
    int iMax;
    int iDefault;
    int iOff;
    bool bOctaveSteps;
};

// In gauge order (CQuarna_RevWidget::Param).
const ParamSpec kParams[CQuarna_RevWidget::kParamCount] = {
    {"low_cut", QRect(115, 25, 110, 110), "LOW CUT", QRect(115, 135, 110, 22), Law::Frequency, "Low_Cut", 10, 20000,
     10, 10, true},
    {"high_cut", QRect(569, 25, 110, 110), "HIGH CUT", QRect(569, 135, 110, 22), Law::Frequency, "High_Cut", 10,
     20000, 20000, 10, true},
    {"size", QRect(280, 54, 240, 240), nullptr, QRect(), Law::Hundred, "Size", 0, 100, 100, 0, false},
    {"pre_delay", QRect(115, 313, 110, 110), "PREDELAY", QRect(115, 423, 110, 22), Law::PreDelay, "Pre_delay", 0,
     300, 0, 0, false},
    {"decay", QRect(424, 313, 110, 110), "DECAY", QRect(424, 423, 110, 22), Law::Hundred, "Decay", 0, 100, 50, 0,
     false},
    {"diffusion", QRect(569, 313, 110, 110), "DIFFUSION", QRect(569, 423, 110, 22), Law::Hundred, "Diffusion", 0,
     100, 100, 0, false},
};

// The order in which a notification's members are taken.
constexpr CQuarna_RevWidget::Param kReadOrder[CQuarna_RevWidget::kParamCount] = {
    CQuarna_RevWidget::kDecay,   CQuarna_RevWidget::kDiffusion, CQuarna_RevWidget::kSize,
    CQuarna_RevWidget::kPreDelay, CQuarna_RevWidget::kLowCut,   CQuarna_RevWidget::kHighCut,
};

constexpr float kDiscTextScale = 0.7f;

} // namespace

CQuarna_RevWidget::CQuarna_RevWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CFxHostScreen(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
    , SettingsRows::CParamBase(this, QString(), QString(), QStringLiteral("Rev"), QString(), true)
    , m_bDarkTheme(GetJumpArgs().m_bDarkColours)
{
    // The reverb lives on its bus whatever strip id the list carries: the
    // monitor's jump names the first reverb return strip there.
    m_strParamsPath = FxScreenJumpArgs::BlockPath(GetJumpArgs().m_qsPathTemplate, kReverbBusId,
                                                  GetJumpArgs().m_iSendId)
                          .toStdString() +
                      ".reverb_params";
    m_ShownValues.fill(-1);
    const FxScreenPalette palette(m_bDarkTheme);
    m_RowBackground = palette.rowBackground;
    m_TextColor = palette.text;
    m_ScreenBackground = palette.screenBackground;
    SetupForm("Quarna_Rev", QSize(400, 300));
}

CQuarna_RevWidget::~CQuarna_RevWidget() = default;

void CQuarna_RevWidget::setValue(const JsonValue&) {}

void CQuarna_RevWidget::click() {}

QString CQuarna_RevWidget::FrequencyText(int iHz)
{
    if (iHz < 1000)
        return QString::number(iHz) + QStringLiteral(" Hz");
    return QString::number(iHz / 1000.0, 'f', 1) + QStringLiteral(" kHz");
}

float CQuarna_RevWidget::FrequencyTextScale(int iHz)
{
    // "20.0 kHz" would touch the gauge's ring at the usual scale.
    return iHz < 9950 ? kDiscTextScale : 0.68f;
}

float CQuarna_RevWidget::Position(Param param, int iValue)
{
    const auto v = static_cast<float>(iValue);
    float fPosition = 0.0f;
    switch (kParams[param].law) {
    case Law::Frequency:
        fPosition = UI_Components::LogCurve(v, 10.0f, 20000.0f, 100.0f);
        break;
    case Law::Hundred:
        fPosition = v / 100.0f;
        break;
    case Law::PreDelay:
        fPosition = v / 300.0f;
        break;
    }
    return UI_Components::UnitPosition(fPosition);
}

const char* CQuarna_RevWidget::MemberName(Param param)
{
    return kParams[param].pszMember;
}

void CQuarna_RevWidget::Build(const JsonDocument& document)
{
    using Slot = void (CQuarna_RevWidget::*)(int, bool, bool);
    const Slot clickSlots[kParamCount] = {&CQuarna_RevWidget::slotLowCutClicked,  &CQuarna_RevWidget::slotHighCutClicked,
                                     &CQuarna_RevWidget::slotSizeClicked,    &CQuarna_RevWidget::slotPreDelayClicked,
                                     &CQuarna_RevWidget::slotDecayClicked,   &CQuarna_RevWidget::slotDiffusionClicked};
    for (int i = 0; i < kParamCount; ++i) {
        auto* pGauge = new CGainWidget(0, -1, 0, 1, 1, QStringLiteral("%-2.1f"), this, m_bDarkTheme, false);
        pGauge->setGeometry(kParams[i].gauge);
        pGauge->SetRingColor(QColor(kGaugeColor));
        pGauge->SetDotColor(QColor(kGaugeColor));
        pGauge->SetRingSize(60);
        pGauge->show();
        connect(pGauge, &CGainWidget::signalClicked, this, clickSlots[i]);
        m_Gauges[static_cast<std::size_t>(i)] = pGauge;
    }
    CreatePanels(document, FxPanelStyleSheet(m_RowBackground, m_TextColor), m_RowBackground, m_TextColor);
    m_bBuilt = true;
    PlacePanels();
}

void CQuarna_RevWidget::onSet(const JsonDocument& document)
{
    if (!m_bBuilt)
        Build(document);
    const JsonValue* pParams = FindInDocument(document, m_strParamsPath);
    if (!pParams)
        return;
    for (const Param param : kReadOrder) {
        std::int32_t iValue = 0;
        if (JsonHasMember(*pParams, kParams[param].pszMember) &&
            JsonTryReadInt32(JsonFindMember(*pParams, kParams[param].pszMember), iValue))
            ShowValue(param, iValue);
    }
}

void CQuarna_RevWidget::ShowValue(Param param, int iValue)
{
    CGainWidget* pGauge = m_Gauges[param];
    if (!pGauge || iValue == m_ShownValues[param])
        return;
    m_ShownValues[param] = iValue;
    switch (param) {
    case kLowCut:
    case kHighCut:
        pGauge->SetText(FrequencyText(iValue), FrequencyTextScale(iValue));
        break;
    case kPreDelay:
        pGauge->SetText(QString::number(iValue) + QStringLiteral(" ms"), kDiscTextScale);
        break;
    case kDecay:
    case kDiffusion:
        pGauge->SetText(QString::number(iValue) + QStringLiteral("%"), kDiscTextScale);
        break;
    default:
        break;
    }
    pGauge->SetPosition(Position(param, iValue));
}

void CQuarna_RevWidget::GaugeClicked(Param param, bool bChecked)
{
    SharedJsonDocument ptrConfig;
    if (bChecked && m_bBuilt) {
        for (int i = 0; i < kParamCount; ++i) {
            if (i != param && m_Gauges[static_cast<std::size_t>(i)])
                m_Gauges[static_cast<std::size_t>(i)]->SetChecked(false);
        }
        const ParamSpec& spec = kParams[param];
        // A 24th of an octave per step.
        const double multiplier = spec.bOctaveSteps ? std::pow(2.0, 1.0 / 24.0) : 1.0;
        const CControlValueInfo value(m_strParamsPath, spec.pszMember, spec.iMin, spec.iMax, 1, spec.iDefault,
                                      spec.iOff, false, multiplier);
        ptrConfig = CRotaryConfig::MakeConfig(kRotaryAlternateSticky, 0, {value}, CRotaryConfig::kOverlayOff,
                                              spec.pszTitle, 1, "%-2.0f");
    } else {
        if (m_Gauges[param])
            m_Gauges[param]->SetChecked(false);
        ptrConfig = CRotaryConfig::MakeModeConfig(kRotaryRelease);
    }
    Configure_RotaryButton(ptrConfig);
}

void CQuarna_RevWidget::slotLowCutClicked(int, bool bChecked, bool)
{
    GaugeClicked(kLowCut, bChecked);
}

void CQuarna_RevWidget::slotHighCutClicked(int, bool bChecked, bool)
{
    GaugeClicked(kHighCut, bChecked);
}

void CQuarna_RevWidget::slotSizeClicked(int, bool bChecked, bool)
{
    GaugeClicked(kSize, bChecked);
}

void CQuarna_RevWidget::slotPreDelayClicked(int, bool bChecked, bool)
{
    GaugeClicked(kPreDelay, bChecked);
}

void CQuarna_RevWidget::slotDecayClicked(int, bool bChecked, bool)
{
    GaugeClicked(kDecay, bChecked);
}

void CQuarna_RevWidget::slotDiffusionClicked(int, bool bChecked, bool)
{
    GaugeClicked(kDiffusion, bChecked);
}

void CQuarna_RevWidget::slotTrimChange(int iTrim)
{
    m_iTrim = iTrim;
}

void CQuarna_RevWidget::paintEvent(QPaintEvent*)
{
    if (!m_bBuilt)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_ScreenBackground);
    painter.setPen(QColor(kLegendColor));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(27);
    painter.setFont(font);
    painter.drawText(QRect(185, 254, 100, 24), Qt::AlignCenter, QStringLiteral("SMALL"));
    painter.drawText(QRect(516, 254, 100, 24), Qt::AlignCenter, QStringLiteral("LARGE"));
    font.setPixelSize(19);
    painter.setFont(font);
    for (const ParamSpec& spec : kParams) {
        if (spec.pszLegend)
            painter.drawText(spec.legend, Qt::AlignCenter, QString::fromLatin1(spec.pszLegend));
    }
}

} // namespace Navigator
