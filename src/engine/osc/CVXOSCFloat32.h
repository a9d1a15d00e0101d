#pragma once

#include "engine/osc/CVXOSCData.h"

#include <utility>

namespace oem_ui_process::music_engine {

// A float32 argument ('f'), IEEE 754 big-endian on the wire.
class CVXOSCFloat32 : public CVXOSCData {
public:
    CVXOSCFloat32() = default;
    explicit CVXOSCFloat32(float value) : m_value(std::move(value)) {}

    float GetValue() const { return m_value; }
    void SetValue(float value) { m_value = std::move(value); }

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
    float m_value{};
};

} // namespace oem_ui_process::music_engine
