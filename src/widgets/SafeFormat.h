#pragma once

// One number shown through a printf-style format that comes from outside
// (rotary configurations, settings descriptions): never handed to printf as
// it stands. A format may hold literal text, "%%" and exactly one conversion
// of d i u f F e E g G with flags (- + space # 0), a width and a precision
// (each at most 64); a "%" at the very end is literal text. Integer
// conversions show the value truncated toward zero ("u" shows a negative
// value as 0). Any other format is shown as it stands, and traced at level 4.
// The decimal point is always ".", whatever the locale.

#include <QString>

#include <string>
#include <string_view>

namespace UI_Components {

std::string SafeFormat(std::string_view format, double value);
// The same as text for a widget; the format is UTF-8.
QString SafeFormatText(std::string_view format, double value);

} // namespace UI_Components
