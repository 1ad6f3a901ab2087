#include "foundation/collections/local_heap.h"

#include <cstdlib>

namespace {

constexpr std::int64_t PieceAlignment = 8;
constexpr std::int64_t LargeBlockGranule = 4096;

std::int64_t RoundUp(std::int64_t n, std::int64_t granule)
{
    return (n + granule - 1) / granule * granule;
}

} // namespace

void* TLocalHeap::Alloc(int Size)
{
    if (Size <= 0)
        return nullptr;
    // Rounding every piece keeps the next one on an 8-byte boundary; the
    // count keeps the sizes as asked.
    const std::int64_t size = RoundUp(Size, PieceAlignment);
    if (!blocks_.empty()) {
        TBlock& last = blocks_.back();
        if (last.Used + size <= last.Size) {
            std::byte* piece = last.Memory.get() + last.Used;
            last.Used += size;
            count_ += Size;
            return piece;
        }
    }
    TBlock block;
    block.Size = size > BlockSize ? RoundUp(size, LargeBlockGranule) : BlockSize;
    block.Used = size;
    // new[] with () zero-fills and aligns to at least 16 bytes.
    block.Memory.reset(new std::byte[block.Size]());
    blocks_.push_back(std::move(block));
    count_ += Size;
    return blocks_.back().Memory.get();
}

void TLocalHeap::Clear()
{
    blocks_.clear();
    count_ = 0;
}

void* LocalHeapAlloc(TLocalHeap* Heap, int Size)
{
    if (Heap)
        return Heap->Alloc(Size);
    if (Size <= 0)
        return nullptr;
    void* piece = std::calloc(1, static_cast<std::size_t>(Size));
    if (!piece)
        throw std::bad_alloc();
    return piece;
}
