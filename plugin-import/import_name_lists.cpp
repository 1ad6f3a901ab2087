#include "plugin-import/import_name_lists.h"

#include "platform/exceptions.h"
#include "platform/text_case.h"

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
    FFirstIndex.try_emplace(AnsiUpperCase(Name), index);
    FEntries.push_back({std::move(Name), Object});
    return index;
}

void TStationList::AddUnique(std::string Name)
{
    if (IndexOf(Name) < 0)
        Add(std::move(Name));
}

int TStationList::IndexOf(std::string_view Name) const
{
    const auto found = FFirstIndex.find(AnsiUpperCase(Name));
    return found == FFirstIndex.end() ? -1 : found->second;
}

const std::string& TTargetList::Name(int Index) const
{
    Sort();
    CheckIndex(FEntries, Index);
    return FEntries[Index].Name;
}

int TTargetList::Object(int Index) const
{
    Sort();
    CheckIndex(FEntries, Index);
    return FEntries[Index].Object;
}

void TTargetList::Add(std::string Name, int Object)
{
    std::string key = AnsiUpperCase(Name);
    const int sequence = Count();
    FEntries.push_back({std::move(key), std::move(Name), Object, sequence});
    FSorted = false;
}

void TTargetList::Sort() const
{
    if (FSorted)
        return;
    // Of equal names the later one first: a sorted list inserts a name
    // before the equal ones it holds.
    std::sort(FEntries.begin(), FEntries.end(), [](const TEntry& a, const TEntry& b) {
        return a.Key != b.Key ? a.Key < b.Key : a.Sequence > b.Sequence;
    });
    FSorted = true;
}
