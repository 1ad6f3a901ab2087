// The parts of the Excel export's sheets that need no workbook: where the
// columns go, the closure rows and the height differences of a leg. The
// expected texts are worked out in tests/data/exchange/excel_closure_rows.py.

#include "exchange/excel_closure_rows.h"
#include "exchange/excel_height_sheet.h"
#include "exchange/excel_report_columns.h"
#include "foundation/numbers/values.h"
#include "platform/text/locale_format.h"
#include "survey/field_traverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// One arc second in radians: π / (180 · 3600).
constexpr double Second = M_PI / 648000;

TEST(ExcelReportColumns, ChosenItemsTakeTheColumnsInOrderAndOthersKeepTheirIndexPlusOne)
{
    const std::vector<int> pairs{ccCoordinates, ccCorrectedCoordinates};
    // 0xFFFF chooses every item. The expected columns 14, 16 and 18 show that each of the two
    // listed items takes two columns.
    const TReportColumns all(0xFFFF, 16, pairs);
    EXPECT_EQ(all.Column(ccStation), 1);
    EXPECT_EQ(all.Column(ccCoordinates), 14);
    EXPECT_EQ(all.Column(ccCorrectedCoordinates), 16);
    EXPECT_EQ(all.Column(ccKind), 18);
    EXPECT_EQ(all.LastColumn(), 18);

    // With only ccKind chosen, it takes column 1, and each unchosen item falls back to its own
    // index plus one.
    const TReportColumns kindOnly(1u << ccKind, 16, pairs);
    EXPECT_EQ(kindOnly.Column(ccKind), 1);
    EXPECT_EQ(kindOnly.LastColumn(), 1);
    for (auto [item, column] : {std::pair{ccHorzAngle, 2}, {ccHorzLength, 3}, {ccDX, 8}, {ccDY, 11}})
        EXPECT_EQ(kindOnly.Column(item), column) << item;

    // With no item chosen no column is in use.
    EXPECT_FALSE(TReportColumns(0, 7).Any());
}

// The closure rows as "row column text", right-aligned ones marked with ">".
std::vector<std::string> Lines(const std::vector<TClosureCell>& cells)
{
    std::vector<std::string> lines;
    for (const TClosureCell& c : cells)
        lines.push_back(std::to_string(c.Row) + " " + std::to_string(c.Column) + (c.AlignRight ? " > " : " ")
                        + c.Text);
    return lines;
}

class ExcelClosureRows : public testing::Test {
protected:
    // Forces a comma as the decimal separator so the expected texts read "500,000"; TearDown
    // clears the override so other tests see the default.
    void SetUp() override { SetDecimalSeparatorOverride(","); }
    void TearDown() override { SetDecimalSeparatorOverride(std::nullopt); }

    // A closed (locked) traverse of five stations without coordinates.
    static TCoordinateClosure Locked(double measuredSeconds)
    {
        TCoordinateClosure c;
        c.Type = FieldTraverseLocked;
        c.StationCount = 5;
        c.SumAngles = measuredSeconds * Second;
        // Begin and end without coordinates, so only the angle rows matter in the tests that use
        // this.
        c.Begin = c.End = {NaN, NaN};
        return c;
    }
};

