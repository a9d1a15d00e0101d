#include "BenchEngineStartup.h"

#include "json/Json.h"
#include "json/JsonParse.h"

void BenchOverlay::ToJson(bool, JsonValue& value, MemoryPoolAllocator& allocator)
{
    JsonDocument state;
    JsonParse(state, R"({"mode":0,"control":{}})");
    JsonCopyFrom(value, state, allocator);
}
