#pragma once

#include "engine/osc/CVXOSCPacketContent.h"

#include <memory>
#include <vector>

namespace oem_ui_process::music_engine {

// The messages and bundles of one datagram, in order.
class CVXOSCPacket {
public:
    using Contents = std::vector<std::unique_ptr<CVXOSCPacketContent>>;

    // Replaces the contents with those of the datagram. Every byte must
    // belong to a content: anything left over fails the whole decode. After
    // a failure the contents are undefined; use them only after success.
    bool Decode(const char* pData, int length, int* pConsumed);
    void Clear() { m_contents.clear(); }
    const Contents& GetContents() const { return m_contents; }

    // The message or bundle that starts at pData, as its first byte says,
    // decoded from at most length bytes; empty when it does not decode.
    static std::unique_ptr<CVXOSCPacketContent> DecodeContent(const char* pData, int length, int* pConsumed);

private:
    Contents m_contents;
};

} // namespace oem_ui_process::music_engine
