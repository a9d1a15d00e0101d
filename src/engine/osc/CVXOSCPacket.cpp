#include "engine/osc/CVXOSCPacket.h"

#include "engine/osc/CVXOSCBundle.h"
#include "engine/osc/CVXOSCMessage.h"

namespace oem_ui_process::music_engine {

std::unique_ptr<CVXOSCPacketContent> CVXOSCPacket::DecodeContent(const char* pData, int length, int* pConsumed)
{
    std::unique_ptr<CVXOSCPacketContent> content;
    if (length >= 1 && pData[0] == '/')
        content = std::make_unique<CVXOSCMessage>();
    else if (length >= 1 && pData[0] == '#')
        content = std::make_unique<CVXOSCBundle>();
    if (!content || !content->Decode(pData, length, pConsumed))
        return {};
    return content;
}

bool CVXOSCPacket::Decode(const char* pData, int length, int* pConsumed)
{
    m_contents.clear();
    if (!pData || length < 1)
        return false;
    int position = 0;
    while (position < length) {
        int consumed = 0;
        std::unique_ptr<CVXOSCPacketContent> content = DecodeContent(pData + position, length - position, &consumed);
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
