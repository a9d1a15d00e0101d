#include "CTestRotaryOverlay.h"

#include "json/Json.h"

namespace quarna_test {

bool CTestRotaryOverlay::Configure(bool bStorage, const std::string& strSubPath, const JsonValue& value)
{
    const std::string text = JsonToString(value);
    m_Calls.push_back({bStorage, strSubPath, text});
    if (!strSubPath.empty() || text == m_strState)
        return false;
    m_strState = text;
    m_Notifier.NotifyChanged(bStorage);
    return true;
}

void CTestRotaryOverlay::ToJson(bool, JsonValue& value, MemoryPoolAllocator& allocator)
{
    JsonDocument state;
    JsonParse(state, m_strState);
    JsonCopyFrom(value, state, allocator);
}

} // namespace quarna_test
