#pragma once

// Deep merge of a received value into a long-lived document, in place.
//
// Objects are merged member by member (members the source lacks are kept),
// arrays element by element (a shorter source hides the surplus elements, a
// longer one revives them before anything is appended), strings are rewritten
// inside their buffers when they fit. Type conflicts keep the target as it
// is and the rest of the merge goes on. What a merge has to report (elements
// appended beyond the revived ones, type conflicts) is printed on standard
// output once per kind and merge, with the first index or text and, when
// there was more than one, how many: a merge's trace never grows with the
// number of elements.

#include "json/MemoryPoolAllocator.h"

void MergeFrom_Parser(const JsonValue& source, JsonValue& target, MemoryPoolAllocator& allocator);
