#pragma once
// A block sub-allocator for many small records that all go at once.
//
// Pieces are cut in turn from the last of a list of zero-filled blocks of
// 8 KB (a larger piece gets a block of its own size rounded up to 4 KB) and
// are never freed one by one: Clear releases every block. Every piece starts
// on an 8-byte boundary and reads as zeros. Keep only trivially copyable
// records here; nothing runs their destructors.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

class TLocalHeap {
public:
    struct TBlock {
        std::int64_t Size = 0;  // bytes of the block
        std::int64_t Used = 0;  // bytes handed out from its start
        std::unique_ptr<std::byte[]> Memory;
    };

    static constexpr int BlockSize = 8192;

    TLocalHeap() = default;
    TLocalHeap(const TLocalHeap&) = delete;
    TLocalHeap& operator=(const TLocalHeap&) = delete;

    // A zero-filled piece of Size bytes, valid until Clear; null when Size <= 0.
    // Only the last block is tried; space left in earlier blocks stays unused.
    void* Alloc(int Size);

    // Room for one T (plus ExtraBytes after it), zero-filled, T's lifetime begun.
    template <typename T>
    T* New(int ExtraBytes = 0);

    // Releases every block; all pieces handed out become invalid.
    void Clear();

    // Bytes asked for since the last Clear.
    std::int64_t Count() const { return count_; }

    const std::vector<TBlock>& Blocks() const { return blocks_; }

private:
    std::int64_t count_ = 0;
    std::vector<TBlock> blocks_;
};

// Alloc on Heap, or, when Heap is null, a fresh zero-filled piece of Size
// bytes (null when Size <= 0) that the caller owns and frees with std::free.
void* LocalHeapAlloc(TLocalHeap* Heap, int Size);

template <typename T>
T* TLocalHeap::New(int ExtraBytes)
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "the heap never runs destructors");
    static_assert(alignof(T) <= 8, "heap pieces are aligned to 8 bytes");
    return ::new (Alloc(static_cast<int>(sizeof(T)) + ExtraBytes)) T;
}
