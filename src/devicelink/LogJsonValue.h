#pragma once

// A tracing aid: one trace line "<name>= <compact JSON>" at the given level.

#include "json/MemoryPoolAllocator.h"

void LogJsonValue(unsigned level, const char* name, const JsonValue& value);
