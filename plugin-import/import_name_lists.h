#pragma once
// The two name lists the pre-scans fill and the parameters dialog reads.
// Both compare and search names without regard to letter case, and keep an
// integer object per entry. Adding and searching cost no more than a hash
// look-up, however long the file.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The station names, in the order they were added (a name may stand twice
// when added twice; the pre-scans ask IndexOf first). After the parameters
// dialog an entry's object is 1 for a station of the main traverse, else 0.
class TStationList {
public:
    int Count() const { return static_cast<int>(FEntries.size()); }
    const std::string& Name(int Index) const;
    int Object(int Index) const;
    void SetObject(int Index, int Value);

    // Appends Name with Object; returns its index.
    int Add(std::string Name, int Object = 0);
    // Adds Name unless the list holds it already.
    void AddUnique(std::string Name);
    // The first entry named Name (letter case ignored); -1 when none.
    int IndexOf(std::string_view Name) const;

private:
    struct TEntry {
        std::string Name;
        int Object;
    };
    std::vector<TEntry> FEntries;
    std::unordered_map<std::string, int> FFirstIndex;  // upper-cased name -> first entry
};

// The target names, kept in the order of their upper-cased names with
// duplicates accepted; of equal names the one added last comes first. An
// entry's object is the index in the station list of the station it was
// observed from (-1 when no station came before it). A file may hold
// hundreds of thousands of targets, so names and keys share one text and an
// entry is a few numbers.
class TTargetList {
public:
    int Count() const { return static_cast<int>(FEntries.size()); }
    std::string_view Name(int Index) const;
    int Object(int Index) const;

    void Add(std::string_view Name, int Object);
    // Some entry is named Name (exactly) and has Object.
    bool Holds(std::string_view Name, int Object) const;

private:
    struct TEntry {
        uint32_t NameAt;   // in FText
        uint32_t KeyAt;    // the upper-cased name in FText (NameAt when alike)
        uint32_t NameSize;
        uint32_t KeySize;
        int Object;
    };
    std::string_view KeyOf(const TEntry& Entry) const { return {FText.data() + Entry.KeyAt, Entry.KeySize}; }
    // The entries in the order they were added; FOrder lists them sorted,
    // put in order when next read.
    const TEntry& Sorted(int Index) const;
    std::string FText;
    std::vector<TEntry> FEntries;
    mutable std::vector<uint32_t> FOrder;
};
