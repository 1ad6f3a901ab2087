/*
 * Checks TLocalHeap, which hands out zeroed, 8-byte-aligned pieces carved from blocks. Count adds
 * up the sizes requested, and Blocks exposes each block's Size, Used and Memory. Only the last
 * block serves new pieces, and a request larger than the default block gets a larger block. Clear
 * frees everything, and New<T> reserves a record plus extra bytes. LocalHeapAlloc without a heap
 * returns memory that the caller frees with std::free.
 */
#include "foundation/collections/local_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Every piece must come back all zero. Each earlier piece is filled with 'x', so any overlap
// between pieces would fail this check.
bool AllZero(const void* p, int size)
{
    const auto* b = static_cast<const std::byte*>(p);
    return std::all_of(b, b + size, [](std::byte x) { return x == std::byte{0}; });
}

TEST(LocalHeap, GivesNullForEmptyOrNegativeSizes)
{
    TLocalHeap heap;
    EXPECT_EQ(heap.Alloc(0), nullptr);
    // A negative size is treated like zero: it returns null and creates no block.
    EXPECT_EQ(heap.Alloc(-5), nullptr);
    EXPECT_EQ(heap.Count(), 0);
    EXPECT_TRUE(heap.Blocks().empty());
}

TEST(LocalHeap, PiecesAreAlignedZeroedAndCounted)
{
    TLocalHeap heap;
    const int sizes[] = {1, 3, 8, 13, 24, 5, 100, 7};
    int total = 0;
    for (int size : sizes) {
        void* p = heap.Alloc(size);
        ASSERT_NE(p, nullptr);
        // Odd sizes such as 1, 3 and 13 still leave the next piece on an 8-byte boundary.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u) << size;
        EXPECT_TRUE(AllZero(p, size));
        std::fill_n(static_cast<char*>(p), size, 'x');
        total += size;
    }
    // Count adds the raw sizes (161 here), not the padded ones.
    EXPECT_EQ(heap.Count(), total);
    EXPECT_EQ(heap.Blocks().size(), 1u);
}

TEST(LocalHeap, ExactBlockFitAndLargePieces)
{
    TLocalHeap heap;
    // A request of exactly 8192 bytes fills the first block and starts at its first byte.
    void* whole = heap.Alloc(8192);
    ASSERT_EQ(heap.Blocks().size(), 1u);
    EXPECT_EQ(heap.Blocks()[0].Size, 8192);
    EXPECT_EQ(heap.Blocks()[0].Used, 8192);
    EXPECT_EQ(whole, heap.Blocks()[0].Memory.get());

    // 8193 bytes exceed the first block, so they get a second block of 12288 bytes.
    heap.Alloc(8193);
    ASSERT_EQ(heap.Blocks().size(), 2u);
    EXPECT_EQ(heap.Blocks()[1].Size, 12288);
    EXPECT_EQ(heap.Count(), 8192 + 8193);
}

TEST(LocalHeap, OnlyTheLastBlockIsUsed)
{
    TLocalHeap heap;
    heap.Alloc(100);             // first block, 8192 bytes, mostly free
    heap.Alloc(8193);            // a block of 12288 of its own
    void* small = heap.Alloc(100);
    ASSERT_EQ(heap.Blocks().size(), 2u);
    const auto& first = heap.Blocks()[0];
    const auto& large = heap.Blocks()[1];
    // 100 rounded up to a multiple of 8 is 104. The later 100-byte piece is not placed in the
    // roughly 8 KB still free in this block.
    EXPECT_EQ(first.Used, 104);  // never grows again
    const auto* s = static_cast<const std::byte*>(small);
    EXPECT_GE(s, large.Memory.get() + 8193);
    EXPECT_LE(s + 100, large.Memory.get() + large.Size);
    EXPECT_TRUE(AllZero(small, 100));
}

TEST(LocalHeap, ClearReleasesEverything)
{
    TLocalHeap heap;
    // 1000 pieces of 40 bytes (40000 in all) cannot fit in one 8192-byte block.
    for (int i = 0; i < 1000; ++i)
        heap.Alloc(40);
    EXPECT_GT(heap.Blocks().size(), 1u);
    heap.Clear();
    EXPECT_TRUE(heap.Blocks().empty());
    EXPECT_EQ(heap.Count(), 0);
    // The heap remains usable after Clear and still returns zeroed memory.
    EXPECT_TRUE(AllZero(heap.Alloc(64), 64));
}

TEST(LocalHeap, NewStartsARecord)
{
    struct TRecord {
        double X;
        std::int32_t N;
    };
    TLocalHeap heap;
    heap.Alloc(3);
    // The earlier 3-byte piece is deliberately odd. The record must still start aligned and
    // zeroed, and Count must include its size plus the 16 extra bytes.
    TRecord* r = heap.New<TRecord>(16);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(r) % 8, 0u);
    EXPECT_EQ(r->X, 0);
    EXPECT_EQ(heap.Count(), 3 + int(sizeof(TRecord)) + 16);
}

TEST(LocalHeapAlloc, WithoutHeapTheCallerOwnsThePiece)
{
    EXPECT_EQ(LocalHeapAlloc(nullptr, 0), nullptr);
    void* p = LocalHeapAlloc(nullptr, 50);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AllZero(p, 50));
    std::free(p);

    TLocalHeap heap;
    // When a heap is given, the piece comes from that heap and is counted there.
    EXPECT_NE(LocalHeapAlloc(&heap, 10), nullptr);
    EXPECT_EQ(heap.Count(), 10);
}

} // namespace
