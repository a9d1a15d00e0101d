#pragma once

#include "json/RapidJson.h"

#include <cstddef>
#include <cstdint>

// The allocator of every JSON document of the program: a pool of chunks from
// which blocks are cut by bumping a pointer; single blocks are never freed,
// everything goes back when the document dies.
//
// Beyond the library's own pool it
// - takes its first chunk at creation, so small documents never allocate twice;
// - carries a prohibited flag: while set, every allocation prints a report
//   (and is still carried out), so the owner of a document that must not grow
//   sees any growth;
// - carries a tag that names its document in diagnostics;
// - feeds two process-wide counters (live allocators, chunk bytes held),
//   updated under one recursive lock because documents are created and
//   destroyed on several threads.
//
// Blocks are rounded up to 8 bytes, not 4: values hold pointers, and a 4-byte
// boundary would misalign them on a 64-bit machine.
class MemoryPoolAllocator {
public:
    static const bool kNeedFree = false;
    static constexpr std::size_t kDefaultChunkCapacity = 64 * 1024;
    static constexpr std::size_t kAlignment = 8;

    explicit MemoryPoolAllocator(std::size_t chunkCapacity = kDefaultChunkCapacity,
                                 rapidjson::CrtAllocator* baseAllocator = nullptr);
    // A tagged allocator with the default chunk capacity.
    explicit MemoryPoolAllocator(std::int32_t tag);
    ~MemoryPoolAllocator();

    MemoryPoolAllocator(const MemoryPoolAllocator&) = delete;
    MemoryPoolAllocator& operator=(const MemoryPoolAllocator&) = delete;

    void* Malloc(std::size_t size);
    void* Realloc(void* originalPtr, std::size_t originalSize, std::size_t newSize);
    static void Free(void*) {}

    // Gives every chunk back; the allocator stays usable.
    void Clear();

    // Bytes of chunk capacity held, and bytes handed out.
    std::size_t Capacity() const;
    std::size_t Size() const;

    void SetProhibited(bool prohibited) { m_prohibited = prohibited; }
    bool IsProhibited() const { return m_prohibited; }
    void SetTag(std::int32_t tag) { m_tag = tag; }
    std::int32_t GetTag() const { return m_tag; }

    // The process-wide counters.
    static std::uint32_t LiveAllocatorCount();
    static std::uint32_t AllocatedChunkBytes();

private:
    struct ChunkHeader {
        std::size_t capacity;
        std::size_t size;
        ChunkHeader* next;
    };

    static constexpr std::size_t Align(std::size_t n) { return (n + kAlignment - 1) & ~(kAlignment - 1); }
    static char* ChunkData(ChunkHeader* chunk);
    bool AddChunk(std::size_t capacity);
    void ReportProhibited(std::size_t size) const;

    ChunkHeader* m_chunkHead = nullptr;
    std::size_t m_chunkCapacity;
    rapidjson::CrtAllocator* m_baseAllocator;
    rapidjson::CrtAllocator* m_ownBaseAllocator = nullptr;
    bool m_prohibited = false;
    std::int32_t m_tag = -1;
};
