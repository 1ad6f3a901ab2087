/*
 * Reads, writes, takes and applies the station clipboard block. FieldKinds ties each double's slot
 * to a column kind bit, and FieldPlaces ties the same slot to a member of the row pair's points.
 * Reading, writing, taking and applying therefore all walk the twelve doubles in one order,
 * between the number and the code strings. A block is read whole into records before
 * ApplyStationBlock changes anything in a traverse.
 */
#include "editor/pages/station_clipboard.h"

#include "editor/pages/column_layouts.h"
#include "editor/pages/station_rows.h"
#include "foundation/streams/stream_values.h"
#include "survey/field_traverse.h"

#include <algorithm>

namespace {

// The column kind of each double, in block order.
constexpr std::array<int, StationFieldCount> FieldKinds = {
    ckDirAngle, ckLength,          ckAngle,    ckVertAngle,      ckX,              ckY,
    ckBackLength, ckBackVertAngle, ckInstrumentHeight, ckVaneHeight, ckBackVaneHeight, ckH,
};

// Bit Kind of the column set; Kind must stay below 32 for the shift.
bool Has(uint32_t Columns, int Kind) { return (Columns >> Kind) & 1U; }

// The smallest size of one record of the column set.
int64_t MinimumRecordSize(uint32_t Columns)
{
    // Four bytes for each string and eight for each double present: with every column that is 2 *
    // 4 + 12 * 8 = 104.
    int64_t size = 4 * (int64_t(Has(Columns, ckNumber)) + int64_t(Has(Columns, ckType)));
    for (int kind : FieldKinds)
        size += Has(Columns, kind) ? 8 : 0;
    return size;
}

TStationRecord ReadRecord(TStream& Stream, uint32_t Columns)
{
    TStationRecord record;
    // Fields absent from the column set stay NaN.
    record.Values.fill(NaN);
    if (Has(Columns, ckNumber))
        StreamReadString(Stream, record.Number);
    for (int i = 0; i < StationFieldCount; ++i)
        if (Has(Columns, FieldKinds[i]))
            record.Values[i] = StreamReadDouble(Stream);
    if (Has(Columns, ckType))
        StreamReadString(Stream, record.KindDescription);
    return record;
}

// The places of a record's values in the points of a row pair.
std::array<double*, StationFieldCount> FieldPlaces(const TStationRowPoints& R)
{
    // Each pointer aims into P, Q, S(P) or S(Q) as the block format lists them. Storing through
    // these pointers bypasses the setters.
    TTraversePoint& p = *R.P;
    return {&p.DirAngle,      &p.Length,         &R.Q->HorzAngle,        &p.VertAngle,
            &R.SP->Position.X, &R.SP->Position.Y, &p.BackLength,          &p.BackVertAngle,
            &R.SQ->InstrumentHeight, &p.VaneHeight, &p.BackVaneHeight,     &R.SP->Height};
}

} // namespace

uint32_t AllStationColumns()
{
    uint32_t columns = (1U << ckNumber) | (1U << ckType);
    for (int kind : FieldKinds)
        columns |= 1U << kind;
    return columns;
}

TStationBlock ReadStationBlock(TStream& Stream)
{
    int32_t version = 0;
    // The empty string is passed through to StreamReadVersion as it stands.
    StreamReadVersion(Stream, version, StationBlockVersion, "");
    const int32_t count = StreamReadInteger(Stream);
    TStationBlock block;
    block.Columns = StreamReadCardinal(Stream);
    // A zero or negative count gives an empty block that still carries its column set.
    if (count <= 0)
        return block;
    // The clipboard is outside input: a count is believed only as far as
    // the bytes present can hold its records.
    const int64_t minimum = MinimumRecordSize(block.Columns);
    const int64_t remaining = Stream.GetSize() - Stream.GetPosition();
    // A set without fields gives a minimum of 0 and is refused. Otherwise, for example, 104-byte
    // records with 500 bytes left allow at most 4.
    if (minimum == 0 || count > remaining / minimum)
        RaiseStreamReadError();
    // Reserving only after the check keeps an inflated count from allocating.
    block.Records.reserve(count);
    for (int32_t i = 0; i < count; ++i)
        block.Records.push_back(ReadRecord(Stream, block.Columns));
    return block;
}

void WriteStationBlock(TStream& Stream, const TStationBlock& Block)
{
    StreamWriteVersion(Stream, StationBlockVersion);
    StreamWriteInteger(Stream, int32_t(Block.Records.size()));
    StreamWriteCardinal(Stream, Block.Columns);
    for (const TStationRecord& record : Block.Records) {
        if (Has(Block.Columns, ckNumber))
            StreamWriteString(Stream, record.Number);
        for (int i = 0; i < StationFieldCount; ++i)
            if (Has(Block.Columns, FieldKinds[i]))
                StreamWriteDouble(Stream, record.Values[i]);
        if (Has(Block.Columns, ckType))
            StreamWriteString(Stream, record.KindDescription);
    }
}

TStationBlock TakeStationRecords(const TFieldTraverse& Traverse, const std::vector<int>& Pairs)
{
    TStationBlock block;
    block.Columns = AllStationColumns();
    // Rows come in pairs, and a trailing single row still counts as a pair: 7 rows give 4 pairs.
    const int pairs = (StationGridRowCount(Traverse) + 1) / 2;
    for (int pair : Pairs) {
        if (pair < 0 || pair >= pairs)
            continue;
        const TStationRowPoints r = StationRowPoints(Traverse, pair);
        TStationRecord record;
        record.Number = r.SQ->Number;
        record.KindDescription = r.SQ->KindDescription;
        const auto places = FieldPlaces(r);
        for (int i = 0; i < StationFieldCount; ++i)
            record.Values[i] = *places[i];
        block.Records.push_back(std::move(record));
    }
    return block;
}

TTraversePoint* ApplyStationBlock(TFieldTraverse& Traverse, int Start, const TStationBlock& Block)
{
    TTraversePoint* first = nullptr;
    // A negative Start writes from element 0.
    int index = std::max(Start, 0);
    for (const TStationRecord& record : Block.Records) {
        // A pasted row is always a station's own: Q is P.
        TTraversePoint* p = index < Traverse.GetStationCount() ? Traverse.GetStation(index) : Traverse.AddStation();
        TStationRowPoints r;
        r.P = r.Q = p;
        // S is the station p is measured from, so the number, X, Y, height, instrument height and
        // code text land on it.
        r.SP = r.SQ = static_cast<TTraversePoint*>(p->GetSourceStation());
        if (Has(Block.Columns, ckNumber))
            r.SQ->Number = record.Number;
        const auto places = FieldPlaces(r);
        for (int i = 0; i < StationFieldCount; ++i)
            if (Has(Block.Columns, FieldKinds[i]))
                *places[i] = record.Values[i];
        if (Has(Block.Columns, ckType))
            r.SQ->KindDescription = record.KindDescription;
        // Remembers the first station written; it stays nullptr when Block has no records.
        if (!first)
            first = p;
        ++index;
    }
    return first;
}