// Five stations give six angles, as "6" under the root shows. The limit is 1' · √6 ≈ 146.97" ≈
// 0°02'27", and the theoretical sum is 180° · (6 − 2) = 720° or 180° · (6 + 2) = 1440°, whichever
// is nearer the measured sum.
TEST_F(ExcelClosureRows, TheAnglesOfAClosedTraverseAgainstTheNearerTheoreticalSum)
{
    struct Case {
        double MeasuredSeconds;
        std::vector<std::string> Angles;  // the rows of column 2
        bool ExtraRow;
    };
    const Case cases[] = {
        {720 * 3600 + 30,
         {"1 2 > Σβизм.= 720°00'30\"", "4 2 Σβтеор.= 180° * (6-2) = 720°00'00\"",
          "5 2 Δβ= 720°00'30\" - 720°00'00\" = 0°00'30\"", "6 2 Δβдоп.= 1' *√ 6 = ± 0°02'27\"",
          "7 2 0°00'30\" < 0°02'27\""},
         false},
        {1440 * 3600 - 10,
         {"1 2 > Σβизм.= 1439°59'50\"", "4 2 Σβтеор.= 180° * (6+2) = 1440°00'00\"",
          "5 2 Δβ= 1439°59'50\" - 1440°00'00\" = -0°00'10\"", "6 2 Δβдоп.= 1' *√ 6 = ± 0°02'27\"",
          "7 2 0°00'10\" < 0°02'27\""},
         false},
        // A difference of 359°59'50" is written once as it is and once less
        // 360°; the rows below move down by one.
        {1080 * 3600 - 10,
         {"1 2 > Σβизм.= 1079°59'50\"", "4 2 Σβтеор.= 180° * (6-2) = 720°00'00\"",
          "5 2 Δβ= 1079°59'50\" - 720°00'00\" = 359°59'50\"", "6 2 Δβ= 359°59'50\" - 360° = -0°00'10\"",
          "7 2 Δβдоп.= 1' *√ 6 = ± 0°02'27\"", "8 2 0°00'10\" < 0°02'27\""},
         true},
    };
    for (const Case& c : cases) {
        const TClosureRows rows = CoordinateClosureRows(Locked(c.MeasuredSeconds));
        std::vector<std::string> angles;
        for (const std::string& line : Lines(rows.Cells))
            if (line.compare(line.find(' ') + 1, 2, "2 ") == 0)
                angles.push_back(line);
        EXPECT_EQ(angles, c.Angles);
        EXPECT_EQ(rows.ExtraRow, c.ExtraRow);
    }
}

// An open traverse oriented by direction angles: each direction is written
// into the theoretical sum brought into [0°, 360°) and the sum adds what is
// written; a difference of whole turns and a few seconds is taken to the
// nearest whole turn, on a row of its own.
TEST_F(ExcelClosureRows, AnOpenTraverseByDirectionAnglesComparesTheSumsToTheNearestTurn)
{
    struct Case {
        double BeginSeconds, EndSeconds, MeasuredSeconds;
        std::vector<std::string> Angles;  // the rows of column 2 from row 4 on
        bool ExtraRow;
    };
    // Four stations here give five angles: 180° · 5 and a limit of 1' · √5 ≈ 134" = 0°02'14".
    const Case cases[] = {
        // The begin point's direction is its aiming direction + 180°, here
        // 386°33'54"; the five angles sum to 846°33'59".
        {386 * 3600 + 33 * 60 + 54, 80 * 3600, 846 * 3600 + 33 * 60 + 59,
         {"4 2 Σβтеор.= 26°33'54\" + 180° * 5 - 80°00'00\" = 846°33'54\"",
          "5 2 Δβ= 846°33'59\" - 846°33'54\" = 0°00'05\"", "6 2 Δβдоп.= 1' *√ 5 = ± 0°02'14\"",
          "7 2 0°00'05\" < 0°02'14\""},
         false},
        {10 * 3600, 350 * 3600, 920 * 3600 - 5,
         {"4 2 Σβтеор.= 10°00'00\" + 180° * 5 - 350°00'00\" = 560°00'00\"",
          "5 2 Δβ= 919°59'55\" - 560°00'00\" = 359°59'55\"", "6 2 Δβ= 359°59'55\" - 360° = -0°00'05\"",
          "7 2 Δβдоп.= 1' *√ 5 = ± 0°02'14\"", "8 2 0°00'05\" < 0°02'14\""},
         true},
        {10 * 3600, 350 * 3600, 200 * 3600 + 5,
         {"4 2 Σβтеор.= 10°00'00\" + 180° * 5 - 350°00'00\" = 560°00'00\"",
          "5 2 Δβ= 200°00'05\" - 560°00'00\" = -359°59'55\"", "6 2 Δβ= -359°59'55\" + 360° = 0°00'05\"",
          "7 2 Δβдоп.= 1' *√ 5 = ± 0°02'14\"", "8 2 0°00'05\" < 0°02'14\""},
         true},
        {10 * 3600, 350 * 3600, 1280 * 3600 + 5,
         {"4 2 Σβтеор.= 10°00'00\" + 180° * 5 - 350°00'00\" = 560°00'00\"",
          "5 2 Δβ= 1280°00'05\" - 560°00'00\" = 720°00'05\"", "6 2 Δβ= 720°00'05\" - 360° * 2 = 0°00'05\"",
          "7 2 Δβдоп.= 1' *√ 5 = ± 0°02'14\"", "8 2 0°00'05\" < 0°02'14\""},
         true},
    };
    for (const Case& c : cases) {
        TCoordinateClosure closure;
        closure.Type = FieldTraverseOpened;
        closure.StationCount = 4;
        closure.SumAngles = c.MeasuredSeconds * Second;
        closure.Begin = closure.End = {NaN, NaN};
        closure.BeginDirAngle = c.BeginSeconds * Second;
        closure.AimingEndDirAngle = c.EndSeconds * Second;
        const TClosureRows rows = CoordinateClosureRows(closure);
        const std::vector<std::string> lines = Lines(rows.Cells);
        // Row 1 holds the four measured sums.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()), c.Angles) << c.MeasuredSeconds;
        EXPECT_EQ(rows.ExtraRow, c.ExtraRow);
    }
}

