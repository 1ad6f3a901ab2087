#pragma once
// A table of live objects named by 32-bit ids: what the program hands out
// where the other system handed out handles. An id names one object while
// it lives and is not given out again soon after, so a stale or made-up id
// is refused instead of reaching another object or freed memory.

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>

template <class T>
class TLiveObjectTable {
public:
    // Takes Object over and returns its new id: positive, counting upward
    // and wrapping to 1 after the largest 32-bit value.
    std::uint32_t Add(std::unique_ptr<T> Object)
    {
        do
            last_ = last_ < std::numeric_limits<std::uint32_t>::max() ? last_ + 1 : 1;
        while (objects_.contains(last_));
        objects_.emplace(last_, std::move(Object));
        return last_;
    }

    // The object Id names; null for 0 and for ids of no live object.
    T* Find(std::uint32_t Id) const
    {
        const auto it = objects_.find(Id);
        return it == objects_.end() ? nullptr : it->second.get();
    }

    // Hands the object back to the caller and forgets Id; null when unknown.
    std::unique_ptr<T> Remove(std::uint32_t Id)
    {
        const auto it = objects_.find(Id);
        if (it == objects_.end())
            return nullptr;
        std::unique_ptr<T> object = std::move(it->second);
        objects_.erase(it);
        return object;
    }

    // Frees every object for which Doomed returns true; their ids are
    // refused from then on.
    template <class F>
    void RemoveIf(F Doomed)
    {
        std::erase_if(objects_, [&](const auto& entry) { return Doomed(*entry.second); });
    }

    // Calls Visit for every live object.
    template <class F>
    void ForEach(F Visit) const
    {
        for (const auto& [id, object] : objects_)
            Visit(*object);
    }

private:
    std::unordered_map<std::uint32_t, std::unique_ptr<T>> objects_;
    std::uint32_t last_ = 0;
};
