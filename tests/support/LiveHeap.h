#pragma once

#include <cstddef>
#include <functional>

namespace quarna_test {

// The bytes of heap this process holds now: the sanitizer's own count in a
// sanitized build, glibc's otherwise. A growth test compares two readings
// taken on the same thread with nothing else running.
std::size_t LiveHeapBytes();

// Runs `step` once (what a first run leaves, caches filled, is not counted),
// then `times` more: the heap those further runs added (negative when they
// gave some back).
std::ptrdiff_t HeapGrowthAfterFirst(const std::function<void()>& step, int times);

} // namespace quarna_test
