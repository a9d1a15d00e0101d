#include "json/JsonResizeInPlace.h"

#include "json/JsonValueAccess.h"

#include <new>

namespace {

using namespace json_value_access;
using rapidjson::SizeType;

JsonValue* Elements(JsonValue& array)
{
    return RAPIDJSON_GETPOINTER(JsonValue, Data(array).a.elements);
}

const JsonValue* Elements(const JsonValue& array)
{
    return RAPIDJSON_GETPOINTER(const JsonValue, Data(array).a.elements);
}

bool IsMarked(const JsonValue& value)
{
    return (Data(value).f.flags & kHiddenMark) != 0;
}

} // namespace

void JsonResizeInPlace(JsonValue& array, SizeType newLength)
{
    if (!array.IsArray())
        return;
    auto& data = Data(array);
    JsonValue* elements = Elements(array);
    if (newLength < data.a.size) {
        for (SizeType i = newLength; i < data.a.size; ++i)
            Data(elements[i]).f.flags |= kHiddenMark;
        data.a.size = newLength;
        return;
    }
    // Hidden elements always form one run that starts at Size(): shrinking
    // marks the tail, appending overwrites the first slot of the run, and
    // nothing else marks a slot. The first slot that is not marked therefore
    // ends the run.
    while (data.a.size < newLength && data.a.size < data.a.capacity) {
        JsonValue& slot = elements[data.a.size];
        if (!IsMarked(slot))
            break;
        Data(slot).f.flags &= static_cast<std::uint16_t>(~kHiddenMark);
        ++data.a.size;
    }
}

void JsonReserveArray(JsonValue& array, SizeType capacity, MemoryPoolAllocator& allocator)
{
    if (!array.IsArray())
        return;
    const SizeType old = Data(array).a.capacity;
    if (capacity <= old)
        return;
    array.Reserve(capacity, allocator);
    if (Data(array).a.capacity < capacity)
        return;
    JsonValue* elements = Elements(array);
    for (SizeType i = old; i < capacity; ++i)
        new (&elements[i]) JsonValue();
}

void JsonAppendElement(JsonValue& array, JsonValue& value, MemoryPoolAllocator& allocator)
{
    if (!array.IsArray())
        return;
    const auto& data = Data(array);
    if (data.a.size >= data.a.capacity) {
        const SizeType capacity = data.a.capacity == 0 ? 16 : data.a.capacity * 2;
        JsonReserveArray(array, capacity, allocator);
        if (data.a.size >= data.a.capacity)
            return;
    }
    // The library's PushBack does not grow the array once there is room.
    array.PushBack(value, allocator);
}

bool JsonIsHiddenElement(const JsonValue& array, SizeType index)
{
    if (!array.IsArray())
        return false;
    const auto& data = Data(array);
    if (index < data.a.size || index >= data.a.capacity)
        return false;
    return IsMarked(Elements(array)[index]);
}
