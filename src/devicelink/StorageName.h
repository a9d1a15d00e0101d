#pragma once

// Storage names ("main", "preset_3", "reverb_5") travel from the device
// engine into file names. Both the local link, which receives them, and the
// engine base, which builds paths from them, hold them to one rule, so that a
// name such as "../x" or "a/b" never reaches a path: [A-Za-z0-9_-]{1,64}.

#include <cstddef>
#include <string_view>

namespace oem_ui_process {

constexpr std::size_t kMaxStorageNameLength = 64;

bool IsValidStorageName(std::string_view name);

} // namespace oem_ui_process
