#include "widgets/PositionLaws.h"

#include <algorithm>
#include <cmath>

namespace UI_Components {

float LogAxisPosition(float f, float fMin, float fMax)
{
    return static_cast<float>((std::log(static_cast<double>(f)) - std::log(static_cast<double>(fMin))) /
                              std::log(static_cast<double>(fMax / fMin)));
}

float LogCurve(float x, float min, float max, float k)
{
    const float fInner = ((x - min) / (max - min)) * (k - 1.0f) + 1.0f;
    return static_cast<float>(std::log10(static_cast<double>(fInner)) / std::log10(static_cast<double>(k)));
}

float UnitPosition(float fPosition)
{
    if (std::isnan(fPosition))
        return 0.0f;
    return std::clamp(fPosition, 0.0f, 1.0f);
}

} // namespace UI_Components
