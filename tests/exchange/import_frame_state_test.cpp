// Cell texts turned into angles and numbers: the angle reading of both
// formats, the column expressions and their templates.

#include "exchange/import_frame_state.h"

#include "foundation/numbers/values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Radians per degree; the expected angles are written in degrees and scaled by this.
constexpr double Deg = M_PI / 180;

// The driver's roles of the column types.
TImportFrameState SurveyFrame()
{
    // Types 1 to 9 take these roles, so the cases below name a role by its number: 3 the direction
    // angle, 4 the vertical angle, 5 the length.
    TImportFrameState f;
    f.NumberType = 1;
    f.MeasuredAngleType = 2;
    f.DirAngleType = 3;
    f.VertAngleType = 4;
    f.LengthType = 5;
    f.YType = 6;
    f.XType = 7;
    f.HeightType = 8;
    f.StaffHeightType = 9;
    return f;
}

struct AngleCase {
    int Format;  // 0 degrees, minutes, seconds; 1 decimal degrees
    const char* Text;
    double Degrees;  // NaN: undefined
};

TEST(ImportAngleText, ReadsBothFormats)
{
    const double none = std::nan("");
    const AngleCase cases[] = {
        {0, "123°45'30\"", 123 + 45 / 60.0 + 30 / 3600.0},
        {0, "123 45 30", 123 + 45 / 60.0 + 30 / 3600.0},
        {0, "123.4530", 123 + 45 / 60.0 + 30 / 3600.0},
        {0, "45'", 45 / 60.0},
        {0, "30.5\"", 30 / 3600.0},
        {0, "12.5", 12},
        {0, "12 30", 12.5},                 // a last number after a blank is minutes
        {0, " - 10 30 00 ", -10.5},
        {0, "1234", 123},                   // the first number takes three digits
        {0, "abc", none},
        {0, "", none},
        {0, "-", none},                     // a sign alone: the mark of no value
        {0, " - ", none},
        {0, "-0 30", -0.5},
        {1, "-", none},
        {1, "12.5", 12.5},
        {1, "-0.25", -0.25},
        {1, "12 30", none},
    };
    for (const AngleCase& c : cases) {
        TImportFrameState f = SurveyFrame();
        f.AngleFormatItemIndex = c.Format;
        // ParseAngleText gives radians; an undefined result is checked with IsUndefined, not by
        // value.
        const double a = f.ParseAngleText(c.Text);
        if (std::isnan(c.Degrees))
            EXPECT_TRUE(IsUndefined(a)) << c.Text;
        else
            EXPECT_NEAR(a, c.Degrees * Deg, 1e-12) << c.Text;
    }
}

struct EvaluateCase {
    int Format;
    int Type;
    const char* Expression;
    const char* Text;
    const char* Expected;
};

TEST(ImportCellExpressions, EvaluateText)
{
    // Type 3 results wrap into a full turn (30 + 360 shows 30°, -10°30' shows 349°30'), while type
    // 4 brings 270 to -90°; in format 0, 12.5 reads as 12°, as ParseAngleText does.
    const EvaluateCase cases[] = {
        {0, 5, "Val(#) * 2", "10.5", "21"},
        {0, 3, "Val(#) + 0.5", "30", "30°30'00\""},
        {0, 3, "Val(#) + 360", "30", "30°00'00\""},
        {1, 3, "Val(#) + 0.5", "30", "30°30'00\""},      // a number is degrees in either format
        {0, 4, "Val(#) - 100", "30", "-70°00'00\""},
        {0, 4, "", "270", "-90°00'00\""},
        {0, 3, "", "-10 30 00", "349°30'00\""},
        {1, 2, "", "12.5", "12°30'00\""},
        {0, 2, "", "12.5", "12°00'00\""},
        {0, 3, "", "", ""},
        {0, 3, "", "no digits", ""},
        {0, 3, "", "-", ""},
        {0, 1, "UpCase(#)", "a#1", "A#1"},                 // the inserted "#" is not replaced again
        {0, 1, "Trim(#)", "'x'", "x"},                     // a quoted cell is not quoted twice
    };
    for (const EvaluateCase& c : cases) {
        TImportFrameState f = SurveyFrame();
        f.AngleFormatItemIndex = c.Format;
        f.SetColExpression(c.Type, c.Expression);
        // The expression set for the type runs with '#' replaced by the quoted cell, and angle
        // types come out as degrees, minutes and seconds.
        EXPECT_EQ(f.EvaluateText(c.Text, c.Type), c.Expected) << c.Expression << " on " << c.Text;
    }
}

TEST(ImportCellExpressions, TheImportReadsAnglesAtTheFinestMode)
{
    TImportFrameState f = SurveyFrame();
    f.SetColExpression(3, "Val(#) / 3");
    // Replaces the expression just set; with 1/3 the result would be 0°20'00".
    f.SetColExpression(3, "Val(#) / 7");
    // By default the seconds are rounded to whole ones: 514.29" is 8'34".
    EXPECT_EQ(f.EvaluateText("1", 3), "0°08'34\"");
    // 1/7 degree = 514.285714...".
    EXPECT_EQ(f.EvaluateText("1", 3, 9), "0°08'34.286\"");
}

