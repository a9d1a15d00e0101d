#include "engine/CFanController.h"

namespace oem_ui_process::quarna_engine {

CFanController::CFanController()
{
    ApplyCurve();
}

void CFanController::ApplyCurve()
{
    if (m_bStopOnTalk && m_bTalking)
        m_curve = {55, 16, 60, 176};
    else if (m_coolingMode == 0)
        m_curve = {50, 32, 60, 176};
    else if (m_coolingMode == 1)
        m_curve = {45, 32, 55, 176};
    else
        m_curve = {30, 64, 40, 255};

    // The new curve applies to the last reading at once, whatever the
    // direction it came from.
    const int remembered = m_lastTemperature;
    m_lastTemperature = kNoTemperature;
    m_level = kNoLevel;
    m_direction = kNone;
    Update(remembered);
}

void CFanController::Update(int iTemperature)
{
    if (iTemperature == m_lastTemperature)
        return;
    // Device readings are unchecked integers: the differences are taken in
    // 64 bits so that no reading can overflow them.
    const long long d = static_cast<long long>(iTemperature) - m_lastTemperature;
    if (d < 0 && m_direction == kRising && d > m_fallHysteresis)
        return;
    if (d > 0 && m_direction == kFalling && d < m_riseHysteresis)
        return;

    m_direction = d > 0 ? kRising : kFalling;
    const long long effective =
        m_direction == kRising ? iTemperature : static_cast<long long>(iTemperature) - m_fallHysteresis;

    int level;
    if (effective < m_curve.t0)
        level = 0;
    else if (effective >= m_curve.t1)
        level = m_curve.level1;
    else
        level = m_curve.level0 +
                static_cast<int>((m_curve.level1 - m_curve.level0) * (effective - m_curve.t0) / (m_curve.t1 - m_curve.t0));

    if (level != m_level) {
        WriteFanLevel(static_cast<std::uint8_t>(level & 0xff));
        m_level = level;
    }
    m_lastTemperature = iTemperature;
}

void CFanController::WriteFanLevel(std::uint8_t)
{
}

} // namespace oem_ui_process::quarna_engine
