#include "engine/osc/CVXOSCTimeTag.h"

#include "engine/osc/OSCBytes.h"

namespace oem_ui_process::music_engine {

char CVXOSCTimeTag::GetTypeTag() const
{
    return 't';
}

int CVXOSCTimeTag::GetSize() const
{
    return 8;
}

bool CVXOSCTimeTag::Encode(char* pBuffer, int capacity, int* pWritten) const
{
    if (!HasRoom(pBuffer, capacity, 8))
        return false;
    const auto bits = static_cast<std::uint64_t>(m_value);
    osc_bytes::PutU32(pBuffer, static_cast<std::uint32_t>(bits >> 32));
    osc_bytes::PutU32(pBuffer + 4, static_cast<std::uint32_t>(bits));
    if (pWritten)
        *pWritten = 8;
    return true;
}

bool CVXOSCTimeTag::Decode(const char* pData, int length, int* pConsumed)
{
    if (!pData || length < 8)
        return false;
    const std::uint64_t bits = (std::uint64_t(osc_bytes::GetU32(pData)) << 32) | osc_bytes::GetU32(pData + 4);
    m_value = static_cast<std::int64_t>(bits);
    if (pConsumed)
        *pConsumed = 8;
    return true;
}

std::unique_ptr<CVXOSCData> CVXOSCTimeTag::Clone() const
{
    return std::make_unique<CVXOSCTimeTag>(m_value);
}

std::string CVXOSCTimeTag::Dump() const
{
    return "TimeTag        : " + std::to_string(m_value) + "\n";
}

std::string CVXOSCTimeTag::ToShortString() const
{
    return std::to_string(m_value);
}

std::string CVXOSCTimeTag::ToText() const
{
    return std::to_string(m_value);
}

bool CVXOSCTimeTag::FromText(const char* text)
{
    m_value = osc_bytes::LeadingInt32(text);
    return true;
}

} // namespace oem_ui_process::music_engine
