#include "devicelink/local/CVXAL_MessageBlock.h"

namespace {
constexpr uint32_t kSizeOffset = 0;
constexpr uint32_t kSequenceOffset = 4;
constexpr uint32_t kMessageIdOffset = 8;
constexpr uint32_t kResultOffset = 12;
} // namespace

CVXAL_MessageBlock::CVXAL_MessageBlock(uint8_t* pBlock)
    : m_pBlock(pBlock)
{
}

uint32_t CVXAL_MessageBlock::Read(uint32_t offset) const
{
    const uint8_t* p = m_pBlock + offset;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void CVXAL_MessageBlock::Write(uint32_t offset, uint32_t value)
{
    uint8_t* p = m_pBlock + offset;
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
    p[2] = uint8_t(value >> 16);
    p[3] = uint8_t(value >> 24);
}

uint32_t CVXAL_MessageBlock::Size() const
{
    return Read(kSizeOffset);
}

void CVXAL_MessageBlock::SetSize(uint32_t size)
{
    Write(kSizeOffset, size);
}

uint32_t CVXAL_MessageBlock::Sequence() const
{
    return Read(kSequenceOffset);
}

void CVXAL_MessageBlock::SetSequence(uint32_t sequence)
{
    Write(kSequenceOffset, sequence);
}

uint32_t CVXAL_MessageBlock::LookAtSequence() const
{
    const uint8_t* p = m_pBlock + kSequenceOffset;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(__atomic_load_n(p + i, __ATOMIC_RELAXED)) << (8 * i);
    return value;
}

void CVXAL_MessageBlock::SetSequenceLookedAt(uint32_t sequence)
{
    uint8_t* p = m_pBlock + kSequenceOffset;
    for (int i = 0; i < 4; ++i)
        __atomic_store_n(p + i, uint8_t(sequence >> (8 * i)), __ATOMIC_RELAXED);
}

uint32_t CVXAL_MessageBlock::MessageId() const
{
    return Read(kMessageIdOffset);
}

void CVXAL_MessageBlock::SetMessageId(uint32_t id)
{
    Write(kMessageIdOffset, id);
}

int32_t CVXAL_MessageBlock::Result() const
{
    return static_cast<int32_t>(Read(kResultOffset));
}

void CVXAL_MessageBlock::SetResult(int32_t result)
{
    Write(kResultOffset, static_cast<uint32_t>(result));
}

uint8_t* CVXAL_MessageBlock::Payload() const
{
    return m_pBlock + kHeaderSize;
}

uint8_t* CVXAL_MessageBlock::Data() const
{
    return m_pBlock;
}
