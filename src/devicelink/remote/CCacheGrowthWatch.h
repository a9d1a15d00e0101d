#pragma once

// Bounds the growth of one of the device state cache's documents.
//
// The cache changes its documents in place with a pool allocator that never
// frees, so every string that outgrows its buffer and every appended element
// leaves its old storage behind. When the document's chunks hold more than
// four times what they held when the watch was made, Check writes the document
// out and parses it back into a fresh one, which keeps only what is live.

#include "json/MemoryPoolAllocator.h"

#include <cstdint>

class CCacheGrowthWatch {
public:
    // `slot` is the cache's handle of the watched tree; it must hold a
    // document and outlive the watch. The threshold is four times the
    // document's capacity now.
    explicit CCacheGrowthWatch(SharedJsonDocument& slot);

    // Rebuilds the document in the slot when its capacity exceeds the
    // threshold. Runs under the cache's lock.
    void Check();

    std::uint64_t Threshold() const { return m_threshold; }

private:
    SharedJsonDocument& m_slot;
    std::uint64_t m_threshold;
};
