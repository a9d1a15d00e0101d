#pragma once

// One slot of the preset table or of a subset table: what the screens list
// for it (empty or not, name, comment, colour, read-only), as read from the
// slot's files. A preset's properties live in the device engine's "lumo_"
// file, a subset's in the engine file itself, under "_config_properties".

#include "json/MemoryPoolAllocator.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace oem_ui_process {

class PresetEntry {
public:
    static constexpr const char* kDefaultColor = "#000000";
    static constexpr const char* kPropertiesMember = "_config_properties";

    // Reads the slot's files at once (Reload). A subset passes no lumo file.
    PresetEntry(bool bIsPreset, std::int32_t nId, std::string strEngineFile, std::string strLumoFile);

    // Re-reads emptiness and properties from the files. A properties file
    // that cannot be read or parsed gives the defaults; it is left alone.
    void Reload();

    // Writes new properties into the properties file: the value's "name",
    // "comment" and "color" (a member left out clears its property). Only an
    // empty sub-path is served. The entry takes the new properties only once
    // the file holds them. Answers whether the file was rewritten.
    bool UpdateProperties(std::string_view strSubPath, const JsonValue& value);

    // {"id", "read_only", "name", "comment", "color", "empty"}.
    void ToJson(JsonValue& value, MemoryPoolAllocator& allocator) const;

    bool IsPreset() const { return m_bIsPreset; }
    std::int32_t GetId() const { return m_nId; }
    const std::string& GetEngineFile() const { return m_strEngineFile; }
    const std::string& GetLumoFile() const { return m_strLumoFile; }
    const std::string& GetPropertiesFile() const { return m_strPropertiesFile; }
    bool IsEmpty() const { return m_bEmpty; }
    bool IsReadOnly() const { return m_bReadOnly; }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetComment() const { return m_strComment; }
    const std::string& GetColor() const { return m_strColor; }

private:
    bool m_bIsPreset;
    std::int32_t m_nId;
    std::string m_strEngineFile;
    std::string m_strLumoFile;
    std::string m_strPropertiesFile;
    bool m_bEmpty = true;
    bool m_bReadOnly = false;
    std::string m_strName;
    std::string m_strComment;
    std::string m_strColor = kDefaultColor;
};

} // namespace oem_ui_process
