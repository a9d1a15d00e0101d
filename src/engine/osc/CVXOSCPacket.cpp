#include "engine/osc/CVXOSCPacket.h"

#include "engine/osc/CVXOSCBundle.h"
#include "engine/osc/CVXOSCMessage.h"

namespace oem_ui_process::music_engine {

namespace {

// What the decoded form of a datagram takes, per byte of the datagram, at
// most for the messages and bundles a control surface sends.
constexpr std::size_t kDecodedPerByte = 8;

} // namespace

CVXOSCPacket::CVXOSCPacket()
    : m_contents(&m_arena)
{
}

CVXOSCPacket::~CVXOSCPacket() = default;

CVXOSCPacket::ContentPointer CVXOSCPacket::DecodeContent(const char* pData, int length, int* pConsumed,
                                                         CVXOSCArena* pArena)
{
    ContentPointer content;
    if (length >= 1 && pData[0] == '/')
        content = osc_arena::Make<CVXOSCPacketContent, CVXOSCMessage>(pArena, pArena);
    else if (length >= 1 && pData[0] == '#')
        content = osc_arena::Make<CVXOSCPacketContent, CVXOSCBundle>(pArena, pArena);
    if (!content || !content->Decode(pData, length, pConsumed))
        return {};
    return content;
}

bool CVXOSCPacket::Decode(const char* pData, int length, int* pConsumed)
{
    // The previous contents and their storage go before the arena is
    // given back: nothing may point into it afterwards.
    Contents(&m_arena).swap(m_contents);
    m_arena.Reset(length > 0 ? kDecodedPerByte * static_cast<std::size_t>(length) : 0);
    if (!pData || length < 1)
        return false;
    m_contents.reserve(1);
    int position = 0;
    while (position < length) {
        int consumed = 0;
        ContentPointer content = DecodeContent(pData + position, length - position, &consumed, &m_arena);
        if (!content)
            return false;
        m_contents.push_back(std::move(content));
        position += consumed;
    }
    if (pConsumed)
        *pConsumed = position;
    return true;
}

} // namespace oem_ui_process::music_engine
