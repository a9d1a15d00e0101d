#pragma once

// The value that an action row or button writes, from its JSON text.

#include "json/RapidJson.h"

#include <QString>

namespace Navigator::SettingsRows {

// Always a document: a text that does not parse gives a JSON null, which is
// what the receiver then writes.
SharedJsonDocument ParseActionValue(const QString& qsValueText);

} // namespace Navigator::SettingsRows
