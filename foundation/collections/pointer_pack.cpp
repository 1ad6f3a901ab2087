/*
 * Stores each pointer as a value of the underlying value pack: the pointer's bytes first and, in a
 * pack made with data words, a 32-bit word right after them. Ordering looks at the pointer alone,
 * so the data word can be read and rewritten in place through GetPackData and SetPackData without
 * disturbing the tree. Lookups build a value with data 0, which the comparison ignores.
 */
#include "foundation/collections/pointer_pack.h"

#include <cstring>

namespace {

// A value: the pointer, then (with data words) the 32-bit data word.
constexpr int PointerSize = sizeof(void*);
constexpr int DataOffset = PointerSize;

struct TPointerValue {
    void* P;
    std::int32_t Data;
};

} // namespace

TPointerPack::TPointerPack(bool WithData) : withData_(WithData) {}

void* TPointerPack::ValuePointer(const void* Value)
{
    void* p;
    std::memcpy(&p, Value, PointerSize);
    return p;
}

std::int32_t TPointerPack::ValueData(const void* Value)
{
    std::int32_t data;
    std::memcpy(&data, static_cast<const std::byte*>(Value) + DataOffset, sizeof data);
    return data;
}

int TPointerPack::GetValueSize() const
{
    return withData_ ? PointerSize + int(sizeof(std::int32_t)) : PointerSize;
}

int TPointerPack::Compare(const void* A, const void* B) const
{
    return ComparePointers(ValuePointer(A), ValuePointer(B));
}

void TPointerPack::CopyValue(void* Dest, const void* Source) const
{
    std::memcpy(Dest, Source, GetValueSize());
}

int TPointerPack::ComparePointers(void* A, void* B) const
{
    const auto a = reinterpret_cast<std::intptr_t>(A);
    const auto b = reinterpret_cast<std::intptr_t>(B);
    return a < b ? -1 : a > b ? 1 : 0;
}

void TPointerPack::Add(void* P, bool Duplicates)
{
    AddWithData(P, 0, Duplicates);
}

void TPointerPack::AddWithData(void* P, std::int32_t Data, bool Duplicates)
{
    // CopyValue takes only GetValueSize bytes from this record, so a pack without data words keeps
    // the pointer and Data is dropped.
    const TPointerValue value{P, Data};
    TValuePack::Add(&value, Duplicates);
}

bool TPointerPack::Remove(void* P, bool All)
{
    const TPointerValue value{P, 0};
    return TValuePack::Remove(&value, All);
}

bool TPointerPack::Contains(void* P) const
{
    const TPointerValue value{P, 0};
    return TValuePack::Contains(&value);
}

void TPointerPack::Enumerate(const std::function<void(void* P)>& Callback)
{
    if (Callback)
        TValuePack::Enumerate([&](const void* Value) { Callback(ValuePointer(Value)); });
}

std::int32_t GetPackData(const TPointerPack& Pack, int Index)
{
    // Without data words the index is never checked; with them GetNode raises the pack's bad-index
    // error for an index outside 0 .. Count - 1.
    if (!Pack.WithData())
        return 0;
    return TPointerPack::ValueData(Pack.NodeValue(Pack.GetNode(Index)));
}

void SetPackData(TPointerPack& Pack, int Index, std::int32_t Value)
{
    if (!Pack.WithData())
        return;
    // Writing after the pointer leaves the ordering key untouched, so the value keeps its place in
    // the tree.
    auto* bytes = static_cast<std::byte*>(Pack.NodeValue(Pack.GetNode(Index)));
    std::memcpy(bytes + DataOffset, &Value, sizeof Value);
}

bool RemovePointer(TPointerPack& Pack, void* P, bool All)
{
    // A pack with data words removes only one matching value per call, even when All is asked.
    return Pack.Remove(P, All && !Pack.WithData());
}

int PointerIndexOf(const TPointerPack& Pack, void* P)
{
    const TPointerValue value{P, 0};
    return Pack.IndexOf(&value);
}

void EnumeratePointers(TPointerPack& Pack, const std::function<void(void* P)>& Callback)
{
    Pack.Enumerate(Callback);
}

void PackToList(TPointerPack& Pack, std::vector<void*>* List)
{
    if (!List)
        return;
    List->clear();
    // Enumerate goes in ascending order, so List ends up sorted by address.
    List->reserve(Pack.Count());
    Pack.Enumerate([List](void* P) { List->push_back(P); });
}
