#include "engine/osc/CVXOSCInt32.h"

#include "engine/osc/OSCBytes.h"

namespace oem_ui_process::music_engine {

char CVXOSCInt32::GetTypeTag() const
{
    return 'i';
}

int CVXOSCInt32::GetSize() const
{
    return 4;
}

bool CVXOSCInt32::Encode(char* pBuffer, int capacity, int* pWritten) const
{
    if (!HasRoom(pBuffer, capacity, 4))
        return false;
    osc_bytes::PutU32(pBuffer, static_cast<std::uint32_t>(m_value));
    if (pWritten)
        *pWritten = 4;
    return true;
}

bool CVXOSCInt32::Decode(const char* pData, int length, int* pConsumed)
{
    if (!pData || length < 4)
        return false;
    m_value = static_cast<std::int32_t>(osc_bytes::GetU32(pData));
    if (pConsumed)
        *pConsumed = 4;
    return true;
}

std::unique_ptr<CVXOSCData> CVXOSCInt32::Clone() const
{
    return std::make_unique<CVXOSCInt32>(m_value);
}

std::string CVXOSCInt32::Dump() const
{
    return "Int32          : " + std::to_string(m_value) + "\n";
}

std::string CVXOSCInt32::ToShortString() const
{
    return std::to_string(m_value);
}

std::string CVXOSCInt32::ToText() const
{
    return std::to_string(m_value);
}

bool CVXOSCInt32::FromText(const char* text)
{
    m_value = osc_bytes::LeadingInt32(text);
    return true;
}

} // namespace oem_ui_process::music_engine
