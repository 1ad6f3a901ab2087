/*
 * Writes and reads the raw pieces of shape stream images: points as X then Y, and values as one
 * Double each, with no count or header of their own.
 */
#include "graphics/shape_streams.h"

#include "foundation/streams/stream_values.h"

void WriteShapePoints(TStream& Stream, const TModelPointDynArray& Points)
{
    for (const TModelPoint& p : Points) {
        StreamWriteDouble(Stream, p.X);
        StreamWriteDouble(Stream, p.Y);
    }
}

void WriteShapeValues(TStream& Stream, const std::vector<double>& Values)
{
    for (double value : Values)
        StreamWriteDouble(Stream, value);
}

int ReadShapePointCount(TStream& Stream, bool HasM, bool HasZ)
{
    const int32_t count = StreamReadInteger(Stream);
    // Example: with M and Z, each point takes 32 bytes, so a count of 10 needs at least 320 bytes
    // after the count.
    const int64_t bytesPerPoint = 16 + (HasM ? 8 : 0) + (HasZ ? 8 : 0);
    if (count < 0 || count * bytesPerPoint > Stream.GetSize() - Stream.GetPosition())
        RaiseStreamReadError();
    return count;
}

TModelPointDynArray ReadShapePoints(TStream& Stream, int Count)
{
    // The buffer is sized up front, so Count should come from ReadShapePointCount.
    TModelPointDynArray points(Count);
    for (TModelPoint& p : points) {
        p.X = StreamReadDouble(Stream);
        p.Y = StreamReadDouble(Stream);
    }
    return points;
}

std::vector<double> ReadShapeValues(TStream& Stream, int Count)
{
    std::vector<double> values(Count);
    for (double& value : values)
        value = StreamReadDouble(Stream);
    return values;
}
