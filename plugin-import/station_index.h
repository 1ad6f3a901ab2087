#pragma once
// The stations of traverses by name, so that finding a station by its name
// needs no look at every station of a long traverse. The index answers
// exactly what a look at every station would: before it answers for a
// traverse it checks the traverse's station list (stations added at the end
// are read in; any other change reads the list afresh), and it hears of
// every name SetNumber gives a point (TNumberObserver) and reads that
// station's name again.

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"
#include "platform/text/wide_string.h"
#include "plugin-import/book_access.h"
#include "typelib/measuring_interfaces.h"
#include "typelib/point_interfaces.h"

#include <memory>
#include <unordered_map>
#include <vector>

class TStationIndex : public TNumberObserver {
public:
    // The positions (0 to StationCount - 1) of the stations of Traverse
    // called Name, ascending.
    std::vector<int> Positions(IFieldTraverse* Traverse, const WideString& Name);

    void NumberSet(IGeoPoint* Point) override;

private:
    struct TTraverseStations {
        ComPtr<IUnknown> Traverse;           // held, so that its identity stays
        std::vector<ComPtr<IUnknown>> Stations;  // held, likewise; by position
        std::vector<WideString> Names;       // by position
        std::unordered_map<WideString, std::vector<int>> Positions;
    };
    TTraverseStations& Current(IFieldTraverse* Traverse);
    void ReadFrom(TTraverseStations& Entry, IFieldTraverse* Traverse, int First, int Count);
    void Forget(TTraverseStations& Entry);

    std::unordered_map<IUnknown*, std::unique_ptr<TTraverseStations>> FTraverses;
    // Each indexed station's traverse entry and position.
    std::unordered_map<IUnknown*, std::pair<TTraverseStations*, int>> FWhere;
};
