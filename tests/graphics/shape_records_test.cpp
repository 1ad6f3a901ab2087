// Shape records read from a zlib stream. The records are written byte by
// byte here, little-endian, in the reader's own field order.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "graphics/shapes.h"
#include "platform/files/decompression_stream.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"
#include "recording_figure_set.h"

namespace {

class TRecordBytes {
public:
    // Appends one raw byte; every record here starts with one, the type code that picks the shape
    // class.
    TRecordBytes& Byte(uint8_t Value)
    {
        FBytes.push_back(Value);
        return *this;
    }
    TRecordBytes& Int(int32_t Value)
    {
        // Writes the low byte first, so 0x01020304 becomes 04 03 02 01; going through uint32_t
        // turns -1 into FF FF FF FF, which the negative-count record relies on.
        for (int i = 0; i < 4; ++i)
            FBytes.push_back(uint8_t(uint32_t(Value) >> (8 * i)));
        return *this;
    }
    TRecordBytes& Double(double Value)
    {
        uint64_t bits;
        // memcpy takes the double's bit pattern without breaking aliasing rules; the loop then
        // writes its 8 bytes low byte first, like Int.
        std::memcpy(&bits, &Value, 8);
        for (int i = 0; i < 8; ++i)
            FBytes.push_back(uint8_t(bits >> (8 * i)));
        return *this;
    }
    // Writes each value through Double in list order, as for a bounding box of four values or a
    // run of X, Y pairs.
    TRecordBytes& Doubles(std::initializer_list<double> Values)
    {
        for (double v : Values)
            Double(v);
        return *this;
    }
    // The bytes compressed with zlib, in a memory stream.
    std::unique_ptr<TMemoryStream> Compressed() const
    {
        // compressBound gives the largest output zlib can need; compress2 then lowers size to the
        // real length, and only that many bytes go into the stream.
        uLongf size = compressBound(uLong(FBytes.size()));
        std::vector<Bytef> packed(size);
        // EXPECT_EQ rather than ASSERT_EQ, because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_EQ(compress2(packed.data(), &size, FBytes.data(), uLong(FBytes.size()), 9), Z_OK);
        auto stream = std::make_unique<TMemoryStream>();
        stream->WriteBuffer(packed.data(), int32_t(size));
        // Rewinds so a reader starts at the first compressed byte rather than at the end left by
        // WriteBuffer.
        stream->SetPosition(0);
        return stream;
    }

private:
    // The uncompressed record, in the order the builder calls were made.
    std::vector<uint8_t> FBytes;
};

std::unique_ptr<TShapeFigure> Load(const TRecordBytes& Bytes)
{
    // The compressed stream is held in a local so it stays alive for the whole of
    // LoadShapeFromStream.
    const auto packed = Bytes.Compressed();
    TDecompressionStream stream(*packed);
    return LoadShapeFromStream(stream);
}

std::string LoadError(const TRecordBytes& Bytes)
{
    // Returns the error text of whatever Load throws, so tests compare it with the reader's
    // message constants.
    return ErrorOf([&] { Load(Bytes); });
}

TEST(ShapeRecords, APolylineWithMeasuresInTwoParts)
{
    TRecordBytes bytes;
    // Type 23, then the point count 5 before the part count 2, then the bounding box; the part
    // counts later are sizes, 2 + 3 = 5, not start indexes.
    bytes.Byte(23).Int(5).Int(2).Doubles({0, 0, 4, 4});
    bytes.Doubles({0, 0, 1, 0, 5, 5, 6, 5, 7, 6});  // five points
    bytes.Int(2).Int(3);                          // part counts
    // The M block is its range {10, 50} followed by one M per point; the reader splits it by the
    // part sizes into {10, 20} and {30, 40, 50}.
    bytes.Doubles({10, 50}).Doubles({10, 20, 30, 40, 50});
    const auto shape = Load(bytes);
    ASSERT_EQ(typeid(*shape), typeid(TShapePolylineM));
    const TShapeGeometry g = shape->GetGeometry();
    ASSERT_EQ(g.Parts.size(), 2u);
    ASSERT_EQ(g.Parts[1].size(), 3u);
    // The fifth point overall, (7, 6), is the third point of the second part.
    EXPECT_EQ(g.Parts[1][2].X, 7);
    EXPECT_EQ(g.Parts[1][2].Y, 6);
    EXPECT_EQ(g.M, (TDoubleDynMatrix{{10, 20}, {30, 40, 50}}));
}

TEST(ShapeRecords, ZTypesHaveTheirMBlockBeforeTheZBlock)
{
    TRecordBytes polyline;
    // Two points and one part of size 2, then the M range and values {7, 8}, then the Z range and
    // values {100, 200}; the results show the M block is read first.
    polyline.Byte(13).Int(2).Int(1).Doubles({0, 0, 0, 0}).Doubles({1, 2, 3, 4}).Int(2);
    polyline.Doubles({0, 0, 7, 8}).Doubles({0, 0, 100, 200});
    const TShapeGeometry line = Load(polyline)->GetGeometry();
    EXPECT_EQ(line.M, (TDoubleDynMatrix{{7, 8}}));
    EXPECT_EQ(line.Z, (TDoubleDynMatrix{{100, 200}}));

    TRecordBytes point;
    // A point record has no count and no box: just four doubles after the type.
    point.Byte(11).Doubles({1, 2, 3, 4});  // X, Y, M, Z
    const TShapeGeometry p = Load(point)->GetGeometry();
    EXPECT_EQ(p.Parts[0][0].Y, 2);
    EXPECT_EQ(p.M, (TDoubleDynMatrix{{3}}));
    EXPECT_EQ(p.Z, (TDoubleDynMatrix{{4}}));

    TRecordBytes multipoint;
    // A multipoint has a count and a box but no part sizes; its M and Z blocks each start with a
    // range.
    multipoint.Byte(18).Int(2).Doubles({0, 0, 0, 0}).Doubles({1, 1, 2, 2});
    multipoint.Doubles({0, 0, 5, 6}).Doubles({0, 0, 8, 9});
    const TShapeGeometry many = Load(multipoint)->GetGeometry();
    EXPECT_EQ(many.M, (TDoubleDynMatrix{{5, 6}}));
    EXPECT_EQ(many.Z, (TDoubleDynMatrix{{8, 9}}));
}

TEST(ShapeRecords, DamagedRecordsAreRefused)
{
    TRecordBytes cut;
    // Four points are declared but only two follow, so the stream runs out before the part sizes.
    cut.Byte(5).Int(4).Int(1).Doubles({0, 0, 0, 0}).Doubles({1, 1, 2, 2});
    EXPECT_EQ(LoadError(cut), StreamReadErrorText);
    TRecordBytes negative;
    // A negative point count is refused with the same read error as short data.
    negative.Byte(8).Int(-1).Doubles({0, 0, 0, 0});
    EXPECT_EQ(LoadError(negative), StreamReadErrorText);
    // A count far beyond the data ends with the data, not in a huge
    // allocation.
    TRecordBytes huge;
    huge.Byte(3).Int(0x7FFFFFFF).Int(1).Doubles({0, 0, 0, 0, 1, 1});
    EXPECT_EQ(LoadError(huge), StreamReadErrorText);
    TRecordBytes wrongSum;
    // One part of size 3 against 2 points gives the part-count message rather than a read error.
    wrongSum.Byte(3).Int(2).Int(1).Doubles({0, 0, 0, 0}).Doubles({1, 1, 2, 2}).Int(3);
    EXPECT_EQ(LoadError(wrongSum), ShapePartCountsText);
    TRecordBytes unknown;
    // Type 31 is refused with the same unsupported-format message that the factories use.
    unknown.Byte(31).Doubles({1, 2});
    EXPECT_EQ(LoadError(unknown), "Фигура имеет неподдерживаемый формат");
}

TEST(ShapeRecords, TheDecompressionStreamReadsForwardOnly)
{
    TRecordBytes bytes;
    // Twelve uncompressed bytes: the int32 values 1, 2 and 3.
    bytes.Int(1).Int(2).Int(3);
    const auto packed = bytes.Compressed();
    TDecompressionStream stream(*packed);
    // A forward seek from the current position is allowed and skips the first value.
    stream.Seek(4, soCurrent);
    EXPECT_EQ(stream.GetPosition(), 4);
    int32_t value = 0;
    stream.ReadBuffer(&value, 4);
    EXPECT_EQ(value, 2);
    // Going back to the start throws EStreamError, since the stream only reads forward.
    EXPECT_THROW(stream.Seek(0, soBeginning), EStreamError);
    // Read reports how many bytes it got instead of throwing: 4 for the value 3, then 0 at the
    // end.
    EXPECT_EQ(stream.Read(&value, 4), 4);
    EXPECT_EQ(stream.Read(&value, 4), 0);  // the end of the data
    // Compressed data cut short is damaged.
    TMemoryStream half;
    half.WriteBuffer(packed->Memory(), int32_t(packed->GetSize() / 2));
    half.SetPosition(0);
    TDecompressionStream damaged(half);
    int32_t three[3];
    // Half the compressed bytes cannot inflate into all 12, so ReadBuffer throws.
    EXPECT_THROW(damaged.ReadBuffer(three, 12), EStreamError);
}

}  // namespace
