#pragma once

#include "engine/osc/CVXOSCData.h"

#include <memory_resource>
#include <vector>

namespace oem_ui_process::music_engine {

class CVXOSCArena;

// A blob argument ('b'): a big-endian int32 count, the bytes, NULs up to a
// multiple of 4. It has no text form.
class CVXOSCBlob : public CVXOSCData {
public:
    CVXOSCBlob() = default;
    explicit CVXOSCBlob(const std::vector<char>& bytes) : m_bytes(bytes.begin(), bytes.end()) {}
    // Decodes its bytes into the arena, which must outlive it.
    explicit CVXOSCBlob(CVXOSCArena* pArena);

    const std::pmr::vector<char>& GetValue() const { return m_bytes; }

    char GetTypeTag() const override;
    int GetSize() const override;
    bool Encode(char* pBuffer, int capacity, int* pWritten) const override;
    bool Decode(const char* pData, int length, int* pConsumed) override;
    std::unique_ptr<CVXOSCData> Clone() const override;
    std::string Dump() const override;
    std::string ToShortString() const override;
    std::string ToText() const override;
    bool FromText(const char* text) override;

private:
    std::pmr::vector<char> m_bytes;
};

} // namespace oem_ui_process::music_engine
