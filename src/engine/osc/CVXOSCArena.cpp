#include "engine/osc/CVXOSCArena.h"

#include <algorithm>
#include <new>

namespace oem_ui_process::music_engine {

namespace {

// Where a heap block's room starts, after its head.
constexpr std::size_t kHeadSize = alignof(std::max_align_t);
static_assert(kHeadSize >= sizeof(void*));

} // namespace

CVXOSCArena::CVXOSCArena()
    : m_next(reinterpret_cast<std::uintptr_t>(m_InPlace))
    , m_end(m_next + kInPlaceSize)
{
}

CVXOSCArena::~CVXOSCArena()
{
    FreeBlocks();
}

void CVXOSCArena::FreeBlocks()
{
    while (m_pBlocks) {
        Block* pPrevious = m_pBlocks->pPrevious;
        ::operator delete(m_pBlocks);
        m_pBlocks = pPrevious;
    }
}

void CVXOSCArena::Reset(std::size_t expected)
{
    FreeBlocks();
    m_nextBlockSize = 2 * kInPlaceSize;
    m_next = reinterpret_cast<std::uintptr_t>(m_InPlace);
    m_end = m_next + kInPlaceSize;
    if (expected > kInPlaceSize)
        UseBlock(expected);
}

void CVXOSCArena::UseBlock(std::size_t size)
{
    auto* pBlock = static_cast<Block*>(::operator new(kHeadSize + size));
    pBlock->pPrevious = m_pBlocks;
    m_pBlocks = pBlock;
    m_next = reinterpret_cast<std::uintptr_t>(pBlock) + kHeadSize;
    m_end = m_next + size;
}

void* CVXOSCArena::AllocateInNewBlock(std::size_t size, std::size_t alignment)
{
    // The rest of the current room is left unused.
    if (size > SIZE_MAX / 2 - alignment)
        throw std::bad_alloc();
    UseBlock(std::max(m_nextBlockSize, size + alignment));
    m_nextBlockSize = std::max(m_nextBlockSize, size + alignment) * 2;
    return Allocate(size, alignment);
}

} // namespace oem_ui_process::music_engine
