#include "widgets/MeterLevels.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace UI_Components {

float LevelToDb(unsigned int v)
{
    if (v == 0)
        return kMeterFloorDb;
    const float fRatio = static_cast<float>(v) / 65535.0f;
    return static_cast<float>(20.0 * std::log10(static_cast<double>(fRatio)));
}

float DbToGain(float value, float divisor)
{
    const float x = value / divisor;
    if (x <= kMeterFloorDb)
        return 0.0f;
    return static_cast<float>(std::pow(10.0, 0.05 * static_cast<double>(x)));
}

float DbFromDouble(double value)
{
    if (std::isnan(value))
        return static_cast<float>(value);
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

int TruncateRow(double row)
{
    constexpr double kFar = 1.0e6;
    if (!(row < kFar))
        return static_cast<int>(kFar);
    if (row < -kFar)
        return static_cast<int>(-kFar);
    return static_cast<int>(row);
}

int SegmentLawRow(float x, int s)
{
    const double dx = x;
    const double s1 = s;
    const double s10 = 10.0 * s;
    const double s13 = 13.0 * s;
    const double s16 = 16.0 * s;
    double row;
    if (dx > -18.0)
        row = s10 - ((s10 - s1) / 18.0) * (dx + 18.0);
    else if (dx >= -36.0)
        row = s13 - ((s13 - s10) / 18.0) * (dx + 36.0);
    else
        row = s16 - ((s16 - s13) / 36.0) * (dx + 72.0);
    return std::max(s, std::min(TruncateRow(row), 16 * s));
}

} // namespace UI_Components
