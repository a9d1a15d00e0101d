#pragma once

// The level arithmetic that the meters and the screens feeding them share.
// Levels are single-precision dB; -144.5 dB is the floor that means no
// signal.

namespace UI_Components {

constexpr float kMeterFloorDb = -144.5f;

// A device level (16 bits, 65535 = 0 dB full scale) in dB; 0 is the floor.
float LevelToDb(unsigned int v);

// value / divisor in dB as an amplitude; at or below the floor 0.
float DbToGain(float value, float divisor);

// A dB value read from outside as a float: a finite double beyond the float
// range saturates instead of leaving the range.
float DbFromDouble(double value);

// A computed pixel row as an int, truncated toward zero. Rows far outside any
// widget are held at +-1e6 (not a number goes to the bottom end), so that
// settings from outside (thresholds of 1e30 dB, an empty dB range) never
// overflow the conversion.
int TruncateRow(double row);

// The 16-segment law of the delta meter and of the segment meter's bar
// drawing: with s the segment height, rows s, 10s, 13s and 16s stand for
// 0, -18, -36 and -72 dB; the result is limited to [s, 16s].
int SegmentLawRow(float x, int s);

} // namespace UI_Components
