#pragma once
// Station rows on the clipboard: the block that the format
// CF_TRAVERSEPOINT carries, read whole and checked before anything is
// changed, and written into a traverse from a station on.
//
// The block: version (Integer, 1), record count (Integer), a 4-byte column
// set (bit k: the field of column kind k is in every record), then the
// records. A record holds, in this order and each only when its bit is set:
// the number of S(Q) (string, kind 0), P's direction angle (11), slope
// length (2), Q's horizontal angle (1), P's vertical angle (4), X and Y of
// S(P) (24, 25), P's back length (3) and back vertical angle (5), the
// instrument height of S(Q) (6), P's vane height (7) and back vane height
// (8), the height of S(P) (26) and the code text of S(Q) (string, 30).
// Doubles travel bit for bit, so empty values (NaN, UndefinedValue) stay
// what they were. P, Q, S(P), S(Q) are those of the row pair
// (editor/pages/station_rows.h).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TFieldTraverse;
class TStream;
class TTraversePoint;

// The newest block version this program reads and writes.
inline constexpr int32_t StationBlockVersion = 1;

// The doubles of a record, in block order.
enum TStationField : uint8_t {
    sfDirAngle,
    sfLength,
    sfHorzAngle,
    sfVertAngle,
    sfX,
    sfY,
    sfBackLength,
    sfBackVertAngle,
    sfInstrumentHeight,
    sfVaneHeight,
    sfBackVaneHeight,
    sfHeight,
    StationFieldCount
};

struct TStationRecord {
    std::string Number;
    std::array<double, StationFieldCount> Values{};
    std::string KindDescription;
};

struct TStationBlock {
    uint32_t Columns = 0;
    std::vector<TStationRecord> Records;
};

// The column set of every field.
uint32_t AllStationColumns();

// Reads a whole block from Stream's position. A version above 1 raises
// EVersionMismatch; a block that ends early, a string longer than the
// stream strings may be, or a count that the remaining bytes cannot hold
// (at 4 bytes a string and 8 a double, and none for a column set without
// fields) raises the stream read error. A negative count reads as none.
TStationBlock ReadStationBlock(TStream& Stream);

// Writes Block with the fields of its column set.
void WriteStationBlock(TStream& Stream, const TStationBlock& Block);

// The records of the row pairs Pairs of Traverse (pairs outside the grid
// are left out), every field present.
TStationBlock TakeStationRecords(const TFieldTraverse& Traverse, const std::vector<int>& Pairs);

// Writes the records into the stations from element Start on, appending
// stations (the end point then measured from the last new one) where the
// list ends. Values are stored as they are, without the setters' side
// effects and without recalculation. Returns the first station written,
// nullptr without records.
TTraversePoint* ApplyStationBlock(TFieldTraverse& Traverse, int Start, const TStationBlock& Block);
