// Station rows pasted from the clipboard: blocks made byte by byte in
// Python with struct.pack (little-endian Integer version, Integer count,
// 4-byte column set, then per record the present fields: strings as an
// Integer length and windows-1251 bytes, doubles as '<d'), read whole and
// written into a traverse; bad blocks are refused before any change, both
// by the reader and by the window's paste.

#include "book_window_fixture.h"
#include "hex_bytes.h"

#include "controls/grids/rich_grid.h"
#include "editor/pages/station_clipboard.h"
#include "foundation/streams/clipboard_blocks.h"
#include "foundation/streams/stream_values.h"
#include "foundation/numbers/values.h"
#include "platform/forms/actions.h"
#include "platform/files/memory_stream.h"
#include "platform/widgets/page_control.h"
#include "platform/files/stream_errors.h"
#include "survey/field_traverse.h"
#include "survey/point_clipboard.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Record i of the full blocks holds: number "P<i>", direction 0.5 + i,
// length 100 + i, horizontal angle 3.0, vertical angle 0.01 i, X 1000 + i,
// Y 2000 + i, back length 99.5 + i, back vertical angle -0.01 i,
// instrument height 1.4 + 0.01 i, vane height 1.7, back vane height 1.6,
// height 50 + i, code "код<i>". Column set 0x470009FF: bits 0-8, 11, 24-26
// and 30. The doubles-only block (column set 0x86: length, horizontal
// angle, vane height) holds (123.25, 1.7e308, 1.75) and (80.5, 0.5, the
// NaN 7FF8000000000001). The bad blocks: version 2; a count of 2 with the
// second record cut 3 bytes short; a number string of length 8388609; a
// count of 2147483647 with 16 bytes left; a count of 5 with an empty
// column set.
const char* const ThreeBlock =
    "01 00 00 00 03 00 00 00 FF 09 00 47 02 00 00 00 50 31 00 00 00 00 00 00 F8 3F 00 00 00 00 00 40 "
    "59 40 00 00 00 00 00 00 08 40 7B 14 AE 47 E1 7A 84 3F 00 00 00 00 00 48 8F 40 00 00 00 00 00 44 "
    "9F 40 00 00 00 00 00 20 59 40 7B 14 AE 47 E1 7A 84 BF 8F C2 F5 28 5C 8F F6 3F 33 33 33 33 33 33 "
    "FB 3F 9A 99 99 99 99 99 F9 3F 00 00 00 00 00 80 49 40 04 00 00 00 EA EE E4 31 02 00 00 00 50 32 "
    "00 00 00 00 00 00 04 40 00 00 00 00 00 80 59 40 00 00 00 00 00 00 08 40 7B 14 AE 47 E1 7A 94 3F "
    "00 00 00 00 00 50 8F 40 00 00 00 00 00 48 9F 40 00 00 00 00 00 60 59 40 7B 14 AE 47 E1 7A 94 BF "
    "B8 1E 85 EB 51 B8 F6 3F 33 33 33 33 33 33 FB 3F 9A 99 99 99 99 99 F9 3F 00 00 00 00 00 00 4A 40 "
    "04 00 00 00 EA EE E4 32 02 00 00 00 50 33 00 00 00 00 00 00 0C 40 00 00 00 00 00 C0 59 40 00 00 "
    "00 00 00 00 08 40 B8 1E 85 EB 51 B8 9E 3F 00 00 00 00 00 58 8F 40 00 00 00 00 00 4C 9F 40 00 00 "
    "00 00 00 A0 59 40 B8 1E 85 EB 51 B8 9E BF E1 7A 14 AE 47 E1 F6 3F 33 33 33 33 33 33 FB 3F 9A 99 "
    "99 99 99 99 F9 3F 00 00 00 00 00 80 4A 40 04 00 00 00 EA EE E4 33 ";
