#pragma once

// How deeply a value nests, counted as the parser counts it: each object or
// array is one level, so a scalar is 0 deep, {} and [] are 1 deep and
// {"a":[1]} is 2 deep. Documents that live long and grow by merges stay
// within the parser's limit (kJsonMaxDepth), so that every recursive walk of
// them (copies, writers, merges) has a bounded stack and what is written out
// reads back.

#include "json/JsonParse.h"
#include "json/MemoryPoolAllocator.h"

// The value's depth, or limit + 1 as soon as it is found to be deeper than
// `limit` (the rest is not walked). The walk itself keeps its own stack, so
// any depth is measured safely.
unsigned JsonNestingDepth(const JsonValue& value, unsigned limit = kJsonMaxDepth);
