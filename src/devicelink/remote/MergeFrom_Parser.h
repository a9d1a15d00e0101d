#pragma once

// Deep merge of a received value into a long-lived document, in place.
//
// Objects are merged member by member (members the source lacks are kept),
// arrays element by element (a shorter source hides the surplus elements, a
// longer one revives them before anything is appended), strings are rewritten
// inside their buffers when they fit. Type conflicts print a line on standard
// output and keep the target as it is; the rest of the merge goes on.

#include "json/MemoryPoolAllocator.h"

void MergeFrom_Parser(const JsonValue& source, JsonValue& target, MemoryPoolAllocator& allocator);
