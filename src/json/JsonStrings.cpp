#include "json/JsonStrings.h"

#include "json/FixedCapacityString.h"
#include "json/JsonMembers.h"

#include <cstdio>
#include <cstring>

namespace fcs = fixed_capacity_string;
using rapidjson::SizeType;

namespace {

constexpr std::size_t kMaxStringLength = UINT32_MAX - 1;

int PrintLength(std::size_t length)
{
    return length > INT32_MAX ? INT32_MAX : static_cast<int>(length);
}

// Which values are owned copies rather than references to constant text.
bool IsOwnedString(const JsonValue& value)
{
    return value.IsString() && fcs::Capacity(value) != 0;
}

// What a copy does with strings that refer to constant text.
enum class EConstantText { kReference, kCopy };

void CopyString(JsonValue& target, const JsonValue& source, MemoryPoolAllocator& allocator,
                unsigned minStringCapacity, EConstantText constants)
{
    if (!IsOwnedString(source) && constants == EConstantText::kReference) {
        target.SetString(rapidjson::StringRef(source.GetString(), source.GetStringLength()));
        return;
    }
    const SizeType length = source.GetStringLength();
    if (minStringCapacity == 0) {
        target.SetString(source.GetString(), length, allocator);
        return;
    }
    JsonValue fresh;
    SetStringRaw(fresh, source.GetString(), length, &allocator, length > minStringCapacity ? length : minStringCapacity);
    target.Swap(fresh);
}

void DeepCopy(JsonValue& target, const JsonValue& source, MemoryPoolAllocator& allocator,
              unsigned minStringCapacity, EConstantText constants)
{
    switch (source.GetType()) {
    case rapidjson::kObjectType: {
        target.SetObject();
        for (auto m = source.MemberBegin(); m != source.MemberEnd(); ++m) {
            JsonValue name;
            CopyString(name, m->name, allocator, minStringCapacity, constants);
            JsonValue value;
            DeepCopy(value, m->value, allocator, minStringCapacity, constants);
            target.AddMember(name, value, allocator);
        }
        break;
    }
    case rapidjson::kArrayType: {
        target.SetArray();
        target.Reserve(source.Size(), allocator);
        for (auto e = source.Begin(); e != source.End(); ++e) {
            JsonValue value;
            DeepCopy(value, *e, allocator, minStringCapacity, constants);
            target.PushBack(value, allocator);
        }
        break;
    }
    case rapidjson::kStringType:
        CopyString(target, source, allocator, minStringCapacity, constants);
        break;
    default:
        JsonAssignScalar(target, source);
        break;
    }
}

JsonValue& CopyInto(JsonValue& target, const JsonValue& source, MemoryPoolAllocator& allocator,
                    unsigned minStringCapacity, EConstantText constants)
{
    if (allocator.IsProhibited()) {
        std::printf("rapidJson: CopyFrom Allocation is prohibited from this allocator\n");
        return target;
    }
    JsonValue copy;
    DeepCopy(copy, source, allocator, minStringCapacity, constants);
    target.Swap(copy);
    return target;
}

const JsonMember* FindQuietly(const JsonValue& object, const JsonValue& name)
{
    const SizeType length = name.GetStringLength();
    const char* text = name.GetString();
    for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m) {
        if (m->name.GetStringLength() == length &&
            (m->name.GetString() == text || std::memcmp(m->name.GetString(), text, length) == 0))
            return &*m;
    }
    return nullptr;
}

} // namespace

