#pragma once

// A name from the device's documents as the widgets show it. No label draws
// more than a few dozen characters, and a document may carry names of any
// length: a longer one is cut, so that each change does not lay out and
// compare the whole text. The cut is traced at level 4.

#include <QString>

#include <string_view>

namespace UI_Components {

constexpr int kMaxShownNameLength = 64;

// The UTF-8 text, held to kMaxShownNameLength characters.
QString ShownName(std::string_view text);

} // namespace UI_Components
