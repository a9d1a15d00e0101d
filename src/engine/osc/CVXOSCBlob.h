#pragma once

#include "engine/osc/CVXOSCData.h"

#include <utility>
#include <vector>

namespace oem_ui_process::music_engine {

// A blob argument ('b'): a big-endian int32 count, the bytes, NULs up to a
// multiple of 4. It has no text form.
class CVXOSCBlob : public CVXOSCData {
public:
    CVXOSCBlob() = default;
    explicit CVXOSCBlob(std::vector<char> bytes) : m_bytes(std::move(bytes)) {}

    const std::vector<char>& GetValue() const { return m_bytes; }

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
    std::vector<char> m_bytes;
};

} // namespace oem_ui_process::music_engine
