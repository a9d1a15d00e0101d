#pragma once

// A page of rows as plain text, for the device page tests to compare with
// their tables.

#include "CRecordingDeviceLink.h"

#include <string>
#include <vector>

namespace Navigator::SettingsRows {
class CParamBase;
class CSettingsRowsWidget_Impl;
} // namespace Navigator::SettingsRows

namespace quarna_test {

// One line per row: "title:TEXT", "note", "Command:Title", "Action:Title",
// "params:Title" followed by one line per parameter ("  " + Describe), or
// the class name of any other row.
std::vector<std::string> DescribeRows(Navigator::SettingsRows::CSettingsRowsWidget_Impl* pPage,
                                      CRecordingDeviceLink& link);
// Class, path, value name and label, then what the kind adds: read-only,
// disabled and inverted flags, the entries of a choice, the text of a
// read-out at its current value and, for one the encoder edits, the limits
// of the encoder configuration that a touch sends through the link.
std::string Describe(Navigator::SettingsRows::CParamBase* pParam, CRecordingDeviceLink& link);

} // namespace quarna_test