TEST_F(ExcelClosureRows, CoordinateMisclosuresOfAnOpenTraverseWithoutDirectionAngles)
{
    TCoordinateClosure c;
    c.Type = FieldTraverseOpened;
    c.StationCount = 5;
    c.SumAngles = 0;
    c.SumLength = 500;
    c.SumDX = 300;
    c.SumDY = -400;
    c.Begin = {1000, 2000};
    c.End = {1300.03, 1599.96};
    // An undefined begin direction angle is enough to suppress the theoretical angle sum even
    // though the end direction is set.
    c.BeginDirAngle = UndefinedValue;
    c.AimingEndDirAngle = 1;
    // Without both direction angles there is no theoretical sum: only the
    // limit row of the angles stays.
    EXPECT_EQ(Lines(CoordinateClosureRows(c).Cells), (std::vector<std::string>{
                                                         "1 2 > Σβизм.= 0°00'00\"",
                                                         "1 3 ΣLизм.= 500,000 м.",
                                                         "1 8 ΣΔXизм.= 300,000 м.",
                                                         "1 11 ΣΔYизм.= -400,000 м.",
                                                         "2 8 ΔXтеор.= 300,030 м.",
                                                         "3 8 fx= 0,030 м.",
                                                         "2 11 ΔYтеор.= -400,040 м.",
                                                         "3 11 fy= -0,040 м.",
                                                         "4 9 fp= 0,050 м.",
                                                         "5 9 n= 1/10000,000",
                                                         "6 2 Δβдоп.= 1' *√ 6 = ± 0°02'27\"",
                                                     }));
}

TEST_F(ExcelClosureRows, NoLinearMisclosureReadsNZeroAndTheAngleRowsFollow)
{
    // 720° exactly with five stations matches 180° · (6 − 2), so the angle difference is 0".
    TCoordinateClosure c = Locked(720 * 3600);
    c.SumLength = 400;
    c.SumDX = c.SumDY = 0;
    c.Begin = c.End = {5000, 6000};
    const std::vector<std::string> lines = Lines(CoordinateClosureRows(c).Cells);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "4 9 fp= 0,000 м."), lines.end());
    // A zero fp is written as "n= 0" rather than as a fraction with a zero divisor.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "5 9 n= 0"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "7 2 0°00'00\" < 0°02'27\""), lines.end());
}

