#pragma once

// The one-based number shown for a zero-based index (a strip's display
// number, a slot's id). The index comes from the device's documents, which
// may hold any int; the sum is taken wider so the limits show as numbers
// instead of overflowing.

#include <QString>

namespace UI_Components {

QString OneBasedText(int iIndex);

} // namespace UI_Components
