#pragma once
// A hash map from pointers to small values, kept in one flat table (open
// addressing, linear probing), so that looking up, adding and removing an
// entry costs no allocation of its own. Any pointer, null included, is a key.
//
//   TPointerMap<TNode*> leafOf;
//   leafOf.Insert(item, leaf);
//   if (TNode** leaf = leafOf.Find(item)) ...
//   leafOf.Erase(item);

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <typename TValue>
class TPointerMap {
public:
    std::size_t Size() const { return count_ + (hasNull_ ? 1 : 0); }

    void Clear()
    {
        slots_.clear();
        count_ = 0;
        hasNull_ = false;
    }

    // The value of Key; nullptr when Key is not in the map.
    TValue* Find(const void* Key)
    {
        if (!Key)
            return hasNull_ ? &nullValue_ : nullptr;
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = Home(Key);; i = Next(i)) {
            if (slots_[i].Key == Key)
                return &slots_[i].Value;
            if (!slots_[i].Key)
                return nullptr;
        }
    }
    bool Contains(const void* Key) { return Find(Key) != nullptr; }

    // Asks for Key's home slot ahead of a lookup, so that work done in
    // between overlaps its read.
    void Prefetch(const void* Key) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[Home(Key)]);
    }

    // Adds Key with Value unless Key is there already; tells whether it
    // was added.
    bool Insert(const void* Key, TValue Value)
    {
        if (!Key) {
            if (hasNull_)
                return false;
            hasNull_ = true;
            nullValue_ = std::move(Value);
            return true;
        }
        if ((count_ + 1) * 2 > slots_.size())
            Grow();
        std::size_t i = Home(Key);
        for (; slots_[i].Key; i = Next(i))
            if (slots_[i].Key == Key)
                return false;
        slots_[i] = {Key, std::move(Value)};
        ++count_;
        return true;
    }

    // Takes Key out; tells whether it was there.
    bool Erase(const void* Key)
    {
        if (!Key) {
            const bool had = hasNull_;
            hasNull_ = false;
            return had;
        }
        if (slots_.empty())
            return false;
        std::size_t hole = Home(Key);
        for (; slots_[hole].Key != Key; hole = Next(hole))
            if (!slots_[hole].Key)
                return false;
        // Entries after the hole that probed past it move back into it, so
        // that every entry stays reachable from its home slot.
        for (std::size_t i = Next(hole); slots_[i].Key; i = Next(i)) {
            const std::size_t home = Home(slots_[i].Key);
            if (((i - home) & Mask()) >= ((i - hole) & Mask())) {
                slots_[hole] = std::move(slots_[i]);
                hole = i;
            }
        }
        slots_[hole] = {};
        --count_;
        return true;
    }

private:
    struct TSlot {
        const void* Key = nullptr;
        TValue Value{};
    };

    std::size_t Mask() const { return slots_.size() - 1; }
    std::size_t Next(std::size_t I) const { return (I + 1) & Mask(); }
    std::size_t Home(const void* Key) const
    {
        // Fibonacci hashing: the high bits of the product mix every bit of
        // the address, aligned low bits included.
        const std::uint64_t h = reinterpret_cast<std::uintptr_t>(Key) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> (64 - bits_));
    }

    void Grow()
    {
        std::vector<TSlot> old = std::move(slots_);
        bits_ = old.empty() ? 4 : bits_ + 1;
        slots_.assign(std::size_t{1} << bits_, TSlot{});
        for (TSlot& slot : old)
            if (slot.Key) {
                std::size_t i = Home(slot.Key);
                while (slots_[i].Key)
                    i = Next(i);
                slots_[i] = std::move(slot);
            }
    }

    std::vector<TSlot> slots_;  // a power of two in size, at most half full
    std::size_t count_ = 0;     // keys in slots_
    int bits_ = 0;
    bool hasNull_ = false;
    TValue nullValue_{};
};
