#include "json/Json.h"

#include "StdoutCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

TEST(MemoryPoolAllocator, FirstChunkIsTakenAtCreation)
{
    MemoryPoolAllocator allocator;
    EXPECT_EQ(allocator.Capacity(), 65536u);
    EXPECT_EQ(allocator.Size(), 0u);
    EXPECT_EQ(allocator.GetTag(), -1);
    EXPECT_FALSE(allocator.IsProhibited());

    MemoryPoolAllocator tagged(std::int32_t{65545});
    EXPECT_EQ(tagged.GetTag(), 65545);
    EXPECT_EQ(tagged.Capacity(), 65536u);
}

TEST(MemoryPoolAllocator, BlocksAreRoundedAndChunksGrowForLargeRequests)
{
    MemoryPoolAllocator allocator;
    char* a = static_cast<char*>(allocator.Malloc(5));
    EXPECT_EQ(allocator.Size(), 8u);
    char* b = static_cast<char*>(allocator.Malloc(1));
    EXPECT_EQ(b - a, 8);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(void*), 0u);

    // A request above the chunk size gets a chunk of exactly its size.
    allocator.Malloc(70000);
    EXPECT_EQ(allocator.Capacity(), 65536u + 70000u);

    // Filling the head chunk starts a regular one.
    MemoryPoolAllocator small(std::size_t{64});
    small.Malloc(60);
    small.Malloc(8);
    EXPECT_EQ(small.Capacity(), 128u);
    EXPECT_EQ(small.Malloc(0), nullptr);
}

TEST(MemoryPoolAllocator, ReallocGrowsTheLastBlockInPlace)
{
    MemoryPoolAllocator allocator;
    char* first = static_cast<char*>(allocator.Malloc(8));
    std::memcpy(first, "abcdefgh", 8);
    EXPECT_EQ(allocator.Realloc(first, 8, 12), first);

    // An earlier block moves, with its bytes copied; the old block stays.
    allocator.Malloc(8);
    char* moved = static_cast<char*>(allocator.Realloc(first, 16, 24));
    EXPECT_NE(moved, first);
    EXPECT_EQ(std::memcmp(moved, "abcdefgh", 8), 0);

    // Blocks never shrink; no block means a fresh one.
    EXPECT_EQ(allocator.Realloc(moved, 24, 4), moved);
    EXPECT_NE(allocator.Realloc(nullptr, 0, 4), nullptr);
}

TEST(MemoryPoolAllocator, ProhibitedAllocationIsReportedAndStillServed)
{
    MemoryPoolAllocator allocator;
    allocator.SetProhibited(true);
    quarna_test::StdoutCapture capture;
    char* block = static_cast<char*>(allocator.Malloc(5));
    const std::string out = capture.Text();
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, 5);
    const std::string expected = "rapidJson: Malloc: allocation prohibited, size = 5\n"
                                 "rapidJson: MemoryPoolAllocator: number of allocator: " +
                                 std::to_string(MemoryPoolAllocator::LiveAllocatorCount()) +
                                 ", memory allocated: " +
                                 std::to_string(MemoryPoolAllocator::AllocatedChunkBytes()) + "\n";
    EXPECT_EQ(out, expected);
}

TEST(MemoryPoolAllocator, CountersReturnToBaselineAcrossThreads)
{
    const std::uint32_t allocators = MemoryPoolAllocator::LiveAllocatorCount();
    const std::uint32_t bytes = MemoryPoolAllocator::AllocatedChunkBytes();
    {
        JsonDocument held;
        held.SetObject();
        held.AddMember("big", JsonValue(std::string(100000, 'x').c_str(), held.GetAllocator()),
                       held.GetAllocator());
        EXPECT_EQ(MemoryPoolAllocator::LiveAllocatorCount(), allocators + 1);
        // The first chunk, one of exactly the text's rounded size, and a fresh
        // regular chunk for the member array once the big one is the head.
        EXPECT_EQ(held.GetAllocator().Capacity(), 65536u + 100008u + 65536u);
        EXPECT_EQ(MemoryPoolAllocator::AllocatedChunkBytes(), bytes + held.GetAllocator().Capacity());
    }

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) {
                SharedJsonDocument doc = NewJsonDocument();
                doc->SetArray();
                for (int k = 0; k < 100; ++k)
                    doc->PushBack(JsonValue("some text of a few bytes", doc->GetAllocator()), doc->GetAllocator());
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(MemoryPoolAllocator::LiveAllocatorCount(), allocators);
    EXPECT_EQ(MemoryPoolAllocator::AllocatedChunkBytes(), bytes);
}

} // namespace
