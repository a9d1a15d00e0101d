#pragma once

// One argument of an OSC message. Each kind knows its type tag, its wire
// form and its text forms.

#include <memory>
#include <string>

namespace oem_ui_process::music_engine {

class CVXOSCData {
public:
    virtual ~CVXOSCData() = default;

    virtual char GetTypeTag() const = 0;
    // The encoded size in bytes, padding included.
    virtual int GetSize() const = 0;
    // Writes the encoded form at pBuffer; false without a buffer or when
    // capacity is below GetSize.
    virtual bool Encode(char* pBuffer, int capacity, int* pWritten) const = 0;
    // Reads one argument from at most length bytes.
    virtual bool Decode(const char* pData, int length, int* pConsumed) = 0;
    virtual std::unique_ptr<CVXOSCData> Clone() const = 0;
    // Debug forms, with no reader.
    virtual std::string Dump() const = 0;
    virtual std::string ToShortString() const = 0;
    // The form a message's text carries; FromText reads it back.
    virtual std::string ToText() const = 0;
    virtual bool FromText(const char* text) = 0;

protected:
    CVXOSCData() = default;
    CVXOSCData(const CVXOSCData&) = default;
    CVXOSCData& operator=(const CVXOSCData&) = default;
    // Shared by the fixed-size kinds: the checks of Encode.
    static bool HasRoom(const char* pBuffer, int capacity, int size) { return pBuffer && capacity >= size; }
};

} // namespace oem_ui_process::music_engine
