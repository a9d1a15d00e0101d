#include "settings/CRow_Delay.h"

#include "engine/CRotaryConfig.h"
#include "json/Json.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"
#include "settings/CClassRow_Properties.h"
#include "settings/CSettingsRowsWidget_Impl.h"
#include "shell/CWidgetBase.h"
#include "widgets/CSpinPushButton.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Navigator::SettingsRows {

namespace {

constexpr int kDelayRowHeight = 340;
constexpr int kDelaySpinWidth = 70;
constexpr int kDelaySpinHeight = 52;
constexpr int kColumns = 8;
constexpr int kRows = 4;
constexpr int kDelayLineHeight = 68;

CClassRow_Properties* DelayStyle()
{
    return CClassRow_Properties::Instance(QStringLiteral("CRow_Delay"));
}

// Rounds half up and keeps the result an int whatever the device sent.
int RoundedToInt(double dValue)
{
    if (std::isnan(dValue))
        return 0;
    const double dTruncated = std::trunc(dValue + 0.5);
    return static_cast<int>(std::clamp(dTruncated, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Left edge of column k for a row of width W and gap g.
int ColumnX(int iWidth, int iGap, int k)
{
    return iWidth + k * (iGap + kDelaySpinWidth) - kColumns * iGap - kColumns * kDelaySpinWidth;
}

} // namespace

CRow_Delay::CRow_Delay(const QString& qsSpinStyleSheet, int iModuleId, QWidget* parent)
    : CRowBase(parent),
      m_iModuleId(iModuleId),
      m_strModulePath("$._modules[?(@.id==" + std::to_string(iModuleId) + ")][0]")
{
    m_vecSpins.reserve(kChannels);
    for (int i = 0; i < kChannels; ++i) {
        auto* pSpin = new UI_Components::CSpinPushButton(i, 0, 0, 0, 1, this);
        pSpin->setStyleSheet(qsSpinStyleSheet);
        connect(pSpin, qOverload<int, bool>(&UI_Components::CSpinPushButton::signalClicked), this,
                &CRow_Delay::slotSpinClicked);
        connect(pSpin, &UI_Components::CSpinPushButton::signalValueChanged, this, &CRow_Delay::slotSpinValueChanged);
        m_vecSpins.append(pSpin);
    }
    resize(100, kDelayRowHeight);
    if (auto* pPage = qobject_cast<CSettingsRowsWidget_Impl*>(parent)) {
        connect(this, qOverload<QString, QString, int>(&CRow_Delay::signalSet), pPage,
                qOverload<QString, QString, int>(&CSettingsRowsWidget_Impl::slotSetParam));
        connect(this, &CRow_Delay::signalConfigure_RotaryButton, pPage,
                &CSettingsRowsWidget_Impl::slotConfigure_RotaryButton);
    }
}

CRow_Delay::~CRow_Delay() = default;

int CRow_Delay::SamplesFromMicroseconds(int iMicroseconds, int iSampleRate)
{
    if (iSampleRate <= 0)
        return 0;
    return RoundedToInt(static_cast<double>(static_cast<float>(iMicroseconds)) / 1000000.0 * iSampleRate);
}

int CRow_Delay::MicrosecondsFromSamples(int iSamples, int iSampleRate)
{
    if (iSampleRate <= 0)
        return 0;
    const float fSeconds = static_cast<float>(iSamples) / static_cast<float>(iSampleRate);
    return RoundedToInt(static_cast<double>(fSeconds) * 1000000.0);
}

void CRow_Delay::onSet(const JsonDocument& document)
{
    bool bRescale = false;

    if (const JsonValue* pConfiguration = CWidgetBase::FindInDocument(document, "$.ios[0].configuration")) {
        // Prints the "not an object" line for a value of another kind.
        if (JsonHasMember(*pConfiguration, "sampleRate")) {
            const int iRate = JsonReadInt32(JsonFindMember(*pConfiguration, "sampleRate"));
            bRescale = iRate != m_iSampleRate;
            m_iSampleRate = iRate;
        }
    }

    // Limits in samples need a rate to be computed with; they wait for one.
    if (!m_bLimitsLoaded && m_iSampleRate > 0) {
        const JsonValue* pCapabilities = CWidgetBase::FindInDocument(document, m_strModulePath + ".capabilities");
        if (pCapabilities && pCapabilities->IsObject() && pCapabilities->HasMember("delay_min") &&
            pCapabilities->HasMember("delay_max")) {
            m_iMinMicroseconds = JsonReadInt32(JsonFindMember(*pCapabilities, "delay_min"));
            m_iMaxMicroseconds = JsonReadInt32(JsonFindMember(*pCapabilities, "delay_max"));
            m_bLimitsLoaded = true;
            bRescale = true;
        }
    }

    // The spins bound what they show: their limits follow the rate before
    // any delay of this change is shown at it.
    if (bRescale && m_bLimitsLoaded && m_iSampleRate > 0) {
        const int iMin = SamplesFromMicroseconds(m_iMinMicroseconds, m_iSampleRate);
        const int iMax = SamplesFromMicroseconds(m_iMaxMicroseconds, m_iSampleRate);
        for (UI_Components::CSpinPushButton* pSpin : m_vecSpins)
            pSpin->SetLimits(iMin, iMax);
    }

    if (const JsonValue* pChannels = CWidgetBase::FindInDocument(document, m_strModulePath + ".channels")) {
        if (pChannels->IsArray()) {
            const int nChannels = static_cast<int>(std::min<rapidjson::SizeType>(pChannels->Size(), kChannels));
            for (int i = 0; i < nChannels; ++i) {
                const JsonValue& jsChannel = (*pChannels)[static_cast<rapidjson::SizeType>(i)];
                if (!JsonHasMember(jsChannel, "delay"))
                    continue;
                m_arrDelays[static_cast<std::size_t>(i)] = JsonReadInt32(JsonFindMember(jsChannel, "delay"));
                m_vecSpins[i]->SetValue(
                    SamplesFromMicroseconds(*m_arrDelays[static_cast<std::size_t>(i)], m_iSampleRate), false);
            }
        }
    }

    if (bRescale)
        ShowDelays();
}

void CRow_Delay::ShowDelays()
{
    for (int i = 0; i < kChannels; ++i) {
        const std::optional<int>& delay = m_arrDelays[static_cast<std::size_t>(i)];
        if (delay)
            m_vecSpins[i]->SetValue(SamplesFromMicroseconds(*delay, m_iSampleRate), false);
    }
}

void CRow_Delay::slotSpinClicked(int /*iUserParam*/, bool bChecked)
{
    if (const SharedJsonDocument ptrjsMode =
            CRotaryConfig::MakeModeConfig(bChecked ? kRotaryKeyNavigation : kRotaryRelease))
        emit signalConfigure_RotaryButton(ptrjsMode);
}

void CRow_Delay::slotSpinValueChanged(int iUserParam, int iValue)
{
    if (iUserParam < 0 || iUserParam >= kChannels || m_iSampleRate <= 0)
        return;
    const int iMicroseconds = MicrosecondsFromSamples(iValue, m_iSampleRate);
    // The limits in samples are rounded: one step to the maximum can still
    // lie past what the device accepts (11 us at 48 kHz is 1 sample, 21 us).
    if (m_bLimitsLoaded && (iMicroseconds < m_iMinMicroseconds || iMicroseconds > m_iMaxMicroseconds)) {
        TraceLogNamed("Row_Delay", 4, QUARNA_FILE, __LINE__, "channel %d: %d us outside [%d, %d], not written\n",
                      iUserParam, iMicroseconds, m_iMinMicroseconds, m_iMaxMicroseconds);
        const std::optional<int>& delay = m_arrDelays[static_cast<std::size_t>(iUserParam)];
        m_vecSpins[iUserParam]->SetValue(delay ? SamplesFromMicroseconds(*delay, m_iSampleRate) : 0, false);
        return;
    }
    // The row shows what it wrote until the device reports otherwise, also
    // at the next sample rate.
    m_arrDelays[static_cast<std::size_t>(iUserParam)] = iMicroseconds;
    emit signalSet(QString::fromStdString(m_strModulePath) + QStringLiteral(".channels[%1]").arg(iUserParam),
                   QStringLiteral("delay"), iMicroseconds);
}

void CRow_Delay::resizeEvent(QResizeEvent* event)
{
    CRowBase::resizeEvent(event);
    const int iGap = DelayStyle()->Gap();
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kColumns; ++k)
            m_vecSpins[r * kColumns + k]->setGeometry(ColumnX(width(), iGap, k), kDelayLineHeight + kDelayLineHeight * r,
                                                      kDelaySpinWidth, kDelaySpinHeight);
    }
}

void CRow_Delay::paintEvent(QPaintEvent* /*event*/)
{
    const CClassRow_Properties* pStyle = DelayStyle();
    QPainter painter(this);
    painter.fillRect(rect(), pStyle->BackgroundColor());
    painter.setFont(pStyle->Font());
    painter.setPen(pStyle->TextColor());
    for (int k = 0; k < kColumns; ++k)
        painter.drawText(QRect(ColumnX(width(), pStyle->Gap(), k), 8, kDelaySpinWidth, kDelaySpinHeight), Qt::AlignCenter,
                         QString::number(k));
    for (int r = 0; r < kRows; ++r)
        painter.drawText(QRect(2 * pStyle->TextXPos(), kDelayLineHeight + kDelayLineHeight * r, kDelaySpinWidth, kDelaySpinHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(r * kColumns + 1));
}

} // namespace Navigator::SettingsRows
