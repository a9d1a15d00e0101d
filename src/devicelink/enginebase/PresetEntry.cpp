#include "devicelink/enginebase/PresetEntry.h"

#include "devicelink/JsonRemoveMember.h"
#include "devicelink/enginebase/StorageFile.h"
#include "json/JsonMembers.h"
#include "json/JsonParse.h"
#include "json/JsonReads.h"
#include "json/JsonWriter.h"
#include "json/TraceLog.h"

#include <utility>

namespace oem_ui_process {

namespace {

// A property member of the wrong type counts as absent: a number where a
// text belongs must not show as a name.
bool ReadText(const JsonValue& object, const char* name, std::string& out)
{
    const JsonMember* member = JsonLocateMember(object, name);
    if (!member || !member->value.IsString())
        return false;
    out = JsonReadStdString(member->value);
    return true;
}

// Replaces (or adds) a text member; the name is a constant key.
void ReplaceText(JsonValue& object, const char* name, const std::string& text, MemoryPoolAllocator& allocator)
{
    JsonRemoveMember(object, name);
    JsonAddStringMember(object, name, text, allocator);
}

} // namespace

PresetEntry::PresetEntry(bool bIsPreset, std::int32_t nId, std::string strEngineFile, std::string strLumoFile)
    : m_bIsPreset(bIsPreset)
    , m_nId(nId)
    , m_strEngineFile(std::move(strEngineFile))
    , m_strLumoFile(std::move(strLumoFile))
    , m_strPropertiesFile(m_bIsPreset ? m_strLumoFile : m_strEngineFile)
{
    Reload();
}

void PresetEntry::Reload()
{
    // A preset is only complete when both engines have stored their part.
    if (m_bIsPreset)
        m_bEmpty = !StorageFile::Exists(m_strEngineFile) || !StorageFile::Exists(m_strLumoFile);
    else
        m_bEmpty = !StorageFile::Exists(m_strEngineFile);

    m_bReadOnly = false;
    m_strName.clear();
    m_strComment.clear();
    m_strColor = kDefaultColor;
    if (m_bEmpty)
        return;

    std::string text;
    if (!read_storage_file(m_strPropertiesFile, text))
        return;
    JsonDocument document;
    if (!JsonParse(document, text))
        return;
    if (!document.IsObject())
        return;
    const JsonMember* properties = JsonLocateMember(document, kPropertiesMember);
    if (!properties || !properties->value.IsObject())
        return;
    const JsonValue& object = properties->value;
    if (const JsonMember* readOnly = JsonLocateMember(object, "read_only"))
        m_bReadOnly = JsonToBool(readOnly->value);
    ReadText(object, "name", m_strName);
    ReadText(object, "comment", m_strComment);
    ReadText(object, "color", m_strColor);
}

bool PresetEntry::UpdateProperties(std::string_view strSubPath, const JsonValue& value)
{
    if (!strSubPath.empty())
        return false;
    if (!value.IsObject())
        return false;
    const bool bHasName = JsonLocateMember(value, "name") != nullptr;
    const bool bHasComment = JsonLocateMember(value, "comment") != nullptr;
    const bool bHasColor = JsonLocateMember(value, "color") != nullptr;
    if (!bHasName && !bHasComment && !bHasColor)
        return false;
    // An empty slot has no file to hold properties.
    if (m_bEmpty)
        return false;

    std::string strName;
    std::string strComment;
    std::string strColor = kDefaultColor;
    ReadText(value, "name", strName);
    ReadText(value, "comment", strComment);
    ReadText(value, "color", strColor);
    if (strName == m_strName && strComment == m_strComment && strColor == m_strColor)
        return false;

    std::string text;
    if (!read_storage_file(m_strPropertiesFile, text))
        return false;
    JsonDocument document;
    if (!JsonParse(document, text))
        return false;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    if (!document.IsObject())
        document.SetObject();
    JsonValue& properties = JsonGetOrAddMember(document, kPropertiesMember, allocator);
    if (!properties.IsObject())
        properties.SetObject();
    ReplaceText(properties, "name", strName, allocator);
    ReplaceText(properties, "comment", strComment, allocator);
    ReplaceText(properties, "color", strColor, allocator);

    if (!write_configuration_to_storage(JsonToString(document), m_strPropertiesFile)) {
        TRACE(3, "write_configuration_to_storage(%s) failed\n", m_strPropertiesFile.c_str());
        // The screens must not show properties that the next start would
        // not find.
        return false;
    }
    m_strName = std::move(strName);
    m_strComment = std::move(strComment);
    m_strColor = std::move(strColor);
    return true;
}

void PresetEntry::ToJson(JsonValue& value, MemoryPoolAllocator& allocator) const
{
    value.SetObject();
    JsonAddIntMember(value, "id", m_nId, allocator);
    JsonAddBoolMember(value, "read_only", m_bReadOnly, allocator);
    JsonAddStringMember(value, "name", m_strName, allocator);
    JsonAddStringMember(value, "comment", m_strComment, allocator);
    JsonAddStringMember(value, "color", m_strColor, allocator);
    JsonAddBoolMember(value, "empty", m_bEmpty, allocator);
}

} // namespace oem_ui_process
