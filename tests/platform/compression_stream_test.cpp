/*
 * Checks TCompressionStream and TDecompressionStream against zlib: the bytes match zlib's, round
 * trips restore the data at each size and level, damage and truncation raise EStreamError, and
 * unsupported operations are refused. Compressed writes into a memory stream in growing pieces and
 * calls Finish; Decompressed copies the bytes into a fresh memory stream, rewinds it and reads
 * through the decompressor. A compression stream only moves forward: data goes in by WriteBuffer
 * and is completed by Finish or by destruction.
 */
#include "platform/files/compression_stream.h"
#include "platform/files/decompression_stream.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "hex_bytes.h"

namespace {

// Size bytes that compress somewhat: random runs of random lengths.
std::vector<uint8_t> SampleData(size_t Size, unsigned Seed)
{
    std::mt19937 random(Seed);
    std::vector<uint8_t> data;
    while (data.size() < Size) {
        const auto byte = uint8_t(random());
        // Each run repeats one byte 1 to 9 times, clipped so the total stops exactly at Size.
        data.insert(data.end(), std::min<size_t>(random() % 9 + 1, Size - data.size()), byte);
    }
    return data;
}

// Data compressed at Level, written in pieces of growing size.
std::vector<uint8_t> Compressed(const std::vector<uint8_t>& Data, int Level)
{
    TMemoryStream kept;
    TCompressionStream packed(Level, kept);
    size_t at = 0;
    // Pieces grow 1, 4, 13, 40 and so on, so writes cross internal buffer boundaries at many
    // offsets; the last piece is clipped to what remains.
    for (size_t piece = 1; at < Data.size(); piece = piece * 3 + 1) {
        const size_t count = std::min(piece, Data.size() - at);
        packed.WriteBuffer(Data.data() + at, int32_t(count));
        at += count;
    }
    // The position counts uncompressed bytes taken in, not bytes written to kept.
    EXPECT_EQ(packed.GetPosition(), int64_t(Data.size()));
    packed.Finish();
    return {kept.Memory(), kept.Memory() + kept.GetSize()};
}

// Reads Size bytes out of the zlib stream Packed.
std::vector<uint8_t> Decompressed(const std::vector<uint8_t>& Packed, size_t Size)
{
    TMemoryStream kept;
    kept.WriteBuffer(Packed.data(), int32_t(Packed.size()));
    kept.SetPosition(0);
    TDecompressionStream data(kept);
    // One byte more than expected is asked for, so surplus output shows as a longer result instead
    // of going unnoticed.
    std::vector<uint8_t> read(Size + 1);
    read.resize(size_t(data.Read(read.data(), int32_t(read.size()))));
    return read;
}

TEST(CompressionStream, WritesWhatZlibWritesAtTheBestLevel)
{
    // zlib.compress(b"KelvoSurvey KelvoSurvey KelvoSurvey", 9) in Python.
    const std::string text = "KelvoSurvey KelvoSurvey KelvoSurvey";
    const std::vector<uint8_t> packed = Compressed({text.begin(), text.end()}, 9);
    EXPECT_EQ(HexOf(packed.data(), packed.size()),
              "78 DA F3 4E CD 29 CB 0F 2E 2D 2A 4B AD 54 F0 C6 CE 06 00 F7 C7 0D EE");
}

TEST(CompressionStream, WhatItWritesReadsBackByteForByte)
{
    // Level -1 is the default level and 0 stores without compressing; size 0 checks the round trip
    // of an empty stream.
    const size_t sizes[] = {0, 1, 4095, 65536, 300001};
    const int levels[] = {-1, 0, 1, 6, 9};
    for (const size_t size : sizes)
        for (const int level : levels) {
            // Seeding from size and level keeps every case reproducible.
            const std::vector<uint8_t> data = SampleData(size, unsigned(size) + unsigned(level));
            EXPECT_EQ(Decompressed(Compressed(data, level), size), data) << size << " bytes at level " << level;
        }
}

TEST(CompressionStream, FreeingAnUnfinishedStreamFinishesIt)
{
    const std::vector<uint8_t> data = SampleData(1000, 7);
    TMemoryStream kept;
    {
        TCompressionStream packed(6, kept);
        packed.WriteBuffer(data.data(), int32_t(data.size()));
    }
    EXPECT_EQ(Decompressed({kept.Memory(), kept.Memory() + kept.GetSize()}, data.size()), data);
}

TEST(CompressionStream, ADamagedStreamFailsWithTheReadError)
{
    const std::vector<uint8_t> data = SampleData(20000, 3);
    const std::vector<uint8_t> packed = Compressed(data, 6);
    // The header, the middle of the blocks, the check sum at the end.
    for (const size_t at : {size_t(0), packed.size() / 2, packed.size() - 1}) {
        std::vector<uint8_t> damaged = packed;
        // Flipping one bit at each of these places must end in EStreamError with the read error
        // text.
        damaged[at] ^= 0x10;
        try {
            Decompressed(damaged, data.size());
            ADD_FAILURE() << "no error for byte " << at;
        } catch (const EStreamError& e) {
            EXPECT_EQ(e.Message, StreamReadErrorText);
        }
    }
    // Dropping the last 5 bytes cuts off the end of the stream, which must also fail.
    const std::vector<uint8_t> cut(packed.begin(), packed.end() - 5);
    EXPECT_THROW(Decompressed(cut, data.size()), EStreamError);
}

// A stream whose writes all fail, as on a full disk.
class TFullStream : public TMemoryStream {
public:
    int32_t Write(const void*, int32_t) override { return 0; }
};

TEST(CompressionStream, RefusesWhatItCannotDo)
{
    TMemoryStream kept;
    // Levels 10 and -2 lie outside the accepted range and throw in the constructor.
    EXPECT_THROW(TCompressionStream(10, kept), EStreamError);
    EXPECT_THROW(TCompressionStream(-2, kept), EStreamError);
    TCompressionStream packed(9, kept);
    char byte = 'x';
    packed.WriteBuffer(&byte, 1);
    EXPECT_THROW(packed.Read(&byte, 1), EStreamError);
    EXPECT_THROW(packed.Seek(0, soBeginning), EStreamError);
    EXPECT_THROW(packed.SetSize(0), EStreamError);
    // A seek to the current position, 1 after one byte, is allowed and returns it, while rewinding
    // to 0 throws.
    EXPECT_EQ(packed.Seek(1, soBeginning), 1);
    packed.Finish();
    EXPECT_THROW(packed.WriteBuffer(&byte, 1), EStreamError);

    // A failing write of the destination is reported by Finish.
    TFullStream full;
    TCompressionStream lost(9, full);
    // The byte is still held inside the compressor, so only Finish reaches the failing destination
    // and reports it.
    lost.WriteBuffer(&byte, 1);
    EXPECT_THROW(lost.Finish(), EStreamError);
}

} // namespace
