#pragma once

// How the engine's owners add a change to the list that the dispatcher
// publishes.

#include "json/MemoryPoolAllocator.h"

#include <string_view>

namespace oem_ui_process {

// A new, empty change list (an array document); empty, traced at level 3,
// when no document can be made.
SharedJsonDocument NewChangeList();

// Appends {"path": path, "value": a deep copy of value} to the change list.
// When the list's allocator refuses the copy, the change is traced at level 3
// and left out: published without its value it would read as a null value,
// which screens would apply. An empty handle appends nothing. True when the
// change was appended.
bool AppendCopiedChange(const SharedJsonDocument& ptrjsList, std::string_view path, const JsonValue& value);

} // namespace oem_ui_process
