#pragma once

#include "engine/osc/CVXOSCData.h"

#include <utility>

namespace oem_ui_process::music_engine {

// A string argument ('s'): the bytes, a NUL, NULs up to a multiple of 4.
// Also holds a message's address.
class CVXOSCString : public CVXOSCData {
public:
    CVXOSCString() = default;
    explicit CVXOSCString(std::string value) : m_value(std::move(value)) {}

    const std::string& GetValue() const { return m_value; }
    void SetValue(std::string value) { m_value = std::move(value); }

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
    std::string m_value{};
};

} // namespace oem_ui_process::music_engine
