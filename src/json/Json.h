#pragma once

// The JSON layer in one include: document types, allocator, member helpers,
// strings, typed reads, writers, paths and the trace log.

#include "json/JsonDepth.h"
#include "json/JsonMembers.h"
#include "json/JsonParse.h"
#include "json/JsonPath.h"
#include "json/JsonPathForms.h"
#include "json/JsonReads.h"
#include "json/JsonStrings.h"
#include "json/JsonWriter.h"
#include "json/MemoryPoolAllocator.h"
#include "json/RapidJson.h"
#include "json/TraceLog.h"