TEST_F(ExcelClosureRows, AHangingTraverseHasTheSumsOnlyAndOneWithoutAdjoiningAnglesNoAngleRows)
{
    TCoordinateClosure c = Locked(100 * 3600);
    c.Begin = {0, 0};
    c.End = {3, 4};
    c.Type = FieldTraverseHanging;
    // A hanging traverse yields only the four measured sums of row 1.
    EXPECT_EQ(CoordinateClosureRows(c).Cells.size(), 4u);
    c.Type = FieldTraverseWithoutAdjoining;
    const std::vector<std::string> lines = Lines(CoordinateClosureRows(c).Cells);
    EXPECT_EQ(lines.size(), 10u);
    // Here fp is not zero while the length sum is left as constructed, and n is still written as a
    // fraction, "1/0,000", unlike the "n= 0" of no misclosure.
    EXPECT_EQ(lines.back(), "5 9 n= 1/0,000");
}

TEST_F(ExcelClosureRows, TheLevellingMisclosureAgainstItsLimit)
{
    THeightClosure c;
    c.SumHeights = 1.48;
    c.SumLength = 640;
    c.BeginHeight = 100;
    c.EndHeight = 101.5;
    c.HeightLimit = 50;
    // Theoretical 101.5 − 100 = 1.5 m against 1.48 m measured gives Fh = 20 mm. The limit is 50 mm
    // · √0.64 km = 50 · 0.8 = 40 mm.
    EXPECT_EQ(Lines(HeightClosureRows(c)), (std::vector<std::string>{
                                               "1 4 ΣΔh изм.= 1,480 м.",
                                               "1 2 > ΣL изм.= 640,000 м.",
                                               "2 4 ΣΔh теор.= 1,500 м.",
                                               "3 4 Fh = 20,000 мм.",
                                               "4 4 Fh доп.= 50 мм. * √ L км. = ±40,000 мм.",
                                               "5 4 20,000 < 40,000",
                                           }));
    c.EndHeight = NaN;
    // Without an end height only the two measured-sum rows remain.
    EXPECT_EQ(HeightClosureRows(c).size(), 2u);
}

TEST(ExcelHeightSum, EachLegAddsTheMeanOfItsForwardAndReversedBackwardDifference)
{
    struct Case {
        double Forward, Backward, Added;
    };
    // The backward difference is negated before averaging: 1.2 and −1.0 give (1.2 + 1.0) / 2 =
    // 1.1. A lone value is used alone, and two NaNs add 0.
    for (const Case& c : {Case{1.2, NaN, 1.2}, {NaN, -1.0, 1.0}, {1.2, -1.0, 1.1}, {NaN, NaN, 0}})
        EXPECT_NEAR(double(MeanHeightDifference(c.Forward, c.Backward)), c.Added, 1e-15)
            << c.Forward << " " << c.Backward;
}

TEST(ExcelHeightSum, TheDifferencesOfALegFromItsMeasurements)
{
    TFieldTraverse traverse(nullptr);
    TTraversePoint& station = *traverse.GetStation(0);
    traverse.BeginPoint->InstrumentHeight = 1.5;
    station.VaneHeight = 1.2;
    station.VertAngle = M_PI / 6;
    station.Length = 10;
    station.InstrumentHeight = 1.4;
    station.BackVaneHeight = 1.6;
    station.BackVertAngle = -M_PI / 6;
    station.BackLength = 10;
    // (1.5 - 1.2) + 10 sin 30° and (1.4 - 1.6) + 10 sin -30°.
    EXPECT_NEAR(ForwardHeightDifference(station), 5.3, 1e-12);
    EXPECT_NEAR(BackwardHeightDifference(station), -5.2, 1e-12);
    // A target height missing counts 0; an angle missing leaves no difference.
    station.BackVaneHeight = NaN;
    // The result −5.0 equals 10 · sin(−30°) alone, so the instrument height 1.4 is dropped along
    // with the target, not just the 1.6.
    EXPECT_NEAR(BackwardHeightDifference(station), -5.0, 1e-12);
    station.BackVertAngle = UndefinedValue;
    // An undefined angle gives NaN, which the height sum's mean then treats like an absent
    // direction.
    EXPECT_TRUE(std::isnan(BackwardHeightDifference(station)));
}

} // namespace
