/*
 * Keeps, for each traverse, its stations' names and the positions they hold, so that Positions
 * answers with one hash lookup. Before each answer, Current checks the traverse's station list
 * against the entry: when the list only grew, just the new stations are read; otherwise the entry
 * is forgotten and the whole list is read again. FWhere maps each held station back to its entry
 * and position, so NumberSet can move that one position from its old name's list to its new
 * name's. Traverses and stations are keyed by their IUnknown pointer, and that pointer is held so
 * the key stays valid.
 */
#include "plugin-import/station_index.h"

#include <algorithm>

namespace {

// The object's identity: its IUnknown.
template <class I>
ComPtr<IUnknown> Identity(I* Object)
{
    // Two interface pointers to one object can differ, but their IUnknown is the same, so it can
    // serve as a map key.
    return QueryAs<IUnknown>(Object);
}

} // namespace

std::vector<int> TStationIndex::Positions(IFieldTraverse* Traverse, const WideString& Name)
{
    const TTraverseStations& entry = Current(Traverse);
    const auto found = entry.Positions.find(Name);
    // A name the traverse does not have gives an empty list.
    return found == entry.Positions.end() ? std::vector<int>{} : found->second;
}

TStationIndex::TTraverseStations& TStationIndex::Current(IFieldTraverse* Traverse)
{
    const ComPtr<IUnknown> identity = Identity(Traverse);
    // The first time a traverse is seen, operator[] makes an empty slot for it.
    std::unique_ptr<TTraverseStations>& slot = FTraverses[identity.Get()];
    if (!slot) {
        slot = std::make_unique<TTraverseStations>();
        slot->Traverse = identity;
    }
    TTraverseStations& entry = *slot;
    const int count = StationCountOf(Traverse);
    const int known = static_cast<int>(entry.Stations.size());
    // Stations are only ever added at the end of the list; whatever else
    // happened moved or removed the last station known.
    if (count < known || (known > 0 && Identity(StationOf(Traverse, known - 1).Get()) != entry.Stations.back())) {
        Forget(entry);
        ReadFrom(entry, Traverse, 0, count);
    } else {
        ReadFrom(entry, Traverse, known, count);
    }
    return entry;
}

void TStationIndex::ReadFrom(TTraverseStations& Entry, IFieldTraverse* Traverse, int First, int Count)
{
    for (int i = First; i < Count; ++i) {
        const ComPtr<IFieldTraversePoint> station = StationOf(Traverse, i);
        WideString name = OleGet(station, &IGeoPoint::Get_Number);
        Entry.Stations.push_back(Identity(station.Get()));
        // The pointer to Entry stays valid because entries live behind unique_ptr, so a rehash of
        // FTraverses does not move them.
        FWhere[Entry.Stations.back().Get()] = {&Entry, i};
        // Positions are pushed as i grows, so each name's list stays ascending.
        Entry.Positions[name].push_back(i);
        Entry.Names.push_back(std::move(name));
    }
}

void TStationIndex::Forget(TTraverseStations& Entry)
{
    // Removing the reverse lookups first makes NumberSet ignore stations that are no longer
    // indexed.
    for (const ComPtr<IUnknown>& station : Entry.Stations)
        FWhere.erase(station.Get());
    Entry.Stations.clear();
    Entry.Names.clear();
    Entry.Positions.clear();
}

void TStationIndex::NumberSet(IGeoPoint* Point)
{
    const ComPtr<IUnknown> identity = Identity(Point);
    const auto found = FWhere.find(identity.Get());
    // A station that has not been read yet is skipped; Current reads its name when it is next
    // asked.
    if (found == FWhere.end())
        return;
    auto [entry, position] = found->second;
    WideString name = OleGet(Point, &IGeoPoint::Get_Number);
    WideString& old = entry->Names[position];
    if (name == old)
        return;
    std::vector<int>& from = entry->Positions[old];
    // Names and Positions are updated together, so position is in the old name's list.
    from.erase(std::find(from.begin(), from.end(), position));
    if (from.empty())
        entry->Positions.erase(old);
    std::vector<int>& to = entry->Positions[name];
    // lower_bound keeps the list ascending, as Positions promises.
    to.insert(std::lower_bound(to.begin(), to.end(), position), position);
    old = std::move(name);
}
