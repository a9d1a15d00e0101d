#pragma once

#include "engine/osc/CVXOSCData.h"

#include <cstdint>
#include <utility>

namespace oem_ui_process::music_engine {

// A time tag argument ('t'), 64 bits big-endian; stored, never
// interpreted.
class CVXOSCTimeTag : public CVXOSCData {
public:
    CVXOSCTimeTag() = default;
    explicit CVXOSCTimeTag(std::int64_t value) : m_value(std::move(value)) {}

    std::int64_t GetValue() const { return m_value; }
    void SetValue(std::int64_t value) { m_value = std::move(value); }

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
    std::int64_t m_value{};
};

} // namespace oem_ui_process::music_engine
