#include "devicelink/remote/MergeFrom_Parser.h"

#include "json/JsonResizeInPlace.h"
#include "json/JsonStrings.h"

#include <cstdio>
#include <cstring>

namespace {

using rapidjson::SizeType;

JsonValue* FindMemberByName(JsonValue& object, const JsonValue& name)
{
    const SizeType length = name.GetStringLength();
    const char* text = name.GetString();
    for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m) {
        if (m->name.GetStringLength() == length && std::memcmp(m->name.GetString(), text, length) == 0)
            return &m->value;
    }
    return nullptr;
}

void AppendCopy(JsonValue& array, const JsonValue& source, MemoryPoolAllocator& allocator)
{
    JsonValue copy;
    JsonCopyFrom(copy, source, allocator, 0);
    JsonAppendElement(array, copy, allocator);
}

void MergeObject(const JsonValue& source, JsonValue& target, MemoryPoolAllocator& allocator)
{
    if (!target.IsObject())
        target.SetObject();
    for (auto m = source.MemberBegin(); m != source.MemberEnd(); ++m) {
        if (JsonValue* existing = FindMemberByName(target, m->name)) {
            MergeFrom_Parser(m->value, *existing, allocator);
            continue;
        }
        JsonValue name;
        SetStringRaw(name, m->name.GetString(), m->name.GetStringLength(), &allocator, m->name.GetStringLength());
        JsonValue value;
        JsonCopyFrom(value, m->value, allocator, 0);
        target.AddMember(name, value, allocator);
    }
}

void MergeArray(const JsonValue& source, JsonValue& target, MemoryPoolAllocator& allocator)
{
    if (!target.IsArray()) {
        target.SetArray();
        // Reserved slots are constructed as nulls, so the resize below finds
        // nothing to revive in them.
        JsonReserveArray(target, source.Size(), allocator);
    }
    if (target.Size() != source.Size())
        JsonResizeInPlace(target, source.Size());
    for (SizeType i = 0; i < source.Size(); ++i) {
        if (i < target.Size()) {
            MergeFrom_Parser(source[i], target[i], allocator);
            continue;
        }
        std::printf("rapidjson: MergeFrom_Parser: index(%u) out of range\n", i);
        AppendCopy(target, source[i], allocator);
    }
}

void MergeScalar(const JsonValue& source, JsonValue& target, MemoryPoolAllocator& allocator)
{
    const bool sourceIsString = source.IsString();
    const bool targetIsString = target.IsString();
    if (!sourceIsString && !targetIsString) {
        JsonAssignScalar(target, source);
    } else if (sourceIsString && targetIsString) {
        UpdateString(target, source.GetString(), source.GetStringLength(), &allocator);
    } else if (source.IsNull()) {
        UpdateString(target, "", 0, &allocator);
    } else if (sourceIsString) {
        std::printf("rapidjson: UpdateFrom_Parser: source(%s) is a string but target is not\n", source.GetString());
    } else {
        std::printf("rapidjson: UpdateFrom_Parser: target(%s) is a string but source is not neither a null\n",
                    target.GetString());
    }
}

} // namespace

void MergeFrom_Parser(const JsonValue& source, JsonValue& target, MemoryPoolAllocator& allocator)
{
    if (source.IsObject())
        MergeObject(source, target, allocator);
    else if (source.IsArray())
        MergeArray(source, target, allocator);
    else
        MergeScalar(source, target, allocator);
}

