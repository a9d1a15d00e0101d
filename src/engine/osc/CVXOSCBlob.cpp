#include "engine/osc/CVXOSCBlob.h"

#include "engine/osc/OSCBytes.h"
#include "engine/osc/OSCArenaPointer.h"

#include <cstring>

namespace oem_ui_process::music_engine {

CVXOSCBlob::CVXOSCBlob(CVXOSCArena* pArena)
    : m_bytes(osc_arena::Resource(pArena))
{
}

char CVXOSCBlob::GetTypeTag() const
{
    return 'b';
}

int CVXOSCBlob::GetSize() const
{
    return 4 + osc_bytes::Padded(static_cast<int>(m_bytes.size()));
}

bool CVXOSCBlob::Encode(char* pBuffer, int capacity, int* pWritten) const
{
    const int size = GetSize();
    if (!HasRoom(pBuffer, capacity, size))
        return false;
    osc_bytes::PutU32(pBuffer, static_cast<std::uint32_t>(m_bytes.size()));
    if (!m_bytes.empty())
        std::memcpy(pBuffer + 4, m_bytes.data(), m_bytes.size());
    std::memset(pBuffer + 4 + m_bytes.size(), 0, static_cast<std::size_t>(size) - 4 - m_bytes.size());
    if (pWritten)
        *pWritten = size;
    return true;
}

bool CVXOSCBlob::Decode(const char* pData, int length, int* pConsumed)
{
    if (!pData || length < 4)
        return false;
    const auto count = static_cast<std::int32_t>(osc_bytes::GetU32(pData));
    // Compared in 64 bits: a count near INT32_MAX must not wrap when padded.
    if (count < 0 || 4 + ((std::int64_t(count) + 3) & ~std::int64_t(3)) > length)
        return false;
    m_bytes.assign(pData + 4, pData + 4 + count);
    if (pConsumed)
        *pConsumed = 4 + osc_bytes::Padded(count);
    return true;
}

std::unique_ptr<CVXOSCData> CVXOSCBlob::Clone() const
{
    // A copy's bytes are on the heap, wherever the original's are.
    return std::make_unique<CVXOSCBlob>(*this);
}

std::string CVXOSCBlob::Dump() const
{
    return "Blob           : " + std::to_string(m_bytes.size()) + " bytes\n";
}

std::string CVXOSCBlob::ToShortString() const
{
    return "Blob " + std::to_string(m_bytes.size()) + " bytes";
}

std::string CVXOSCBlob::ToText() const
{
    return {};
}

bool CVXOSCBlob::FromText(const char*)
{
    return false;
}

} // namespace oem_ui_process::music_engine
