// The stations grid over a traverse on the model alone: the rows, every
// kind's text on standing and leg rows, and the start and end grids' texts.
// The values are stored by hand, without a recalculation, so that each
// text is worked out from them directly.

#include "editor/pages/cell_rules.h"
#include "editor/pages/column_layouts.h"
#include "editor/pages/station_rows.h"
#include "foundation/geometry/angles.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

double Deg(double Degrees) { return Degrees * M_PI / 180; }
double Sec(double Seconds) { return Deg(Seconds / 3600); }

// Begin point B, station "1" (S0), the leg into the end (S1), end point E
// and aiming end point AE: rows 0 B's standing row, 1 the leg B-S0, 2 S0's
// standing row, 3 the leg S0-S1, 4 the end point's standing row.
class StationRows : public testing::Test {
protected:
    void SetUp() override
    {
        T = Book.AddFieldTraverse();
        T->AddStation();
        TTraversePoint& b = *T->BeginPoint;
        TTraversePoint& s0 = *T->GetStation(0);
        TTraversePoint& s1 = *T->GetStation(1);
        b.Number = "B";
        b.Position = {1000, 2000};
        b.Height = 100;
        b.InstrumentHeight = 1.5;
        b.KindDescription = "репер";
        s0.Number = "1";
        s0.Position = {1100, 2050};
        s0.Height = 101.25;
        s0.InstrumentHeight = 1.45;
        s0.KindDescription = "столб";
        s0.HorzAngle = Deg(90);
        s0.Fa = Sec(10);
        s0.Length = 112;
        s0.VertAngle = Deg(2);
        s0.BackLength = 111.9;
        s0.BackVertAngle = Deg(1.5);
        s0.VaneHeight = 1.7;
        s0.BackVaneHeight = 1.6;
        s0.DirAngle = Deg(30);
        s0.Fx = 0.25;
        s0.Fy = -0.5;
        s0.Fh = 0.04;
        s0.CorrectedX = 1100.25;
        s0.CorrectedY = 2049.5;
        s0.CorrectedH = 101.29;
        s1.Position = {1180, 2050};
        s1.Height = 102;
        s1.HorzAngle = Deg(180);
        s1.Fa = -Sec(7);
        s1.Length = 80;
        s1.Fx = s1.Fy = s1.Fh = 0;
        T->EndPoint->Number = "E";
        T->EndPoint->InstrumentHeight = 1.55;
        T->EndPoint->KindDescription = "марка";
        T->AimingEndPoint->HorzAngle = Deg(45);
    }

    TGeodesyBook Book;
    TFieldTraverse* T = nullptr;
};

struct TextCase {
    int Row;
    int Kind;
    const char* Text;
};

