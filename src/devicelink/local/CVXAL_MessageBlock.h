#pragma once

#include <cstdint>

// A view of one message block of the channel's shared section:
//   0 size, 4 sequence, 8 message id, 12 result (signed), 16 payload.
// The block is written by two processes, so it is never overlaid with a
// struct: every field is read and written as an explicit little-endian
// 32-bit word, whatever this machine's alignment and byte order.
class CVXAL_MessageBlock
{
public:
    static constexpr uint32_t kHeaderSize = 16;
    static constexpr uint32_t kMaxPayload = 2048;
    static constexpr uint32_t kBlockSize = kHeaderSize + kMaxPayload;
    // Ends the receiving worker; never handed to a handler.
    static constexpr uint32_t kStopMessageId = 0xFFFFFFFFu;

    explicit CVXAL_MessageBlock(uint8_t* pBlock);

    uint32_t Size() const;
    void SetSize(uint32_t size);
    uint32_t Sequence() const;
    void SetSequence(uint32_t sequence);
    // The same with each byte a relaxed atomic access, for a word that one
    // thread of this process looks at while another may write it, with no
    // event between them (a torn value is the looker's to allow for).
    uint32_t LookAtSequence() const;
    void SetSequenceLookedAt(uint32_t sequence);
    uint32_t MessageId() const;
    void SetMessageId(uint32_t id);
    int32_t Result() const;
    void SetResult(int32_t result);

    uint8_t* Payload() const;
    uint8_t* Data() const;

private:
    uint32_t Read(uint32_t offset) const;
    void Write(uint32_t offset, uint32_t value);

    uint8_t* m_pBlock;
};
