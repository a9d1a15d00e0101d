#include "json/MemoryPoolAllocator.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

struct Counters {
    std::recursive_mutex lock;
    std::uint32_t liveAllocators = 0;
    std::uint32_t chunkBytes = 0;
    // Regular chunks given back by destroyed documents, kept for the next
    // ones: every message makes a document and its eager first chunk, and
    // handing 64 KiB to the system and back each time costs more than the
    // rest of the exchange. Linked through the chunks' own headers.
    void* freeChunks = nullptr;
    std::size_t freeChunkCount = 0;
};

// Under AddressSanitizer chunks are never reused, so that a value read after
// its document died is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kMaxFreeChunks = 0;
#else
constexpr std::size_t kMaxFreeChunks = 32;
#endif

// Never destroyed: documents may outlive static destruction order.
Counters& GlobalCounters()
{
    static Counters* counters = new Counters;
    return *counters;
}

void AddAllocators(int delta)
{
    Counters& c = GlobalCounters();
    std::lock_guard<std::recursive_mutex> guard(c.lock);
    c.liveAllocators += static_cast<std::uint32_t>(delta);
}

void AddChunkBytes(std::size_t bytes, bool add)
{
    Counters& c = GlobalCounters();
    std::lock_guard<std::recursive_mutex> guard(c.lock);
    if (add)
        c.chunkBytes += static_cast<std::uint32_t>(bytes);
    else
        c.chunkBytes -= static_cast<std::uint32_t>(bytes);
}

// A kept regular chunk, or null. The first word of a kept chunk links to the
// next one.
void* TakeFreeChunk()
{
    Counters& c = GlobalCounters();
    std::lock_guard<std::recursive_mutex> guard(c.lock);
    void* chunk = c.freeChunks;
    if (chunk) {
        std::memcpy(&c.freeChunks, chunk, sizeof(void*));
        --c.freeChunkCount;
    }
    return chunk;
}

// Keeps a regular chunk for reuse; false when enough are kept already.
bool KeepFreeChunk(void* chunk)
{
    Counters& c = GlobalCounters();
    std::lock_guard<std::recursive_mutex> guard(c.lock);
    if (c.freeChunkCount >= kMaxFreeChunks)
        return false;
    std::memcpy(chunk, &c.freeChunks, sizeof(void*));
    c.freeChunks = chunk;
    ++c.freeChunkCount;
    return true;
}

constexpr std::size_t kHeaderSize = (sizeof(std::size_t) * 2 + sizeof(void*) + 7) & ~std::size_t(7);

} // namespace

MemoryPoolAllocator::MemoryPoolAllocator(std::size_t chunkCapacity, rapidjson::CrtAllocator* baseAllocator)
    : m_chunkCapacity(chunkCapacity ? chunkCapacity : kDefaultChunkCapacity), m_baseAllocator(baseAllocator)
{
    AddAllocators(1);
    if (!m_baseAllocator)
        m_ownBaseAllocator = m_baseAllocator = new rapidjson::CrtAllocator();
    AddChunk(m_chunkCapacity);
}

MemoryPoolAllocator::MemoryPoolAllocator(std::int32_t tag) : MemoryPoolAllocator(kDefaultChunkCapacity, nullptr)
{
    m_tag = tag;
}

MemoryPoolAllocator::~MemoryPoolAllocator()
{
    Clear();
    delete m_ownBaseAllocator;
    AddAllocators(-1);
}

char* MemoryPoolAllocator::ChunkData(ChunkHeader* chunk)
{
    return reinterpret_cast<char*>(chunk) + kHeaderSize;
}

bool MemoryPoolAllocator::AddChunk(std::size_t capacity)
{
    if (capacity > SIZE_MAX - kHeaderSize)
        return false;
    void* memory = capacity == kDefaultChunkCapacity ? TakeFreeChunk() : nullptr;
    if (!memory)
        memory = m_baseAllocator->Malloc(kHeaderSize + capacity);
    auto* chunk = static_cast<ChunkHeader*>(memory);
    if (!chunk)
        return false;
    AddChunkBytes(capacity, true);
    chunk->capacity = capacity;
    chunk->size = 0;
    chunk->next = m_chunkHead;
    m_chunkHead = chunk;
    return true;
}

void MemoryPoolAllocator::ReportProhibited(std::size_t size) const
{
    std::printf("rapidJson: Malloc: allocation prohibited, size = %i\n", static_cast<int>(size));
    std::printf("rapidJson: MemoryPoolAllocator: number of allocator: %u, memory allocated: %u\n",
                LiveAllocatorCount(), AllocatedChunkBytes());
}

void* MemoryPoolAllocator::Malloc(std::size_t size)
{
    if (m_prohibited)
        ReportProhibited(size);
    if (!size)
        return nullptr;
    if (size > SIZE_MAX - kAlignment)
        return nullptr;
    size = Align(size);
    if (!m_chunkHead || m_chunkHead->size + size > m_chunkHead->capacity) {
        if (!AddChunk(m_chunkCapacity > size ? m_chunkCapacity : size))
            return nullptr;
    }
    void* block = ChunkData(m_chunkHead) + m_chunkHead->size;
    m_chunkHead->size += size;
    return block;
}

void* MemoryPoolAllocator::Realloc(void* originalPtr, std::size_t originalSize, std::size_t newSize)
{
    if (!originalPtr)
        return Malloc(newSize);
    if (newSize == 0)
        return nullptr;
    // Blocks never shrink.
    if (originalSize >= newSize)
        return originalPtr;

    // The last block cut from the head chunk can grow in place.
    if (m_chunkHead && originalPtr == ChunkData(m_chunkHead) + m_chunkHead->size - Align(originalSize)) {
        const std::size_t increment = Align(newSize - originalSize);
        if (m_chunkHead->size + increment <= m_chunkHead->capacity) {
            if (m_prohibited)
                ReportProhibited(newSize);
            m_chunkHead->size += increment;
            return originalPtr;
        }
    }

    void* block = Malloc(newSize);
    if (block && originalSize)
        std::memcpy(block, originalPtr, originalSize);
    return block;
}

void MemoryPoolAllocator::Clear()
{
    while (m_chunkHead) {
        ChunkHeader* next = m_chunkHead->next;
        AddChunkBytes(m_chunkHead->capacity, false);
        if (m_chunkHead->capacity != kDefaultChunkCapacity || !KeepFreeChunk(m_chunkHead))
            rapidjson::CrtAllocator::Free(m_chunkHead);
        m_chunkHead = next;
    }
}

std::size_t MemoryPoolAllocator::Capacity() const
{
    std::size_t total = 0;
    for (ChunkHeader* c = m_chunkHead; c; c = c->next)
        total += c->capacity;
    return total;
}

std::size_t MemoryPoolAllocator::Size() const
{
    std::size_t total = 0;
    for (ChunkHeader* c = m_chunkHead; c; c = c->next)
        total += c->size;
    return total;
}

std::uint32_t MemoryPoolAllocator::LiveAllocatorCount()
{
    Counters& c = GlobalCounters();
    std::lock_guard<std::recursive_mutex> guard(c.lock);
    return c.liveAllocators;
}

std::uint32_t MemoryPoolAllocator::AllocatedChunkBytes()
{
    Counters& c = GlobalCounters();
    std::lock_guard<std::recursive_mutex> guard(c.lock);
    return c.chunkBytes;
}
