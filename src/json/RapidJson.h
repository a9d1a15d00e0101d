#pragma once

// The one place where the JSON library is included. Every other file includes
// this header (or one that includes it), so the whole program agrees on the
// library's configuration: the assertion handler and the allocator that every
// document uses. Naming rapidjson's own Document or MemoryPoolAllocator
// anywhere else would bypass the allocator accounting.

#include "json/JsonAssert.h"

#define RAPIDJSON_ASSERT(x) ((x) ? static_cast<void>(0) : ::JsonAssertFailed(#x, __FILE__, __LINE__))
#define RAPIDJSON_HAS_STDSTRING 1

#include <rapidjson/allocators.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/pointer.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>

class MemoryPoolAllocator;

using JsonEncoding = rapidjson::UTF8<>;
using JsonValue = rapidjson::GenericValue<JsonEncoding, MemoryPoolAllocator>;
using JsonDocument = rapidjson::GenericDocument<JsonEncoding, MemoryPoolAllocator>;
using JsonMember = JsonValue::Member;
using JsonStringBuffer = rapidjson::GenericStringBuffer<JsonEncoding>;

// The handle in which documents travel between objects, signals and threads.
using SharedJsonDocument = std::shared_ptr<JsonDocument>;
using SharedConstJsonDocument = std::shared_ptr<const JsonDocument>;
