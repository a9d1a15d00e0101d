#include "CHeadlessRotaryOverlay.h"

#include "json/Json.h"

bool CHeadlessRotaryOverlay::Configure(bool bStorage, const std::string& strSubPath, const JsonValue& value)
{
    if (!strSubPath.empty() || !value.IsObject())
        return false;
    const std::string text = JsonToString(value);
    if (text == m_strState)
        return false;
    m_strState = text;
    m_Notifier.NotifyChanged(bStorage);
    return true;
}

void CHeadlessRotaryOverlay::ToJson(bool, JsonValue& value, MemoryPoolAllocator& allocator)
{
    JsonDocument state;
    JsonParse(state, m_strState);
    JsonCopyFrom(value, state, allocator);
}
