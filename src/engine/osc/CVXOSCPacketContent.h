#pragma once

// What one OSC packet holds at its top or inside a bundle: a message or a
// bundle.

#include <string>

namespace oem_ui_process::music_engine {

class CVXOSCPacketContent {
public:
    virtual ~CVXOSCPacketContent() = default;

    // The first byte of the encoded form: '/' or '#'.
    virtual char GetTag() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual int GetSize() const = 0;
    // Writes the encoded form at pBuffer; false without a buffer or when
    // capacity is below GetSize.
    virtual bool Encode(char* pBuffer, int capacity, int* pWritten) const = 0;
    virtual bool Decode(const char* pData, int length, int* pConsumed) = 0;
    virtual std::string Dump() const = 0;
    virtual std::string ToShortString() const = 0;

protected:
    CVXOSCPacketContent() = default;
    CVXOSCPacketContent(const CVXOSCPacketContent&) = default;
    CVXOSCPacketContent& operator=(const CVXOSCPacketContent&) = default;
};

} // namespace oem_ui_process::music_engine
