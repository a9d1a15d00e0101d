#include "engine/osc/CVXOSCString.h"

#include "engine/osc/CVXOSCArena.h"
#include "engine/osc/OSCBytes.h"

#include <cstring>

namespace oem_ui_process::music_engine {

CVXOSCString::CVXOSCString(const CVXOSCString& other)
    : CVXOSCData(other)
    , m_owned(other.m_value)
    , m_value(m_owned)
{
}

CVXOSCString& CVXOSCString::operator=(const CVXOSCString& other)
{
    SetValue(other.m_value);
    return *this;
}

void CVXOSCString::SetValue(std::string_view value)
{
    // assign copes with a value that views m_owned itself.
    m_owned.assign(value);
    m_value = m_owned;
}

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
    int textLength = 0;
    const int size = osc_bytes::PaddedStringSize(pData, length, &textLength);
    if (size < 0)
        return false;
    const auto count = static_cast<std::size_t>(textLength);
    if (m_pArena) {
        char* pText = static_cast<char*>(m_pArena->Allocate(count, 1));
        std::memcpy(pText, pData, count);
        m_value = std::string_view(pText, count);
    } else {
        SetValue(std::string_view(pData, count));
    }
    if (pConsumed)
        *pConsumed = size;
    return true;
}

std::unique_ptr<CVXOSCData> CVXOSCString::Clone() const
{
    return std::make_unique<CVXOSCString>(GetValue());
}

std::string CVXOSCString::Dump() const
{
    std::string text = "String         : ";
    text += m_value;
    return text + "\n";
}

std::string CVXOSCString::ToShortString() const
{
    std::string text = "'";
    text += m_value;
    return text + "'";
}

std::string CVXOSCString::ToText() const
{
    // Quoted where the text form would otherwise read it as a number or cut
    // it at the blank.
    const bool bQuote = (!m_value.empty() && m_value[0] >= '0' && m_value[0] <= '9') ||
                        m_value.find(' ') != std::string::npos;
    return bQuote ? ToShortString() : std::string(m_value);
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
        SetValue(std::string_view(text + 1, length - 2));
    else
        SetValue(std::string_view(text, length));
    return true;
}

} // namespace oem_ui_process::music_engine
