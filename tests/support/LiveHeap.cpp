#include "LiveHeap.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUARNA_SANITIZER_HEAP 1
// The sanitizer runtime's own count; its header is not installed everywhere.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace quarna_test {

std::size_t LiveHeapBytes()
{
#ifdef QUARNA_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::ptrdiff_t HeapGrowthAfterFirst(const std::function<void()>& step, int times)
{
    step();
    const std::size_t afterOne = LiveHeapBytes();
    for (int i = 0; i < times; ++i)
        step();
    return static_cast<std::ptrdiff_t>(LiveHeapBytes()) - static_cast<std::ptrdiff_t>(afterOne);
}

} // namespace quarna_test