TEST_F(StationRows, EachKindReadsItsPointOnItsRow)
{
    ASSERT_EQ(StationGridRowCount(*T), 5);
    const std::vector<TextCase> cases = {
        // Row 0: B stands, the angle at B towards S0.
        {0, ckNumber, "B"}, {0, ckAngle, "90°00'00\""}, {0, ckInstrumentHeight, "1.50"}, {0, ckType, "репер"},
        {0, ckX, "1000.00"}, {0, ckY, "2000.00"}, {0, ckH, "100.00"}, {0, ckCorrectedAngle, "90°00'10\""},
        // Row 1: the leg B-S0; horizontal lengths 112 cos 2° and 111.9 cos 1.5°,
        // adjusted direction atan2(49.5, 100.25) = 26°16'42.9".
        {1, ckLength, "112.00"}, {1, ckBackLength, "111.90"}, {1, ckVertAngle, "2°00'00\""},
        {1, ckBackVertAngle, "1°30'00\""}, {1, ckVaneHeight, "1.70"}, {1, ckBackVaneHeight, "1.60"},
        {1, ckDirAngle, "30°00'00\""}, {1, ckCorrectedDirAngle, "26°16'43\""}, {1, ckDl, "111.93"},
        {1, ckBackDl, "111.86"},
        // Row 2: S0 stands; its increments from B before correction are
        // (1100.25 - 0.25 - 1000, 2049.5 + 0.5 - 2000).
        {2, ckNumber, "1"}, {2, ckAngle, "180°00'00\""}, {2, ckInstrumentHeight, "1.45"}, {2, ckType, "столб"},
        {2, ckFa, "-0°00'07\""}, {2, ckCorrectedAngle, "179°59'53\""}, {2, ckDx, "100.00"}, {2, ckDy, "50.00"},
        {2, ckFx, "0.25"}, {2, ckFy, "-0.50"}, {2, ckFh, "0.04"}, {2, ckCorrectedDx, "100.25"},
        {2, ckCorrectedDy, "49.50"}, {2, ckDh, "1.25"}, {2, ckCorrectedDh, "1.29"}, {2, ckX, "1100.00"},
        {2, ckY, "2050.00"}, {2, ckH, "101.25"}, {2, ckLinkX, "1100.25"}, {2, ckLinkY, "2049.50"},
        {2, ckLinkH, "101.29"},
        // Row 3: the leg S0-S1.
        {3, ckLength, "80.00"}, {3, ckDirAngle, ""}, {3, ckBackLength, ""},
        // Row 4: name, angle, instrument height and code of the end point
        // (the aiming end point's standing point); coordinates and
        // increments of S1 (the end point's standing point): (1180 - 0 -
        // 1100.25, 2050 - 0 - 2049.5), 102 - 101.25.
        {4, ckNumber, "E"}, {4, ckAngle, "45°00'00\""}, {4, ckInstrumentHeight, "1.55"}, {4, ckType, "марка"},
        {4, ckX, "1180.00"}, {4, ckY, "2050.00"}, {4, ckH, "102.00"}, {4, ckDx, "79.75"}, {4, ckDy, "0.50"},
        {4, ckDh, "0.75"}, {4, ckLinkX, ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(StationCellText(*T, c.Row, c.Kind), c.Text) << "row " << c.Row << " kind " << c.Kind;
    EXPECT_EQ(StationCellText(*T, -1, ckNumber), "");
}

TEST_F(StationRows, LeftAnglesTurnTheCorrectionAndTheCorrectedAngle)
{
    T->AnglesAreLeft = true;
    // The reading stays; Fa changes sign; the corrected angle is the left
    // reading of (360° - reading) + Fa: 360° - (270° + 10") and
    // 360° - (180° - 7").
    const std::vector<TextCase> cases = {
        {0, ckAngle, "90°00'00\""}, {0, ckCorrectedAngle, "89°59'50\""},
        {2, ckFa, "0°00'07\""},     {2, ckCorrectedAngle, "180°00'07\""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(StationCellText(*T, c.Row, c.Kind), c.Text) << "row " << c.Row << " kind " << c.Kind;
}

TEST(StationGridRows, TwoRowsPerElementAndTheEndRow)
{
    struct RowCase {
        FieldTraverseConstants Type;
        int Elements;
        int Rows;
    };
    for (const RowCase c : {RowCase{FieldTraverseOpened, 1, 3}, RowCase{FieldTraverseOpened, 4, 9},
                            RowCase{FieldTraverseHanging, 1, 1}, RowCase{FieldTraverseHanging, 4, 7},
                            RowCase{FieldTraverseWithoutAdjoining, 2, 5}}) {
        TGeodesyBook book;
        TFieldTraverse* t = book.AddFieldTraverse();
        t->SetFieldTraverseType(c.Type);
        while (t->GetStationCount() < c.Elements)
            t->AddStation();
        EXPECT_EQ(StationGridRowCount(*t), c.Rows) << "type " << c.Type << ", " << c.Elements << " elements";
    }
}

TEST_F(StationRows, TheEndRowPairShowsTheEndPointAndItsAimingPoint)
{
    const TStationRowPoints r = StationRowPoints(*T, 2);
    EXPECT_EQ(r.P, T->EndPoint.get());
    EXPECT_EQ(r.Q, T->AimingEndPoint.get());
    EXPECT_EQ(r.SP, T->GetStation(1));
    EXPECT_EQ(r.SQ, T->EndPoint.get());
    const TStationRowPoints first = StationRowPoints(*T, 0);
    EXPECT_EQ(first.P, T->GetStation(0));
    EXPECT_EQ(first.Q, first.P);
    EXPECT_EQ(first.SP, T->BeginPoint.get());
}

TEST_F(StationRows, DeleteClearsTheValueOfTheCellsPoint)
{
    ClearStationCell(*T, 4, ckType);
    EXPECT_EQ(T->EndPoint->KindCode, -1);
    EXPECT_EQ(T->EndPoint->KindDescription, "");
    ClearStationCell(*T, 1, ckBackLength);
    EXPECT_TRUE(std::isnan(T->GetStation(0)->BackLength));
    ClearStationCell(*T, 2, ckLinkX);
    EXPECT_TRUE(std::isnan(T->GetStation(0)->CorrectedX));
    ClearStationCell(*T, 4, ckNumber);
    EXPECT_EQ(T->EndPoint->Number, "");
}

TEST_F(StationRows, TheEndsGridsNameTheRoleAndTheLink)
{
    TFieldTraverse* second = Book.AddFieldTraverse();
    second->BeginPoint->SetLinkedPoint(T->GetStation(0));
    second->AimingBeginPoint->Number = "A";
    second->AimingBeginPoint->Position = {0, 0};
    second->BeginPoint->Position = {0, 100};
    struct EndsCase {
        TEndsGrid Grid;
        int Row;
        int Column;
        const char* Text;
    };
    for (const EndsCase c : {
             EndsCase{TEndsGrid::Start, 0, EndsColumnNumber, "Т. наведения [A]"},
             EndsCase{TEndsGrid::Start, 1, EndsColumnNumber, "Т. стояния"},
             EndsCase{TEndsGrid::End, 0, EndsColumnNumber, "Т. стояния"},
             EndsCase{TEndsGrid::End, 1, EndsColumnNumber, "Т. наведения"},
             // The linked begin point takes the adjusted position of "1".
             EndsCase{TEndsGrid::Start, 1, EndsColumnX, "1100.25"},
             EndsCase{TEndsGrid::Start, 1, EndsColumnLink, "1 (Ход № 1)"},
             EndsCase{TEndsGrid::Start, 0, EndsColumnLink, ""},
             EndsCase{TEndsGrid::Start, 1, EndsColumnDirAngle, ""},
         })
        EXPECT_EQ(EndsCellText(*second, c.Grid, c.Row, c.Column), c.Text)
            << "row " << c.Row << " column " << c.Column;
    ClearEndsCell(*second, TEndsGrid::Start, 1, EndsColumnLink);
    EXPECT_EQ(second->BeginPoint->GetLinkedPoint(), nullptr);
}

} // namespace
