#pragma once

#include "engine/osc/CVXOSCData.h"

#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

class CVXOSCArena;

// A string argument ('s'): the bytes, a NUL, NULs up to a multiple of 4.
// Also holds a message's address.
class CVXOSCString : public CVXOSCData {
public:
    CVXOSCString() = default;
    explicit CVXOSCString(std::string_view value) : m_owned(value), m_value(m_owned) {}
    // Decodes its text into the arena, which must outlive it.
    explicit CVXOSCString(CVXOSCArena* pArena) : m_pArena(pArena) {}
    // A copy owns its text, wherever the original's lives.
    CVXOSCString(const CVXOSCString& other);
    CVXOSCString& operator=(const CVXOSCString& other);

    std::string_view GetValue() const { return m_value; }
    void SetValue(std::string_view value);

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
    CVXOSCArena* m_pArena = nullptr;
    std::string m_owned;
    // m_owned, or a decoded text in the arena.
    std::string_view m_value;
};

} // namespace oem_ui_process::music_engine