TEST(ImportCellExpressions, ACalculatorErrorPassesThroughAsItsText)
{
    // The same incomplete expression run directly; its error text is what EvaluateText must pass
    // on.
    TCalculator calculator;
    calculator.Expression = "Val('10') * ";
    calculator.Calculate();
    ASSERT_EQ(calculator.Result().Kind, erkError);
    TImportFrameState f = SurveyFrame();
    f.SetColExpression(3, "Val(#) * ");
    EXPECT_EQ(f.EvaluateText("10", 3), calculator.ResultAsText());
}

TEST(ImportCellExpressions, EvaluateFloat)
{
    TImportFrameState f = SurveyFrame();
    f.SetColExpression(5, "Val(#) * 2");
    EXPECT_DOUBLE_EQ(f.EvaluateFloat("10.5", 5), 21);
    // Type 6 has no expression, so the text is read as a plain number.
    EXPECT_DOUBLE_EQ(f.EvaluateFloat("7.25", 6), 7.25);
    // Empty text, unreadable text and an expression error all give NaN.
    EXPECT_TRUE(std::isnan(f.EvaluateFloat("", 6)));
    EXPECT_TRUE(std::isnan(f.EvaluateFloat("abc", 6)));
    f.SetColExpression(6, "Val(#) *");
    EXPECT_TRUE(std::isnan(f.EvaluateFloat("1", 6)));
}

// Asked of a cell whose value came out empty: was there text that could
// not be read, or only a mark of no value?
TEST(ImportCellExpressions, UnreadableText)
{
    const struct {
        int Type;
        const char* Expression;
        const char* Text;
        bool Unreadable;
    } cases[] = {
        {7, "", "", false},
        {7, "", "-", false},                // keeps an empty place between delimiters
        {7, "", "1x0.00", true},
        {5, "", "abc", true},
        {3, "", "abc", true},               // an angle without digits
        {3, "", "-", false},
        {5, "Val(#) *", "1", true},         // the expression's error
        {5, "Left(#, 0)", "abc", false},    // the expression makes nothing of it on purpose
    };
    for (const auto& c : cases) {
        TImportFrameState f = SurveyFrame();
        f.SetColExpression(c.Type, c.Expression);
        EXPECT_EQ(f.IsUnreadableText(c.Text, c.Type), c.Unreadable) << c.Expression << " on " << c.Text;
    }
}

TEST(ImportCellExpressions, ExpressionsGrowByType)
{
    TImportFrameState f;
    EXPECT_EQ(f.GetColExpression(7), "");
    f.SetColExpression(3, "Val(#)");
    // Setting type 3 grows the list to four entries, 0 to 3; an index past the end or below 0
    // reads as empty.
    EXPECT_EQ(f.Expressions.size(), 4u);
    EXPECT_EQ(f.GetColExpression(3), "Val(#)");
    EXPECT_EQ(f.GetColExpression(-1), "");
    EXPECT_EQ(TImportFrameState::SubstituteCellText("a"), "'a'");
    EXPECT_EQ(TImportFrameState::SubstituteCellText(""), "''");
    // A text that already starts with a quote is only closed, not quoted again.
    EXPECT_EQ(TImportFrameState::SubstituteCellText("'a"), "'a'");
}

TEST(ImportCellExpressions, TemplatesComeFromTheFunctionList)
{
    const std::vector<std::string>& t = ColExpressionTemplates();
    // The index and text of a few entries pin the list's order; entries 24 and 35 quote the '#',
    // the other entries shown do not.
    ASSERT_EQ(t.size(), 41u);
    EXPECT_EQ(t[0], "Pi");
    EXPECT_EQ(t[1], "Abs(#)");
    EXPECT_EQ(t[23], "Pos(#, '', 1)");
    EXPECT_EQ(t[24], "Right('#', 1)");
    EXPECT_EQ(t[35], "TrimLeft('#')");
    EXPECT_EQ(t[36], "TrimRight(#)");
    EXPECT_EQ(t[40], "WordCase(#)");
}

TEST(ImportFrameOptions, TypedColumnsAndTraverseKind)
{
    TImportTextEngine wizard("");
    wizard.SetColCount(5);
    wizard.SetColType(1, 3);
    wizard.SetColType(4, 1);
    TImportFrameState f(&wizard);
    // Columns 1 and 4 were given types; the other three keep 0 and are not counted.
    EXPECT_EQ(f.TypedColumnCount(), 2);
    EXPECT_EQ(f.TypedColumnIndex(0), 1);
    EXPECT_EQ(f.TypedColumnIndex(1), 4);
    // Asking past the typed columns gives 5, the column count.
    EXPECT_EQ(f.TypedColumnIndex(2), 5);
    EXPECT_EQ(f.GetTraverseKind(), 0);
    f.SetTraverseKind(3);
    EXPECT_EQ(f.GetTraverseKind(), 3);
    // GetTraverseKind reads TraverseKindDown: cleared, it gives 0 again.
    f.TraverseKindDown = {};
    EXPECT_EQ(f.GetTraverseKind(), 0);
    f.DirAngleType = 3;
    EXPECT_TRUE(f.IsAngleColType(3));
    EXPECT_FALSE(f.IsAngleColType(3 + 256));
}

} // namespace
