#pragma once

#include "engine/osc/CVXOSCData.h"
#include "engine/osc/CVXOSCPacketContent.h"
#include "engine/osc/CVXOSCString.h"
#include "engine/osc/OSCArenaPointer.h"

#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

namespace oem_ui_process::music_engine {

// An OSC message: the address pattern and the arguments it owns.
class CVXOSCMessage : public CVXOSCPacketContent {
public:
    // Arguments read from a datagram live in the message's arena when it
    // has one, those added by hand on the heap; the pointer's deleter knows
    // which.
    using ArgumentPointer = osc_arena::Pointer<CVXOSCData>;
    using Arguments = std::pmr::vector<ArgumentPointer>;

    CVXOSCMessage();
    // A message that decodes its address and arguments into the arena,
    // which must outlive it.
    explicit CVXOSCMessage(CVXOSCArena* pArena);
    CVXOSCMessage(const CVXOSCMessage& other);
    CVXOSCMessage& operator=(const CVXOSCMessage& other);
    ~CVXOSCMessage() override;

    // The address in lower case.
    std::string GetAddress() const;
    std::string_view GetRawAddress() const { return m_address.GetValue(); }
    void SetAddress(std::string_view address) { m_address.SetValue(address); }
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
    // A new argument for the tag, in the message's arena if any; empty for
    // an unknown tag.
    ArgumentPointer MakeArgument(char tag);

    CVXOSCArena* m_pArena = nullptr;
    CVXOSCString m_address;
    Arguments m_arguments;
};

} // namespace oem_ui_process::music_engine