const char* const OneBlock =
    "01 00 00 00 01 00 00 00 FF 09 00 47 02 00 00 00 50 37 00 00 00 00 00 00 1E 40 00 00 00 00 00 C0 "
    "5A 40 00 00 00 00 00 00 08 40 EC 51 B8 1E 85 EB B1 3F 00 00 00 00 00 78 8F 40 00 00 00 00 00 5C "
    "9F 40 00 00 00 00 00 A0 5A 40 EC 51 B8 1E 85 EB B1 BF 85 EB 51 B8 1E 85 F7 3F 33 33 33 33 33 33 "
    "FB 3F 9A 99 99 99 99 99 F9 3F 00 00 00 00 00 80 4C 40 04 00 00 00 EA EE E4 37 ";
const char* const DoublesBlock =
    "01 00 00 00 02 00 00 00 86 00 00 00 00 00 00 00 00 D0 5E 40 76 3B 77 30 D1 42 EE 7F 00 00 00 00 "
    "00 00 FC 3F 00 00 00 00 00 20 54 40 00 00 00 00 00 00 E0 3F 01 00 00 00 00 00 F8 7F ";
const char* const V2Block =
    "02 00 00 00 01 00 00 00 FF 09 00 47 02 00 00 00 50 31 00 00 00 00 00 00 F8 3F 00 00 00 00 00 40 "
    "59 40 00 00 00 00 00 00 08 40 7B 14 AE 47 E1 7A 84 3F 00 00 00 00 00 48 8F 40 00 00 00 00 00 44 "
    "9F 40 00 00 00 00 00 20 59 40 7B 14 AE 47 E1 7A 84 BF 8F C2 F5 28 5C 8F F6 3F 33 33 33 33 33 33 "
    "FB 3F 9A 99 99 99 99 99 F9 3F 00 00 00 00 00 80 49 40 04 00 00 00 EA EE E4 31 ";
const char* const ShortBlock =
    "01 00 00 00 02 00 00 00 FF 09 00 47 02 00 00 00 50 31 00 00 00 00 00 00 F8 3F 00 00 00 00 00 40 "
    "59 40 00 00 00 00 00 00 08 40 7B 14 AE 47 E1 7A 84 3F 00 00 00 00 00 48 8F 40 00 00 00 00 00 44 "
    "9F 40 00 00 00 00 00 20 59 40 7B 14 AE 47 E1 7A 84 BF 8F C2 F5 28 5C 8F F6 3F 33 33 33 33 33 33 "
    "FB 3F 9A 99 99 99 99 99 F9 3F 00 00 00 00 00 80 49 40 04 00 00 00 EA EE E4 31 02 00 00 00 50 32 "
    "00 00 00 00 00 00 04 40 00 00 00 00 00 80 59 40 00 00 00 00 00 00 08 40 7B 14 AE 47 E1 7A 94 3F "
    "00 00 00 00 00 50 8F 40 00 00 00 00 00 48 9F 40 00 00 00 00 00 60 59 40 7B 14 AE 47 E1 7A 94 BF "
    "B8 1E 85 EB 51 B8 F6 3F 33 33 33 33 33 33 FB 3F 9A 99 99 99 99 99 F9 3F 00 00 00 00 00 00 4A 40 "
    "04 00 00 00 EA ";
const char* const LongstrBlock =
    "01 00 00 00 01 00 00 00 01 00 00 00 01 00 80 00 78 78 78 78 78 78 78 78 78 78 78 78 78 78 78 78 ";
const char* const HugeBlock =
    "01 00 00 00 FF FF FF 7F 86 00 00 00 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40 ";
const char* const EmptyBlock =
    "01 00 00 00 05 00 00 00 00 00 00 00 ";

TStationBlock ReadHex(const char* Hex)
{
    const std::vector<uint8_t> bytes = BytesOfHex(Hex);
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), int32_t(bytes.size()));
    stream.SetPosition(0);
    return ReadStationBlock(stream);
}

uint64_t Bits(double Value) { return std::bit_cast<uint64_t>(Value); }

