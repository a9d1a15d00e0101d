#pragma once

// The position laws with which screens turn values into gauge or graph
// positions (fractions 0..1).

namespace UI_Components {

// (log f - log fMin) / log(fMax / fMin): frequencies on a log axis.
float LogAxisPosition(float f, float fMin, float fMax);

// log10(((x - min) / (max - min)) * (k - 1) + 1) / log10(k): 0 at the
// minimum, 1 at the maximum, bent by k.
float LogCurve(float x, float min, float max, float k);

// A law's result as a gauge position: held within [0, 1], and 0 for what is
// not a number. Values from outside (stored files, other clients) can lie
// outside their limits, and limits can be empty; the laws then give
// positions beyond the ends or none at all.
float UnitPosition(float fPosition);

} // namespace UI_Components
