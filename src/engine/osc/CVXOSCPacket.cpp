#include "engine/osc/CVXOSCPacket.h"

#include "engine/osc/CVXOSCBundle.h"
#include "engine/osc/CVXOSCMessage.h"

namespace oem_ui_process::music_engine {

std::unique_ptr<CVXOSCPacketContent> CVXOSCPacket::MakeContent(char tag)
{
    if (tag == '/')
        return std::make_unique<CVXOSCMessage>();
    if (tag == '#')
        return std::make_unique<CVXOSCBundle>();
    return {};
}

bool CVXOSCPacket::Decode(const char* pData, int length, int* pConsumed)
{
    m_contents.clear();
    if (!pData || length < 1)
        return false;
    int position = 0;
    while (position < length) {
        std::unique_ptr<CVXOSCPacketContent> content = MakeContent(pData[position]);
        int consumed = 0;
        if (!content || !content->Decode(pData + position, length - position, &consumed))
            return false;
        m_contents.push_back(std::move(content));
        position += consumed;
    }
    if (pConsumed)
        *pConsumed = position;
    return true;
}

} // namespace oem_ui_process::music_engine
