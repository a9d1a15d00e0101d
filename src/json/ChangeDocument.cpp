#include "json/ChangeDocument.h"

#include "json/JsonMembers.h"
#include "json/JsonStrings.h"

namespace {

// {"path": path, "value": value} with every string owned by the allocator.
JsonValue MakeChange(std::string_view path, const JsonValue& value, MemoryPoolAllocator& allocator)
{
    JsonValue change(rapidjson::kObjectType);
    change.AddMember(JsonValue("path", allocator),
                     JsonValue(path.data(), static_cast<rapidjson::SizeType>(path.size()), allocator), allocator);
    JsonValue copy;
    JsonCopyOwned(copy, value, allocator);
    change.AddMember(JsonValue("value", allocator), copy, allocator);
    return change;
}

} // namespace

SharedJsonDocument NewChangeDocument(std::string_view path, const JsonValue& value)
{
    SharedJsonDocument document = NewJsonDocument();
    if (!document)
        return document;
    JsonValue change = MakeChange(path, value, document->GetAllocator());
    static_cast<JsonValue&>(*document).Swap(change);
    return document;
}

void AppendChangeDocument(const SharedJsonDocument& ptrjsList, std::string_view path, const JsonValue& value)
{
    if (!ptrjsList)
        return;
    JsonDocument& document = *ptrjsList;
    if (document.IsNull())
        document.SetArray();
    if (!document.IsArray())
        return;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    document.PushBack(MakeChange(path, value, allocator), allocator);
}

SharedConstJsonDocument JsonOwningDocument(const SharedConstJsonDocument& ptrjsDocument)
{
    if (!ptrjsDocument || JsonOwnsAllStrings(*ptrjsDocument))
        return ptrjsDocument;
    SharedJsonDocument copy = NewJsonDocument();
    if (copy)
        JsonCopyOwned(*copy, *ptrjsDocument, copy->GetAllocator());
    return copy;
}
