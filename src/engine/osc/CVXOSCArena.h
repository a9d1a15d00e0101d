#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>

namespace oem_ui_process::music_engine {

// The memory of one decoded datagram: handed out by bumping a pointer,
// first from room inside the arena, then from heap blocks, and given back
// only as a whole by Reset or the arena's end. Deallocating does nothing.
class CVXOSCArena final : public std::pmr::memory_resource {
public:
    CVXOSCArena();
    ~CVXOSCArena() override;
    CVXOSCArena(const CVXOSCArena&) = delete;
    CVXOSCArena& operator=(const CVXOSCArena&) = delete;

    // Gives everything back. When more than the inside room is expected,
    // one heap block of that size is taken at once instead of several
    // growing ones.
    void Reset(std::size_t expected);

    // alignment is a power of two, as for any memory resource.
    void* Allocate(std::size_t size, std::size_t alignment)
    {
        const std::uintptr_t start = (m_next + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
        if (start <= m_end && size <= m_end - start) {
            m_next = start + size;
            return reinterpret_cast<void*>(start);
        }
        return AllocateInNewBlock(size, alignment);
    }

    // The room inside the arena.
    static constexpr std::size_t kInPlaceSize = 2048;

private:
    void* do_allocate(std::size_t size, std::size_t alignment) override { return Allocate(size, alignment); }
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    void* AllocateInNewBlock(std::size_t size, std::size_t alignment);
    void UseBlock(std::size_t size);
    void FreeBlocks();

    // The head of a heap block, the previous block's address.
    struct Block {
        Block* pPrevious;
    };

    alignas(std::max_align_t) std::byte m_InPlace[kInPlaceSize];
    std::uintptr_t m_next;
    std::uintptr_t m_end;
    Block* m_pBlocks = nullptr;
    std::size_t m_nextBlockSize = 2 * kInPlaceSize;
};

} // namespace oem_ui_process::music_engine
