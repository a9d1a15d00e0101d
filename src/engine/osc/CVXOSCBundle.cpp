#include "engine/osc/CVXOSCBundle.h"

#include "engine/osc/CVXOSCPacket.h"
#include "engine/osc/OSCBytes.h"

#include <cstring>

namespace oem_ui_process::music_engine {

namespace {

constexpr char kBundleHead[8] = {'#', 'b', 'u', 'n', 'd', 'l', 'e', '\0'};
constexpr int kBundleHeadSize = 16;
// Room reserved for a bundle's elements at most before they decode.
constexpr std::size_t kMaxReserved = 32;

// How many elements the size fields announce, capped; only a guess for the
// room to reserve, since the fields are not trusted.
std::size_t AnnouncedElements(const char* pData, int length)
{
    std::size_t count = 0;
    std::int64_t position = kBundleHeadSize;
    while (position + 4 <= length && count < kMaxReserved) {
        ++count;
        position += 4 + std::int64_t(osc_bytes::GetU32(pData + position));
    }
    return count;
}

} // namespace

CVXOSCBundle::CVXOSCBundle(CVXOSCArena* pArena)
    : m_pArena(pArena)
    , m_elements(osc_arena::Resource(pArena))
{
}

CVXOSCBundle::~CVXOSCBundle() = default;

void CVXOSCBundle::AddElement(std::unique_ptr<CVXOSCPacketContent> element)
{
    m_elements.emplace_back(element.release(), osc_arena::Deleter{false});
}

int CVXOSCBundle::GetSize() const
{
    int size = kBundleHeadSize;
    for (const ElementPointer& element : m_elements)
        size += 4 + element->GetSize();
    return size;
}

bool CVXOSCBundle::Encode(char* pBuffer, int capacity, int* pWritten) const
{
    if (!pBuffer || capacity < GetSize())
        return false;
    std::memcpy(pBuffer, kBundleHead, sizeof kBundleHead);
    m_timeTag.Encode(pBuffer + 8, 8, nullptr);
    int position = kBundleHeadSize;
    for (const ElementPointer& element : m_elements) {
        const int size = element->GetSize();
        int written = 0;
        if (capacity - position < 4 + size ||
            !element->Encode(pBuffer + position + 4, capacity - position - 4, &written))
            return false;
        osc_bytes::PutU32(pBuffer + position, static_cast<std::uint32_t>(written));
        position += 4 + written;
    }
    if (pWritten)
        *pWritten = position;
    return true;
}

bool CVXOSCBundle::Decode(const char* pData, int length, int* pConsumed)
{
    m_elements.clear();
    if (!pData || length < kBundleHeadSize || std::memcmp(pData, kBundleHead, 7) != 0)
        return false;
    m_timeTag.Decode(pData + 8, 8, nullptr);
    m_elements.reserve(AnnouncedElements(pData, length));
    int position = kBundleHeadSize;
    while (position < length) {
        // The size field and at least the element's tag byte.
        if (length - position < 5)
            return false;
        position += 4;
        int consumed = 0;
        ElementPointer element = CVXOSCPacket::DecodeContent(pData + position, length - position, &consumed, m_pArena);
        if (!element)
            return false;
        m_elements.push_back(std::move(element));
        position += consumed;
    }
    if (pConsumed)
        *pConsumed = position;
    return true;
}

std::string CVXOSCBundle::Dump() const
{
    std::string text = "######## VXOSCBundle\n";
    text += "Encoded Size   : " + std::to_string(GetSize()) + "\n";
    text += m_timeTag.Dump() + "\n";
    text += "Content        : (" + std::to_string(m_elements.size()) + ")\n";
    for (const ElementPointer& element : m_elements) {
        text += "----------------------------\n";
        text += "Element Size   : " + std::to_string(element->GetSize()) + "\n\n";
        text += element->Dump() + "\n";
    }
    return text + "VXOSCBundle ########\n";
}

std::string CVXOSCBundle::ToShortString() const
{
    std::string text = "VXOSCBundle   : " + std::to_string(GetSize()) + " bytes / " +
                       std::to_string(m_elements.size()) + " elems @ TimeTag " + m_timeTag.ToShortString() + ":\n";
    for (const ElementPointer& element : m_elements)
        text += element->ToShortString();
    return text + "\n";
}

} // namespace oem_ui_process::music_engine