// A traverse of two elements: station "1" and the leg into the end point.
struct TwoStations {
    TwoStations()
    {
        T = Book.AddFieldTraverse();
        T->AddStation();
    }
    TGeodesyBook Book;
    TFieldTraverse* T = nullptr;
};

TEST(StationClipboard, ThreeRecordsOnTheLastStationAppendTwo)
{
    TwoStations s;
    TTraversePoint* first = ApplyStationBlock(*s.T, 1, ReadHex(ThreeBlock));
    ASSERT_EQ(s.T->GetStationCount(), 4);
    EXPECT_EQ(first, s.T->GetStation(1));
    EXPECT_EQ(s.T->EndPoint->GetSourceStation(), s.T->GetStation(3));
    for (int i = 1; i <= 3; ++i) {
        TTraversePoint& p = *s.T->GetStation(i);
        auto& sp = static_cast<TTraversePoint&>(*p.GetSourceStation());
        EXPECT_EQ(sp.Number, "P" + std::to_string(i));
        EXPECT_EQ(sp.KindDescription, "код" + std::to_string(i));
        EXPECT_EQ(p.DirAngle, 0.5 + i);
        EXPECT_EQ(p.Length, 100.0 + i);
        EXPECT_EQ(p.HorzAngle, 3.0);
        EXPECT_EQ(p.VertAngle, 0.01 * i);
        EXPECT_EQ(sp.Position.X, 1000.0 + i);
        EXPECT_EQ(sp.Position.Y, 2000.0 + i);
        EXPECT_EQ(p.BackLength, 99.5 + i);
        EXPECT_EQ(p.BackVertAngle, -0.01 * i);
        EXPECT_EQ(sp.InstrumentHeight, 1.4 + 0.01 * i);
        EXPECT_EQ(p.VaneHeight, 1.7);
        EXPECT_EQ(p.BackVaneHeight, 1.6);
        EXPECT_EQ(sp.Height, 50.0 + i);
    }
    // The station before the paste kept its values.
    EXPECT_TRUE(std::isnan(s.T->GetStation(0)->Length));
}

TEST(StationClipboard, StationZeroWritesIntoTheBeginPoint)
{
    TwoStations s;
    ApplyStationBlock(*s.T, 0, ReadHex(OneBlock));
    const TTraversePoint& b = *s.T->BeginPoint;
    EXPECT_EQ(b.Number, "P7");
    EXPECT_EQ(b.Position.X, 1007.0);
    EXPECT_EQ(b.Position.Y, 2007.0);
    EXPECT_EQ(b.InstrumentHeight, 1.4 + 0.01 * 7);
    EXPECT_EQ(b.Height, 57.0);
    EXPECT_EQ(b.KindDescription, "код7");
    EXPECT_EQ(s.T->GetStation(0)->Length, 107.0);
    EXPECT_EQ(s.T->GetStationCount(), 2);
}

TEST(StationClipboard, DoublesOnlyTravelBitForBit)
{
    TwoStations s;
    const TStationBlock block = ReadHex(DoublesBlock);
    ASSERT_EQ(block.Records.size(), 2u);
    s.T->GetStation(0)->Number = "keep";
    ApplyStationBlock(*s.T, 0, block);
    const TTraversePoint& p0 = *s.T->GetStation(0);
    const TTraversePoint& p1 = *s.T->GetStation(1);
    EXPECT_EQ(p0.Length, 123.25);
    EXPECT_EQ(Bits(p0.HorzAngle), Bits(1.7e308));
    EXPECT_EQ(p0.VaneHeight, 1.75);
    EXPECT_EQ(p1.Length, 80.5);
    EXPECT_EQ(p1.HorzAngle, 0.5);
    EXPECT_EQ(Bits(p1.VaneHeight), 0x7FF8000000000001u);
    // Fields that are not in the block stay as they were.
    EXPECT_EQ(p0.Number, "keep");
    EXPECT_EQ(p0.DirAngle, UndefinedValue);
}

