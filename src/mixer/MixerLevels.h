#pragma once

// Levels as the mixer's JSON carries them: gains in tenths of a dB, pans in
// hundredths (-100 full left, 100 full right), integers both.
//
// Gains are computed in single precision on purpose. n / 10 and the product
// back are exact in float for every stored gain, so a value survives any
// number of saves and loads; the same product taken in double lands just
// below the integer for many values and the truncation then takes a tenth
// off on every round trip. Pans need more than the precision: see
// PanToHundredths.

#include <cstdint>

namespace oem_ui_process::music_engine {

// The level above which a gain is heard; at or below it a gain is off.
constexpr float kOffGainDb = -144.5f;

float TenthsToDb(std::int32_t tenths);
std::int32_t DbToTenths(float db);

float HundredthsToPan(std::int32_t hundredths);
// pan x 100 truncated toward zero, except that a product within the float's
// rounding error of an integer gives that integer, so every stored pan
// comes back as it was read.
std::int32_t PanToHundredths(float pan);

// The float truncated toward zero; NaN gives 0 and values beyond the int32
// range give its ends, where a plain conversion would be undefined.
std::int32_t TruncateToInt32(float value);

} // namespace oem_ui_process::music_engine
