#pragma once

#include "engine/osc/CVXOSCData.h"
#include "engine/osc/CVXOSCPacketContent.h"
#include "engine/osc/CVXOSCString.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace oem_ui_process::music_engine {

// An OSC message: the address pattern and the arguments it owns.
class CVXOSCMessage : public CVXOSCPacketContent {
public:
    // Arguments read from a datagram usually live in the message's own
    // space; the pointer's deleter knows which ones do.
    struct ArgumentDeleter {
        bool bInPlace = false;
        void operator()(CVXOSCData* pArgument) const;
    };
    using ArgumentPointer = std::unique_ptr<CVXOSCData, ArgumentDeleter>;
    using Arguments = std::vector<ArgumentPointer>;

    CVXOSCMessage();
    CVXOSCMessage(const CVXOSCMessage& other);
    CVXOSCMessage& operator=(const CVXOSCMessage& other);
    ~CVXOSCMessage() override;

    // The address in lower case.
    std::string GetAddress() const;
    const std::string& GetRawAddress() const { return m_address.GetValue(); }
    void SetAddress(std::string address) { m_address.SetValue(std::move(address)); }
    // Appends the address's parts after the leading "/" (lower-cased when
    // asked) and answers their count, or -1 for an empty address or one
    // without the leading "/". A trailing "/" adds no part; "//" adds an
    // empty one.
    int SplitAddress(std::vector<std::string>& parts, bool bLowerCase) const;
    // "," and each argument's tag.
    std::string GetTypeTagString() const;

    const Arguments& GetArguments() const { return m_arguments; }
    void AddArgument(std::unique_ptr<CVXOSCData> argument);
    void ClearArguments();

    // Replaces address and arguments from the text form: the address, then
    // the arguments separated by blanks; quotes keep blanks inside one.
    // A token of digits is an int32, digits with one "." (and at most one
    // "-") a float32, anything else a string. On failure the arguments made
    // so far stay.
    bool FromText(const char* text);
    // The text form, which FromText reads back.
    std::string ToText() const;

    char GetTag() const override { return '/'; }
    bool IsEmpty() const override { return m_address.GetValue().empty(); }
    int GetSize() const override;
    bool Encode(char* pBuffer, int capacity, int* pWritten) const override;
    bool Decode(const char* pData, int length, int* pConsumed) override;
    std::string Dump() const override;
    std::string ToShortString() const override;

private:
    // A new argument for the tag, in the message's own space while it
    // lasts; empty for an unknown tag.
    ArgumentPointer MakeArgument(char tag);

    CVXOSCString m_address;
    // Room for the arguments of a typical message, so that decoding one
    // does not allocate each argument; declared before the arguments, which
    // must go first.
    alignas(std::max_align_t) unsigned char m_InPlace[64];
    std::size_t m_InPlaceUsed = 0;
    Arguments m_arguments;
};

} // namespace oem_ui_process::music_engine
