#pragma once

#include "engine/osc/CVXOSCPacketContent.h"
#include "engine/osc/CVXOSCTimeTag.h"
#include "engine/osc/OSCArenaPointer.h"

#include <memory>
#include <memory_resource>
#include <vector>

namespace oem_ui_process::music_engine {

// An OSC bundle: a time tag, kept but never acted on, and the messages and
// bundles it owns, in order.
class CVXOSCBundle : public CVXOSCPacketContent {
public:
    // Elements read from a datagram live in the bundle's arena when it has
    // one, those added by hand on the heap; the pointer's deleter knows
    // which.
    using ElementPointer = osc_arena::Pointer<CVXOSCPacketContent>;
    using Elements = std::pmr::vector<ElementPointer>;

    CVXOSCBundle() = default;
    // A bundle that decodes its elements into the arena, which must outlive
    // it.
    explicit CVXOSCBundle(CVXOSCArena* pArena);
    ~CVXOSCBundle() override;
    CVXOSCBundle(const CVXOSCBundle&) = delete;
    CVXOSCBundle& operator=(const CVXOSCBundle&) = delete;

    const CVXOSCTimeTag& GetTimeTag() const { return m_timeTag; }
    void SetTimeTag(std::int64_t value) { m_timeTag.SetValue(value); }
    const Elements& GetElements() const { return m_elements; }
    void AddElement(std::unique_ptr<CVXOSCPacketContent> element);
    void Clear() { m_elements.clear(); }

    char GetTag() const override { return '#'; }
    bool IsEmpty() const override { return m_elements.empty(); }
    int GetSize() const override;
    bool Encode(char* pBuffer, int capacity, int* pWritten) const override;
    // The elements' size fields are skipped, not trusted: each element
    // decodes itself from all the bytes that follow.
    bool Decode(const char* pData, int length, int* pConsumed) override;
    std::string Dump() const override;
    std::string ToShortString() const override;

private:
    CVXOSCArena* m_pArena = nullptr;
    CVXOSCTimeTag m_timeTag;
    Elements m_elements;
};

} // namespace oem_ui_process::music_engine
