#pragma once

#include "engine/osc/CVXOSCArena.h"
#include "engine/osc/CVXOSCPacketContent.h"
#include "engine/osc/OSCArenaPointer.h"

#include <memory_resource>
#include <vector>

namespace oem_ui_process::music_engine {

// The messages and bundles of one datagram, in order. They live in the
// packet's arena until the next Decode or the packet's end, so that
// decoding a typical datagram does not touch the heap.
class CVXOSCPacket {
public:
    using ContentPointer = osc_arena::Pointer<CVXOSCPacketContent>;
    using Contents = std::pmr::vector<ContentPointer>;

    CVXOSCPacket();
    ~CVXOSCPacket();
    CVXOSCPacket(const CVXOSCPacket&) = delete;
    CVXOSCPacket& operator=(const CVXOSCPacket&) = delete;

    // Replaces the contents with those of the datagram. Every byte must
    // belong to a content: anything left over fails the whole decode. After
    // a failure the contents are undefined; use them only after success.
    bool Decode(const char* pData, int length, int* pConsumed);
    void Clear() { m_contents.clear(); }
    const Contents& GetContents() const { return m_contents; }

    // The message or bundle that starts at pData, as its first byte says,
    // decoded from at most length bytes into the arena (which must outlive
    // it), or onto the heap without one; empty when it does not decode.
    static ContentPointer DecodeContent(const char* pData, int length, int* pConsumed, CVXOSCArena* pArena = nullptr);

private:
    CVXOSCArena m_arena;
    // Declared after the arena, whose memory it uses.
    Contents m_contents;
};

} // namespace oem_ui_process::music_engine