std::size_t JsonCutAtCharacter(const char* text, std::size_t length, std::size_t limit)
{
    if (length <= limit)
        return length;
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

void JsonAssignScalar(JsonValue& target, const JsonValue& source)
{
    if (source.IsNull())
        target.SetNull();
    else if (source.IsBool())
        target.SetBool(source.GetBool());
    else if (source.IsDouble())
        target.SetDouble(source.GetDouble());
    else if (source.IsInt())
        target.SetInt(source.GetInt());
    else if (source.IsUint())
        target.SetUint(source.GetUint());
    else if (source.IsInt64())
        target.SetInt64(source.GetInt64());
    else if (source.IsUint64())
        target.SetUint64(source.GetUint64());
}


JsonValue& SetStringRaw(JsonValue& value, const char* text, std::size_t length, MemoryPoolAllocator* allocator,
                        unsigned maxLength)
{
    if (!text)
        length = 0;
    if (length > kMaxStringLength)
        length = kMaxStringLength;

    if (!fcs::IsFixedCapacity(value)) {
        if (!allocator || (length > 0 && maxLength == 0)) {
            std::printf("rapidjson: SetStringRaw(%.*s): error: allocator(%p) missing or max_length(%u) == 0\n",
                        PrintLength(length), text ? text : "", static_cast<void*>(allocator), maxLength);
            return value;
        }
        if (allocator->IsProhibited())
            std::printf("rapidjson: SetStringRaw(%.*s): error: allocation prohibited\n", PrintLength(length),
                        text ? text : "");
        const SizeType capacity = maxLength >= kMaxStringLength ? static_cast<SizeType>(kMaxStringLength + 1)
                                                                : static_cast<SizeType>(maxLength + 1);
        char* buffer = static_cast<char*>(allocator->Malloc(capacity));
        if (!buffer)
            return value;
        fcs::Adopt(value, buffer, capacity, "", 0);
    }

    const SizeType capacity = fcs::Capacity(value);
    if (length >= capacity) {
        if (allocator) {
            const auto needed = static_cast<SizeType>(length + 1);
            char* old = fcs::HeapBuffer(value);
            // A string kept inside the value has no block to grow.
            char* buffer = old ? static_cast<char*>(allocator->Realloc(old, capacity, needed))
                               : static_cast<char*>(allocator->Malloc(needed));
            if (!buffer)
                return value;
            fcs::Adopt(value, buffer, needed, text, static_cast<SizeType>(length));
            return value;
        }
        std::printf("rapidjson: SetStringRaw: fixed string too small\n");
        length = JsonCutAtCharacter(text, length, capacity - 1);
    }
    fcs::WriteInPlace(value, text ? text : "", static_cast<SizeType>(length));
    return value;
}

JsonValue& SetString(JsonValue& value, const char* text, std::size_t length, MemoryPoolAllocator& allocator,
                     unsigned maxLength)
{
    if (allocator.IsProhibited()) {
        std::printf("rapidJson: SetString(%.*s): Allocation is Prohibited\n", PrintLength(length), text ? text : "");
        return value;
    }
    return SetStringRaw(value, text, length, &allocator, maxLength);
}

JsonValue& UpdateString(JsonValue& value, const char* text, std::size_t length, MemoryPoolAllocator* allocator)
{
    const SizeType capacity = fcs::Capacity(value);
    if (capacity == 0) {
        std::printf("rapidjson::UpdateString: (%.*s) not a string or fixed length(%u) is null\n", PrintLength(length),
                    text ? text : "", capacity);
        return value;
    }
    return SetStringRaw(value, text, length, allocator, capacity - 1);
}

void UpdateFrom_Parser(const JsonValue& source, JsonValue& target)
{
    if (source.IsObject()) {
        if (!target.IsObject())
            return;
        // The first unknown member is named; the others are only counted,
        // so that an object of a million unknown members traces two lines,
        // not a million.
        SizeType unknown = 0;
        for (auto m = source.MemberBegin(); m != source.MemberEnd(); ++m) {
            const JsonMember* found = FindQuietly(target, m->name);
            if (!found) {
                if (unknown++ == 0)
                    std::printf("rapidjson: UpdateFrom_Parser: member(%s) not found in target\n", m->name.GetString());
                continue;
            }
            UpdateFrom_Parser(m->value, const_cast<JsonMember*>(found)->value);
        }
        if (unknown > 1)
            std::printf("rapidjson: UpdateFrom_Parser: %u more members not found in target\n", unknown - 1);
        return;
    }
    if (source.IsArray()) {
        if (!target.IsArray())
            return;
        for (SizeType i = 0; i < source.Size(); ++i) {
            if (i >= target.Size()) {
                std::printf("rapidjson: UpdateFrom_Parser: index(%u) out of range\n", i);
                return;
            }
            UpdateFrom_Parser(source[i], target[i]);
        }
        return;
    }
    const bool sourceIsString = source.IsString();
    const bool targetIsString = target.IsString();
    if (sourceIsString && targetIsString) {
        UpdateString(target, source.GetString(), source.GetStringLength(), nullptr);
    } else if (!sourceIsString && !targetIsString) {
        JsonAssignScalar(target, source);
    } else if (source.IsNull()) {
        UpdateString(target, "", 0, nullptr);
    } else if (sourceIsString) {
        std::printf("rapidjson: UpdateFrom_Parser: source(%s) is a string but target is not\n", source.GetString());
    } else {
        std::printf("rapidjson: UpdateFrom_Parser: target(%s) is a string but source is not neither a null\n",
                    target.GetString());
    }
}

JsonValue& JsonCopyFrom(JsonValue& target, const JsonValue& source, MemoryPoolAllocator& allocator,
                        unsigned minStringCapacity)
{
    return CopyInto(target, source, allocator, minStringCapacity, EConstantText::kReference);
}

JsonValue& JsonCopyOwned(JsonValue& target, const JsonValue& source, MemoryPoolAllocator& allocator)
{
    return CopyInto(target, source, allocator, 0, EConstantText::kCopy);
}

bool JsonOwnsAllStrings(const JsonValue& value)
{
    switch (value.GetType()) {
    case rapidjson::kObjectType:
        for (auto m = value.MemberBegin(); m != value.MemberEnd(); ++m) {
            if (!IsOwnedString(m->name) || !JsonOwnsAllStrings(m->value))
                return false;
        }
        return true;
    case rapidjson::kArrayType:
        for (auto e = value.Begin(); e != value.End(); ++e) {
            if (!JsonOwnsAllStrings(*e))
                return false;
        }
        return true;
    case rapidjson::kStringType:
        return IsOwnedString(value);
    default:
        return true;
    }
}
