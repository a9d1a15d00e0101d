#include "json/JsonMembers.h"

#include "json/JsonStrings.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

bool NameEquals(const JsonValue& memberName, const char* name, rapidjson::SizeType length)
{
    if (memberName.GetStringLength() != length)
        return false;
    const char* text = memberName.GetString();
    return text == name || std::memcmp(text, name, length) == 0;
}

const JsonMember* Locate(const JsonValue& object, const char* name, std::size_t length)
{
    if (!object.IsObject()) {
        std::printf("not an object [%.*s]\n", static_cast<int>(length), name);
        return nullptr;
    }
    if (length > UINT32_MAX)
        return nullptr;
    const auto size = static_cast<rapidjson::SizeType>(length);
    for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m) {
        if (NameEquals(m->name, name, size))
            return &*m;
    }
    return nullptr;
}

const JsonValue& Find(const JsonValue& object, const char* name, std::size_t length)
{
    if (const JsonMember* member = Locate(object, name, length))
        return member->value;
    std::printf("rapidJson: member %.*s not found; please fix it!\n", static_cast<int>(length), name);
    return JsonSharedNull();
}

std::string_view NameOf(const JsonValue& name)
{
    if (!name.IsString())
        return {};
    return {name.GetString(), name.GetStringLength()};
}

} // namespace

const JsonValue& JsonSharedNull()
{
    static const JsonValue null;
    return null;
}

const JsonMember* JsonLocateMember(const JsonValue& object, const char* name)
{
    return Locate(object, name, std::strlen(name));
}

const JsonMember* JsonLocateMember(const JsonValue& object, std::string_view name)
{
    return Locate(object, name.data(), name.size());
}

const JsonMember* JsonLocateMember(const JsonValue& object, const JsonValue& name)
{
    const std::string_view text = NameOf(name);
    return Locate(object, text.data(), text.size());
}

JsonMember* JsonLocateMember(JsonValue& object, const char* name)
{
    return const_cast<JsonMember*>(JsonLocateMember(static_cast<const JsonValue&>(object), name));
}

JsonMember* JsonLocateMember(JsonValue& object, std::string_view name)
{
    return const_cast<JsonMember*>(JsonLocateMember(static_cast<const JsonValue&>(object), name));
}

JsonMember* JsonLocateMember(JsonValue& object, const JsonValue& name)
{
    return const_cast<JsonMember*>(JsonLocateMember(static_cast<const JsonValue&>(object), name));
}

const JsonValue& JsonFindMember(const JsonValue& object, const char* name)
{
    return Find(object, name, std::strlen(name));
}

const JsonValue& JsonFindMember(const JsonValue& object, std::string_view name)
{
    return Find(object, name.data(), name.size());
}

const JsonValue& JsonFindMember(const JsonValue& object, const JsonValue& name)
{
    const std::string_view text = NameOf(name);
    return Find(object, text.data(), text.size());
}

bool JsonHasMember(const JsonValue& value, const char* name)
{
    return Locate(value, name, std::strlen(name)) != nullptr;
}

bool JsonHasMember(const JsonValue& value, std::string_view name)
{
    return Locate(value, name.data(), name.size()) != nullptr;
}

JsonValue& JsonGetOrAddMember(JsonValue& value, const char* name, MemoryPoolAllocator& allocator)
{
    if (!value.IsObject())
        value.SetObject();
    if (JsonMember* member = JsonLocateMember(value, name))
        return member->value;
    value.AddMember(rapidjson::StringRef(name), JsonValue(), allocator);
    return (value.MemberEnd() - 1)->value;
}

JsonValue& JsonGetOrAddMemberCopy(JsonValue& value, std::string_view key, MemoryPoolAllocator& allocator)
{
    if (!value.IsObject())
        value.SetObject();
    if (JsonMember* member = JsonLocateMember(value, key))
        return member->value;
    JsonValue name;
    SetStringRaw(name, key.data(), key.size(), &allocator, static_cast<unsigned>(key.size()));
    JsonValue null;
    value.AddMember(name, null, allocator);
    return (value.MemberEnd() - 1)->value;
}

JsonValue& JsonAddStringMember(JsonValue& object, const char* name, std::string_view text,
                               MemoryPoolAllocator& allocator)
{
    return JsonAddStringMember(object, name, text, allocator, static_cast<unsigned>(text.size()));
}

JsonValue& JsonAddStringMember(JsonValue& object, const char* name, std::string_view text,
                               MemoryPoolAllocator& allocator, unsigned maxLength)
{
    JsonValue value;
    SetStringRaw(value, text.data(), text.size(), &allocator, maxLength);
    object.AddMember(rapidjson::StringRef(name), value, allocator);
    return object;
}

JsonValue& JsonAddIntMember(JsonValue& object, const char* name, int value, MemoryPoolAllocator& allocator)
{
    object.AddMember(rapidjson::StringRef(name), JsonValue(value), allocator);
    return object;
}

JsonValue& JsonAddBoolMember(JsonValue& object, const char* name, bool value, MemoryPoolAllocator& allocator)
{
    object.AddMember(rapidjson::StringRef(name), JsonValue(value), allocator);
    return object;
}

bool JsonToBool(const JsonValue& value)
{
    if (value.IsBool())
        return value.GetBool();
    if (!value.IsNumber())
        return false;
    if (value.IsDouble())
        return value.GetDouble() != 0.0;
    if (value.IsInt64())
        return value.GetInt64() != 0;
    return value.GetUint64() != 0;
}

double JsonToDouble(const JsonValue& value)
{
    if (value.IsDouble())
        return value.GetDouble();
    if (value.IsInt())
        return value.GetInt();
    if (value.IsUint())
        return value.GetUint();
    if (value.IsInt64())
        return static_cast<double>(value.GetInt64());
    if (value.IsUint64())
        return static_cast<double>(value.GetUint64());
    return 0.0;
}

SharedJsonDocument NewJsonDocument()
{
    try {
        return std::make_shared<JsonDocument>();
    } catch (const std::bad_alloc&) {
        return {};
    }
}
