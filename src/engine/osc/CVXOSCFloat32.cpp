#include "engine/osc/CVXOSCFloat32.h"

#include "engine/osc/OSCBytes.h"

#include <cstring>

namespace oem_ui_process::music_engine {

char CVXOSCFloat32::GetTypeTag() const
{
    return 'f';
}

int CVXOSCFloat32::GetSize() const
{
    return 4;
}

bool CVXOSCFloat32::Encode(char* pBuffer, int capacity, int* pWritten) const
{
    if (!HasRoom(pBuffer, capacity, 4))
        return false;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &m_value, 4);
    osc_bytes::PutU32(pBuffer, bits);
    if (pWritten)
        *pWritten = 4;
    return true;
}

bool CVXOSCFloat32::Decode(const char* pData, int length, int* pConsumed)
{
    if (!pData || length < 4)
        return false;
    const std::uint32_t bits = osc_bytes::GetU32(pData);
    std::memcpy(&m_value, &bits, 4);
    if (pConsumed)
        *pConsumed = 4;
    return true;
}

std::unique_ptr<CVXOSCData> CVXOSCFloat32::Clone() const
{
    return std::make_unique<CVXOSCFloat32>(m_value);
}

std::string CVXOSCFloat32::Dump() const
{
    return "Float32        : " + osc_bytes::FixedSix(m_value) + "\n";
}

std::string CVXOSCFloat32::ToShortString() const
{
    return osc_bytes::FixedSix(m_value);
}

std::string CVXOSCFloat32::ToText() const
{
    // Trailing zeros go but the point stays, so that the text still reads
    // back as a float ("2." rather than "2", an int32).
    std::string text = osc_bytes::FixedSix(m_value);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
    }
    return text;
}

bool CVXOSCFloat32::FromText(const char* text)
{
    m_value = static_cast<float>(osc_bytes::LeadingDouble(text));
    return true;
}

} // namespace oem_ui_process::music_engine