TEST(StationClipboard, BadBlocksAreRefusedWhole)
{
    struct BadCase {
        const char* Name;
        const char* Hex;
        const char* Message;
    };
    for (const BadCase c : {
             BadCase{"version 2", V2Block, "Необходимо обновить версию программы, т.к. произошла ошибка версии при считывании объекта"},
             BadCase{"short", ShortBlock, "Ошибка чтения из потока"},
             BadCase{"string of 8388609 bytes", LongstrBlock, "Ошибка чтения из потока"},
             BadCase{"huge count", HugeBlock, "Ошибка чтения из потока"},
             BadCase{"empty column set", EmptyBlock, "Ошибка чтения из потока"},
         }) {
        try {
            ReadHex(c.Hex);
            ADD_FAILURE() << c.Name << " was read";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.Message) << c.Name;
        }
    }
}

TEST(StationClipboard, TakenRowsReadBackAsWritten)
{
    TwoStations s;
    ApplyStationBlock(*s.T, 0, ReadHex(ThreeBlock));
    TMemoryStream stream;
    WriteStationBlock(stream, TakeStationRecords(*s.T, {0, 1, 2, 99}));
    EXPECT_EQ(NormalHex(HexOf(stream.Memory(), size_t(stream.GetSize()))), NormalHex(ThreeBlock));
}

// The window's paste: the block from the clipboard into the current
// traverse from the current station on, recalculated and marked modified;
// a bad block changes nothing.
class BookWindowPaste : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        T = Book().GetFieldTraverse(0);
        T->AddStation();
        // Oriented north from A (-100, 0) to B (0, 0), station 0 measured
        // 100 m on.
        T->AimingBeginPoint->Position = {-100, 0};
        T->BeginPoint->Position = {0, 0};
        TTraversePoint* s0 = T->GetStation(0);
        s0->HorzAngle = M_PI;
        s0->VertAngle = 0;
        s0->Length = 100;
        T->Recalculate(T->BeginPoint.get());
        Window().RefreshBook();
        Window().PageControl->SetActivePageIndex(1);
    }
    void PutBlock(const char* Hex)
    {
        const std::vector<uint8_t> bytes = BytesOfHex(Hex);
        PutClipboardBlock(CF_TRAVERSEPOINT(), bytes.data(), int32_t(bytes.size()));
    }
    std::string BookBytes()
    {
        TMemoryStream stream;
        Book().SaveToStream(stream);
        return HexOf(stream.Memory(), size_t(stream.GetSize()));
    }
    TFieldTraverse* T = nullptr;
};

TEST_F(BookWindowPaste, PastedStationsAreRecalculatedAndMarkModified)
{
    PutBlock(ThreeBlock);
    Window().EditPaste->Update();
    EXPECT_TRUE(Window().EditPaste->Enabled());
    Window().EditCopy->Update();
    EXPECT_FALSE(Window().EditCopy->Enabled());
    Window().PointsRichGrid->SetRow(3);
    Window().EditPaste->Execute();
    ASSERT_EQ(T->GetStationCount(), 4);
    EXPECT_EQ(Window().PointsRichGrid->RowCount(), 9);
    EXPECT_TRUE(Window().GetModified());
    // Recalculated from station 1 on: the new stations have positions
    // from their pasted measurements, which a paste alone leaves empty.
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(std::isnan(T->GetStation(i)->Position.X)) << i;
}

TEST_F(BookWindowPaste, ABadBlockChangesNothing)
{
    for (const char* hex : {V2Block, ShortBlock, LongstrBlock, HugeBlock, EmptyBlock}) {
        const std::string before = BookBytes();
        PutBlock(hex);
        Window().PointsRichGrid->SetRow(1);
        EXPECT_THROW(Window().PasteStationsFromClipboard(T), Exception);
        EXPECT_EQ(BookBytes(), before);
        EXPECT_EQ(T->GetStationCount(), 2);
        EXPECT_FALSE(Window().GetModified());
    }
}

} // namespace
