#include "mixer/MixerLevels.h"

#include <cmath>
#include <limits>

namespace oem_ui_process::music_engine {

namespace {

std::int32_t TruncateDoubleToInt32(double value)
{
    using Limits = std::numeric_limits<std::int32_t>;
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return Limits::max();
    if (value <= -2147483649.0)
        return Limits::min();
    return static_cast<std::int32_t>(value);
}

} // namespace

float TenthsToDb(std::int32_t tenths)
{
    return static_cast<float>(tenths) / 10.0f;
}

std::int32_t DbToTenths(float db)
{
    const float product = db * 10.0f;
    return TruncateToInt32(product);
}

float HundredthsToPan(std::int32_t hundredths)
{
    return static_cast<float>(hundredths) / 100.0f;
}

std::int32_t PanToHundredths(float pan)
{
    // Unlike tenths, hundredths read into a float do not all come back from
    // the product: 0.53f x 100 is 52.999996, which truncation would store as
    // 52. A product within the float's own error of an integer is taken as
    // that integer; any other product is truncated toward zero.
    const double product = static_cast<double>(pan) * 100.0;
    const double nearest = std::nearbyint(product);
    if (std::fabs(product - nearest) <= std::fabs(product) * 0x1p-20)
        return TruncateDoubleToInt32(nearest);
    return TruncateDoubleToInt32(product);
}

std::int32_t TruncateToInt32(float value)
{
    using Limits = std::numeric_limits<std::int32_t>;
    if (std::isnan(value))
        return 0;
    // 2^31 is exact in float; everything from it on is out of range.
    constexpr float upper = 2147483648.0f;
    if (value >= upper)
        return Limits::max();
    if (value <= -upper)
        return Limits::min();
    return static_cast<std::int32_t>(value);
}

} // namespace oem_ui_process::music_engine
