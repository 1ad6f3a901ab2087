#pragma once
// Set operations on lists of objects, as a selection changes with the
// Shift, Alt and Ctrl keys held.

#include <algorithm>
#include <cstdint>
#include <vector>

// Changes List by Other as Flags, the bits of the shift state, say. They
// are tested in the order 1, 4, 2 and the first one present decides:
// - 1 (Shift), union: every item of Other that List lacks is appended, in
//   Other's order;
// - 4 (Ctrl), symmetric difference: each item of Other in turn is deleted
//   from List when there, else appended;
// - 2 (Alt), subtraction: every item of List that Other holds is deleted;
// - none of them: List becomes a copy of Other.
template <typename T>
void ApplyListOperation(std::vector<T>& List, const std::vector<T>& Other, uint8_t Flags)
{
    const auto contains = [](const std::vector<T>& list, const T& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    };
    if (Flags & 1) {
        for (const T& item : Other) {
            if (!contains(List, item))
                List.push_back(item);
        }
    } else if (Flags & 4) {
        for (const T& item : Other) {
            const auto found = std::find(List.begin(), List.end(), item);
            if (found != List.end())
                List.erase(found);
            else
                List.push_back(item);
        }
    } else if (Flags & 2) {
        std::erase_if(List, [&](const T& item) { return contains(Other, item); });
    } else {
        List = Other;
    }
}
