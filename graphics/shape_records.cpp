/*
 * Decodes the compact shape records described in the header. LoadShapeFromStream creates a figure
 * from the type byte, and ReadShapeRecord fills it by base type through the point, multipoint or
 * multipart reader. Each reader takes counts through ReadCount, skips the stored box and ranges,
 * and collects points and values with ReadRecords. It then hands them to the shape's setters, so
 * the shape's own checks apply. In every reader, M values come before Z values.
 */
#include "graphics/shape_records.h"

#include <algorithm>
#include <vector>

#include "foundation/streams/stream_values.h"
#include "graphics/shape_factories.h"
#include "graphics/shape_multipart.h"
#include "graphics/shape_point.h"

namespace {

// Values are read in runs of this many, so a count the stream cannot back
// costs no more memory than the data that is there.
constexpr int32_t ReadRun = 4096;

int32_t ReadCount(TStream& Stream)
{
    const int32_t count = StreamReadInteger(Stream);
    // Only negative counts are rejected here; a count that is too large fails when the stream runs
    // out.
    if (count < 0)
        RaiseStreamReadError();
    return count;
}

template <class T, class TRead>
std::vector<T> ReadRecords(int32_t Count, TRead&& Read)
{
    std::vector<T> values;
    // Example: a count of 1000000 reserves only 4096 slots, and growth beyond that happens only as
    // values are actually read.
    values.reserve(std::min(Count, ReadRun));
    for (int32_t i = 0; i < Count; ++i)
        values.push_back(Read());
    return values;
}

TModelPointDynArray ReadPoints(TStream& Stream, int32_t Count)
{
    return ReadRecords<TModelPoint>(Count, [&] {
        TModelPoint p;
        p.X = StreamReadDouble(Stream);
        p.Y = StreamReadDouble(Stream);
        return p;
    });
}

// A range (skipped), then Count values.
std::vector<double> ReadRangedValues(TStream& Stream, int32_t Count)
{
    // 16 bytes: the two Doubles of the stored range.
    StreamSkip(Stream, 16);
    return ReadRecords<double>(Count, [&] { return StreamReadDouble(Stream); });
}

void ReadPointRecord(TStream& Stream, TShapePoint& Shape)
{
    TModelPoint p;
    p.X = StreamReadDouble(Stream);
    p.Y = StreamReadDouble(Stream);
    Shape.SetPoint(p);
    if (Shape.HasM())
        static_cast<TShapePointM&>(Shape).SetM(StreamReadDouble(Stream));
    if (Shape.HasZ())
        static_cast<TShapePointZ&>(Shape).SetZ(StreamReadDouble(Stream));
}

void ReadMultipointRecord(TStream& Stream, TShapeMultipoint& Shape)
{
    const int32_t count = ReadCount(Stream);
    // The 32-byte box is read past and not used; the shape gets only the points.
    StreamSkip(Stream, 32);
    Shape.SetPoints(ReadPoints(Stream, count));
    if (Shape.HasM())
        static_cast<TShapeMultipointM&>(Shape).SetMValues(ReadRangedValues(Stream, count));
    if (Shape.HasZ())
        static_cast<TShapeMultipointZ&>(Shape).SetZValues(ReadRangedValues(Stream, count));
}

void ReadMultipartRecord(TStream& Stream, TShapeMultipart& Shape)
{
    const int32_t count = ReadCount(Stream);
    const int32_t partCount = ReadCount(Stream);
    StreamSkip(Stream, 32);
    const TModelPointDynArray points = ReadPoints(Stream, count);
    const std::vector<int> partCounts =
        ReadRecords<int>(partCount, [&] { return int(StreamReadInteger(Stream)); });
    Shape.SetPoints(points, partCounts);
    if (Shape.HasM())
        static_cast<TShapeMultipartM&>(Shape).SetMValues(ReadRangedValues(Stream, count));
    if (Shape.HasZ())
        static_cast<TShapeMultipartZ&>(Shape).SetZValues(ReadRangedValues(Stream, count));
}

}  // namespace

void ReadShapeRecord(TStream& Stream, TShapeFigure& Shape)
{
    switch (Shape.GetBaseShapeType()) {
    case stPoint:
        ReadPointRecord(Stream, static_cast<TShapePoint&>(Shape));
        break;
    case stMultiPoint:
        ReadMultipointRecord(Stream, static_cast<TShapeMultipoint&>(Shape));
        break;
    // Polylines, polygons and every other base type go to the multipart reader.
    default:
        ReadMultipartRecord(Stream, static_cast<TShapeMultipart&>(Shape));
        break;
    }
}

std::unique_ptr<TShapeFigure> LoadShapeFromStream(TStream& Stream)
{
    std::unique_ptr<TShapeFigure> shape = CreateShapeFigure(StreamReadByte(Stream));
    ReadShapeRecord(Stream, *shape);
    return shape;
}
