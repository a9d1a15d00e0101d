#pragma once

// The severity icons of the log: an error, a warning and an information
// sign. They are drawn in code at whatever size a view asks for, so they stay
// sharp on every screen scale. Each kind is one shared icon, so a row's icon
// can be told apart by QIcon::cacheKey.

#include <QIcon>

#include <cstdint>

namespace oem_ui_process {

enum class LogIconKind { None, Error, Warning, Info };

// Log severities 0, 1, 2 and 4 are errors, 3 a warning, 5 and 6
// information; 7 and above have no icon.
LogIconKind LogSeverityIconKind(std::uint32_t severity);

// The icon of a kind; a null icon for None.
QIcon LogIcon(LogIconKind kind);

QIcon LogSeverityIcon(std::uint32_t severity);

} // namespace oem_ui_process
