#pragma once

// How the engine's owners add a change to the list that the dispatcher
// publishes.

#include "json/MemoryPoolAllocator.h"

#include <string_view>

namespace oem_ui_process {

// Appends {"path": path, "value": a deep copy of value} to the change list.
// When the list's allocator refuses the copy, the change is traced at level 3
// and left out: published without its value it would read as a null value,
// which screens would apply. An empty handle appends nothing. True when the
// change was appended.
bool AppendCopiedChange(const SharedJsonDocument& ptrjsList, std::string_view path, const JsonValue& value);

} // namespace oem_ui_process
