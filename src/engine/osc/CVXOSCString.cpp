#include "engine/osc/CVXOSCString.h"

#include "engine/osc/OSCBytes.h"

#include <cstring>

namespace oem_ui_process::music_engine {

char CVXOSCString::GetTypeTag() const
{
    return 's';
}

int CVXOSCString::GetSize() const
{
    return osc_bytes::Padded(static_cast<int>(m_value.size()) + 1);
}

bool CVXOSCString::Encode(char* pBuffer, int capacity, int* pWritten) const
{
    if (!HasRoom(pBuffer, capacity, GetSize()))
        return false;
    const int written = osc_bytes::PutString(pBuffer, m_value);
    if (pWritten)
        *pWritten = written;
    return true;
}

bool CVXOSCString::Decode(const char* pData, int length, int* pConsumed)
{
    const int size = osc_bytes::PaddedStringSize(pData, length);
    if (size < 0)
        return false;
    m_value.assign(pData, std::strlen(pData));
    if (pConsumed)
        *pConsumed = size;
    return true;
}

std::unique_ptr<CVXOSCData> CVXOSCString::Clone() const
{
    return std::make_unique<CVXOSCString>(m_value);
}

std::string CVXOSCString::Dump() const
{
    return "String         : " + m_value + "\n";
}

std::string CVXOSCString::ToShortString() const
{
    return "'" + m_value + "'";
}

std::string CVXOSCString::ToText() const
{
    // Quoted where the text form would otherwise read it as a number or cut
    // it at the blank.
    const bool bQuote = (!m_value.empty() && m_value[0] >= '0' && m_value[0] <= '9') ||
                        m_value.find(' ') != std::string::npos;
    return bQuote ? "'" + m_value + "'" : m_value;
}

bool CVXOSCString::FromText(const char* text)
{
    if (!text)
        return false;
    const std::size_t length = std::strlen(text);
    const bool bQuote = length >= 1 && (text[0] == '\'' || text[0] == '"');
    if (bQuote && length == 1)
        return false;
    if (bQuote && text[length - 1] == text[0])
        m_value.assign(text + 1, length - 2);
    else
        m_value.assign(text, length);
    return true;
}

} // namespace oem_ui_process::music_engine
