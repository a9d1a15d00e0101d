#include "json/ChangeDocument.h"

#include "json/JsonMembers.h"
#include "json/JsonStrings.h"

SharedJsonDocument NewChangeDocument(std::string_view path, const JsonValue& value)
{
    SharedJsonDocument document = NewJsonDocument();
    if (!document)
        return document;
    MemoryPoolAllocator& allocator = document->GetAllocator();
    document->SetObject();
    JsonAddStringMember(*document, "path", path, allocator);
    JsonValue copy;
    JsonCopyFrom(copy, value, allocator);
    document->AddMember(rapidjson::StringRef("value"), copy, allocator);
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
    JsonValue change(rapidjson::kObjectType);
    JsonAddStringMember(change, "path", path, allocator);
    JsonValue copy;
    JsonCopyFrom(copy, value, allocator);
    change.AddMember(rapidjson::StringRef("value"), copy, allocator);
    document.PushBack(change, allocator);
}
