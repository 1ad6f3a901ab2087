/*
 * Implements the two case-insensitive name lists. TStationList keeps its entries in adding order,
 * plus a hash map from each upper-cased name to its first index, so IndexOf is one look-up.
 * TTargetList appends each name to one shared text, and its upper-cased key too when that differs;
 * entries hold only offsets and sizes into it. The sorted order is built lazily: Add clears it,
 * and the next indexed read rebuilds it with a stable sort.
 */
#include "plugin-import/import_name_lists.h"

#include "platform/system/exceptions.h"
#include "platform/text/text_case.h"

#include <algorithm>

namespace {

template <class TEntries>
void CheckIndex(const TEntries& Entries, int Index)
{
    if (Index < 0 || Index >= static_cast<int>(Entries.size()))
        RaiseListIndexError(Index);
}

} // namespace

const std::string& TStationList::Name(int Index) const
{
    CheckIndex(FEntries, Index);
    return FEntries[Index].Name;
}

int TStationList::Object(int Index) const
{
    CheckIndex(FEntries, Index);
    return FEntries[Index].Object;
}

void TStationList::SetObject(int Index, int Value)
{
    CheckIndex(FEntries, Index);
    FEntries[Index].Object = Value;
}

int TStationList::Add(std::string Name, int Object)
{
    const int index = Count();
    // try_emplace keeps the first index for a key: adding "abc" at 0 and later "ABC" at 3 leaves
    // ABC mapped to 0, which is what IndexOf promises.
    FFirstIndex.try_emplace(AnsiUpperCase(Name), index);
    FEntries.push_back({std::move(Name), Object});
    return index;
}

void TStationList::AddUnique(std::string Name)
{
    // The look-up ignores case, so AddUnique("a") after "A" adds nothing.
    if (IndexOf(Name) < 0)
        Add(std::move(Name));
}

int TStationList::IndexOf(std::string_view Name) const
{
    const auto found = FFirstIndex.find(AnsiUpperCase(Name));
    return found == FFirstIndex.end() ? -1 : found->second;
}

std::string_view TTargetList::Name(int Index) const
{
    const TEntry& entry = Sorted(Index);
    return {FText.data() + entry.NameAt, entry.NameSize};
}

int TTargetList::Object(int Index) const { return Sorted(Index).Object; }

namespace {

// Upper-casing leaves Name as it is: no small Latin letter and nothing
// beyond ASCII.
bool IsAsciiUpperCase(std::string_view Name)
{
    return std::none_of(Name.begin(), Name.end(),
                        [](char c) { return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

void TTargetList::Add(std::string_view Name, int Object)
{
    // The key starts as the name itself, so an all-capital ASCII name is stored once and KeyAt
    // equals NameAt.
    TEntry entry{static_cast<uint32_t>(FText.size()), static_cast<uint32_t>(FText.size()),
                 static_cast<uint32_t>(Name.size()), static_cast<uint32_t>(Name.size()), Object};
    FText += Name;
    // A name with any byte from 0x80 up always gets a separate key copy.
    if (!IsAsciiUpperCase(Name)) {
        const std::string key = AnsiUpperCase(Name);
        entry.KeyAt = static_cast<uint32_t>(FText.size());
        entry.KeySize = static_cast<uint32_t>(key.size());
        FText += key;
    }
    FEntries.push_back(entry);
    // Every addition makes the sorted order stale; Sorted rebuilds it on the next read.
    FOrder.clear();
}

bool TTargetList::Holds(std::string_view Name, int Object) const
{
    // A linear scan with an exact, case-sensitive comparison of the name.
    return std::any_of(FEntries.begin(), FEntries.end(), [&](const TEntry& e) {
        return e.Object == Object && std::string_view(FText.data() + e.NameAt, e.NameSize) == Name;
    });
}

const TTargetList::TEntry& TTargetList::Sorted(int Index) const
{
    CheckIndex(FEntries, Index);
    // A size mismatch means the order is stale, since Add empties it.
    if (FOrder.size() != FEntries.size()) {
        FOrder.resize(FEntries.size());
        // Of equal names the later one first: a sorted list inserts a name
        // before the equal ones it holds.
        for (uint32_t i = 0; i < FOrder.size(); ++i)
            FOrder[i] = static_cast<uint32_t>(FOrder.size()) - 1 - i;
        // Seeded in reverse adding order, the stable sort keeps equal keys newest first: "b", "a",
        // "B" added as 0, 1, 2 seed as 2, 1, 0 and sort to a(1), B(2), b(0).
        std::stable_sort(FOrder.begin(), FOrder.end(),
                         [this](uint32_t a, uint32_t b) { return KeyOf(FEntries[a]) < KeyOf(FEntries[b]); });
    }
    return FEntries[FOrder[Index]];
}
