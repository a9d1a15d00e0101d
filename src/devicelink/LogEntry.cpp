#include "devicelink/LogEntry.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"

namespace oem_ui_process {

namespace {

bool ReadUser(const JsonValue& value, bool& out)
{
    // Producers send the flag as a boolean or as a number (non-zero is
    // true); a text, an object or an array is no flag at all.
    if (!value.IsNull() && !value.IsBool() && !value.IsNumber())
        return false;
    out = JsonToBool(value);
    return true;
}

bool ReadText(const JsonValue& value, std::string_view& out)
{
    if (!value.IsNull() && !value.IsString())
        return false;
    out = JsonReadString(value);
    return true;
}

} // namespace

bool LogEntry::Read(const JsonValue& element, LogEntry& entry)
{
    if (!element.IsObject())
        return false;
    const JsonMember* user = JsonLocateMember(element, kUser);
    const JsonMember* category = JsonLocateMember(element, kCategory);
    const JsonMember* severity = JsonLocateMember(element, kSeverity);
    const JsonMember* code = JsonLocateMember(element, kCode);
    const JsonMember* message = JsonLocateMember(element, kMessage);
    if (!user || !category || !severity || !code || !message)
        return false;
    LogEntry read;
    if (!ReadUser(user->value, read.user) || !ReadText(category->value, read.category) ||
        !JsonTryReadNullableUint32(severity->value, read.severity) || !JsonTryReadNullableInt32(code->value, read.code) ||
        !ReadText(message->value, read.message))
        return false;
    entry = read;
    return true;
}

SharedJsonDocument MakeLogsDocument(bool user, std::string_view category, std::int32_t code, std::uint32_t severity,
                                    std::string_view message)
{
    SharedJsonDocument document = NewJsonDocument();
    if (!document)
        return document;
    MemoryPoolAllocator& allocator = document->GetAllocator();
    allocator.SetTag(kLogsDocumentTag);
    document->SetObject();

    JsonValue entry(rapidjson::kObjectType);
    JsonAddBoolMember(entry, LogEntry::kUser, user, allocator);
    JsonAddStringMember(entry, LogEntry::kCategory, category, allocator);
    entry.AddMember(rapidjson::StringRef(LogEntry::kSeverity), JsonValue(severity), allocator);
    entry.AddMember(rapidjson::StringRef(LogEntry::kCode), JsonValue(code), allocator);
    JsonAddStringMember(entry, LogEntry::kMessage, message, allocator);

    JsonValue logs(rapidjson::kArrayType);
    logs.PushBack(entry, allocator);
    document->AddMember(rapidjson::StringRef("logs"), logs, allocator);
    return document;
}

} // namespace oem_ui_process
