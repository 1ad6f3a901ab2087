/*
 * Tests the rows of a property list, the editor rows that show projection parameters as text, and
 * the list that holds them. A row keeps its value as Text: GetFloat and GetInteger parse it and
 * clamp it to the row's bounds, and SetFloat formats it, using the owner's digits and format when
 * the row has an owner. Initialisers, Reset and SetLevel each change only their own fields. The
 * list grows and shrinks at the end, and rows added on demand are made only on first access. The
 * float tests are value-parametrised and run through the separator fixture, and Local adapts the
 * expected text to the separator in use.
 */
#include "projections/property.h"
#include "projections/property_list.h"
#include "projections/property_list_pictures.h"

#include "platform/system/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/decimal_separator_fixture.h"

namespace {

// An editor with an indentation step of 12 and a chosen number format.
class TestOwner : public TPropertyListOwner {
public:
    // SetFloat reads Digits and Fixed each time it runs, so the owner's format can change between
    // two calls on the same row.
    int Digits = 6;
    bool Fixed = false;
    // Indent is (level - 1) steps: SetLevel(2) gives 12 and SetLevel(3) gives 24.
    int IndentStep() const override { return 12; }
    int FloatDigits() const override { return Digits; }
    bool FixedFloatFormat() const override { return Fixed; }
    int Tag() const override { return 0; }
    void CommandExecuted(TProperty&) override {}
};

// Returns the message of whatever GetFloat throws, or "no error", so a missing throw shows up as a
// wrong string in the check rather than as an exception escaping the test.
std::string FloatErrorOf(const TProperty& p)
{
    try {
        p.GetFloat();
    } catch (const Exception& e) {
        return e.Message;
    }
    return "no error";
}

} // namespace

class PropertyFloat : public DecimalSeparatorTest {};
KELVO_BOTH_SEPARATORS(PropertyFloat);

// Both "12,5" and "12.5" read as 12.5 under either separator. Empty text reads as 0, surrounding
// spaces are dropped and "5." is accepted. The bounds are given as 90, -90, and values outside are
// clamped: 120 gives 90 and -120 gives -90.
TEST_P(PropertyFloat, GetFloatTakesTheFirstCommaAsThePointAndClamps)
{
    struct Case {
        const char* text;
        double min, max; // 0, 0: unbounded
        double value;
    };
    const Case cases[] = {
        {"12,5", 0, 0, 12.5},       {"12.5", 0, 0, 12.5},  {"", 0, 0, 0},
        {"120", 90, -90, 90},       {"-120", 90, -90, -90}, {"45.5", 90, -90, 45.5},
        {"1e300", 0, 0, 1e300},     {" -7,25 ", 0, 0, -7.25}, {"5.", 0, 0, 5},
    };
    for (const Case& c : cases) {
        TProperty p(nullptr);
        // The value passed here is replaced by Text on the next line, since GetFloat parses Text
        // and not the value the row was initialised with.
        p.InitFloatRange("x", 1, 0, c.min, c.max);
        p.Text = c.text;
        EXPECT_EQ(p.GetFloat(), c.value) << c.text;
    }
}

TEST_P(PropertyFloat, GetFloatRaisesWithTheTextAsItWas)
{
    // Each of these is refused: two commas, a point before a comma, an inner space, 1e400 (beyond
    // the double range, while 1e300 is accepted) and "nan".
    for (const char* text : {"1,2,3", "1.2,3", "abc", "12 5", "1e400", "nan"}) {
        TProperty p(nullptr);
        p.InitFloat("x", 1, 0);
        p.Text = text;
        EXPECT_EQ(FloatErrorOf(p),
                  std::string("Величина \"") + text + "\" не допустима в качестве вещественного значения")
            << text;
        // A failed parse leaves Text exactly as it was typed.
        EXPECT_EQ(p.Text, text);
    }
}

TEST_P(PropertyFloat, SetFloatWithoutOwnerReadsBackWithinFifteenCharacters)
{
    // Without an owner, SetFloat picks a text of at most 15 characters that still reads back
    // within a relative 1e-12. This holds even for 123456789012.345 and for small values such as
    // 1e-5.
    for (double v : {6378245.0, 6356863.0188, 0.1, -45.123456789012345, 1e-5, 19112991.0, -0.0174532925199433,
                     123456789012.345}) {
        TProperty p(nullptr);
        p.InitFloat("x", 1, v);
        EXPECT_LE(p.Text.size(), 15u) << p.Text;
        EXPECT_NEAR(p.GetFloat(), v, std::fabs(v) * 1e-12 + 1e-12) << p.Text;
    }
    // A short value is shown without padding or trailing zeros.
    TProperty p(nullptr);
    p.InitFloat("x", 1, 12.5);
    EXPECT_EQ(p.Text, Local("12.5"));
}

TEST_P(PropertyFloat, SetFloatFollowsTheOwnersFormat)
{
    // Six digits give "3.1415", not "3.1416", so the last digit is cut rather than rounded. With
    // Fixed and 3 digits the text is left-padded with spaces and uses a point under both
    // separators, and GetFloat still reads it back as -12.5.
    TestOwner owner;
    TProperty p(&owner);
    owner.Digits = 6;
    p.SetFloat(3.14159265);
    EXPECT_EQ(p.Text, Local("3.1415"));
    owner.Fixed = true;
    owner.Digits = 3;
    p.SetFloat(-12.5);
    EXPECT_EQ(p.Text, "             -12.500");
    EXPECT_EQ(p.GetFloat(), -12.5);
}

// With bounds 1..1000, "5000" clamps to 1000 and "0" to 1, but empty text gives 0 without being
// clamped. Bounds 0, 0 mean unbounded, and the default minimum is -2147483647, not the lowest
// int32.
TEST(Property, GetIntegerClampsIntegerRowsAndRefusesOtherText)
{
    struct Case {
        const char* text;
        int32_t min, max;
        int32_t value;
    };
    const Case cases[] = {
        {"5", 1, 1000, 5},  {"5000", 1, 1000, 1000}, {"0", 1, 1000, 1},
        {"", 1, 1000, 0},   {"-7", 0, 0, -7},        {"2147483647", 0, 0, 2147483647},
        {"-2147483647", 0, 0, -2147483647},
    };
    for (const Case& c : cases) {
        TProperty p(nullptr);
        p.InitInteger("n", c.min, c.max, 0, 0, 44);
        p.Text = c.text;
        EXPECT_EQ(p.GetInteger(), c.value) << c.text;
    }
    TProperty p(nullptr);
    // The fourth argument becomes IntFlag and the fifth the shown value.
    p.InitInteger("n", 0, 0, 3, 9999, 44);
    EXPECT_EQ(p.MinInt, -2147483647);
    EXPECT_EQ(p.MaxInt, 2147483647);
    EXPECT_EQ(p.IntFlag, 3);
    EXPECT_EQ(p.Text, "9999");
    // Decimals, exponents, letters and any value past int32 throw EConvertError instead of being
    // clamped.
    for (const char* text : {"5.5", "x", "1e3", "2147483648"}) {
        p.Text = text;
        EXPECT_THROW(p.GetInteger(), EConvertError) << text;
    }
    // A list row is not clamped.
    TProperty list(nullptr);
    // A list row is not clamped: it returns 36 even though MaxInt is 1.
    list.InitList("l", {"a"}, 0, 0);
    list.MaxInt = 1;
    list.Text = "36";
    EXPECT_EQ(list.GetInteger(), 36);
}

// The index is shown reduced by the number of names: with three names, 5 shows "2" and -4 shows
// "1". An empty name list shows "0" rather than dividing by zero, and the lowest int32 with one
// name also shows "0".
TEST(Property, InitListShowsTheIndexModuloTheNames)
{
    struct Case {
        std::vector<std::string> names;
        int32_t index;
        const char* text;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, -4, "1"}, {{"a", "b", "c"}, 5, "2"}, {{"a", "b", "c"}, 2, "2"},
        {{}, 7, "0"},               {{"a"}, -2147483647 - 1, "0"},
    };
    for (const Case& c : cases) {
        TProperty p(nullptr);
        // InitList must replace the existing items with the given names, not add to them.
        p.Items() = {"old"};
        p.InitList("Тип", c.names, c.index, 0);
        EXPECT_EQ(p.Kind, pkList);
        EXPECT_EQ(p.Text, c.text) << c.index;
        EXPECT_EQ(p.Items(), c.names);
    }
}

// InitHeader sets the kind, the caption and RowStyle 1, and clears Modified. It keeps Id, Tag,
// IntFlag, the float bounds, Text and the indentation set by SetLevel. InitBoolean keeps the
// RowStyle left by InitSubHeader, while InitCommand sets RowStyle back to 1.
TEST(Property, InitialisersChangeOnlyTheirFields)
{
    TestOwner owner;
    TProperty p(&owner);
    p.Tag = 77;
    p.IntFlag = 5;
    p.InitFloatRange("Широта", 32, 12, 90, -90);
    p.Modified = true;
    p.SetLevel(2);
    p.InitHeader("Группа");
    EXPECT_EQ(p.Kind, pkHeader);
    EXPECT_EQ(p.Caption, "Группа");
    EXPECT_EQ(p.RowStyle, 1);
    EXPECT_FALSE(p.Modified);
    EXPECT_EQ(p.Id, 32);
    EXPECT_EQ(p.Tag, 77);
    EXPECT_EQ(p.IntFlag, 5);
    EXPECT_EQ(p.MinFloat, -90);
    EXPECT_EQ(p.MaxFloat, 90);
    EXPECT_EQ(p.Text, "12");
    EXPECT_TRUE(p.Nested);
    EXPECT_EQ(p.Indent, 12);

    p.InitSubHeader("Под", 3);
    EXPECT_EQ(p.RowStyle, 3);
    p.InitBoolean("Флаг", true, 39);
    EXPECT_EQ(p.Kind, pkBoolean);
    EXPECT_EQ(p.Text, "1");
    EXPECT_TRUE(p.GetBoolean());
    EXPECT_EQ(p.RowStyle, 3);

    int runs = 0;
    p.InitCommand("Команда", "...", 30, [&](TProperty& row) { runs += row.Id; }, nullptr);
    EXPECT_EQ(p.Kind, pkCommand);
    EXPECT_EQ(p.RowStyle, 1);
    EXPECT_EQ(p.Text, "...");
    // The handler receives the row itself, so it reads the Id of 30 given to InitCommand.
    p.OnExecute(p);
    EXPECT_EQ(runs, 30);
}

// A fresh row is captioned "Name". Reset restores the caption, bounds, steps and indentation and
// drops the items, but it keeps Tag.
TEST(Property, ResetAndLevels)
{
    TestOwner owner;
    TProperty p(&owner);
    EXPECT_EQ(p.Caption, "Name");
    EXPECT_FALSE(p.HasItems());
    p.Tag = 4;
    p.InitInteger("n", 1, 9, 0, 3, 44);
    p.Items() = {"x"};
    p.IntStep = 5;
    p.FloatStep = 0.5;
    p.Modified = true;
    p.SetLevel(3);
    EXPECT_EQ(p.Indent, 24);
    p.Reset();
    EXPECT_EQ(p.Caption, "Name");
    EXPECT_FALSE(p.Modified);
    EXPECT_FALSE(p.Nested);
    EXPECT_EQ(p.Indent, 0);
    EXPECT_EQ(p.MinInt, -2147483647);
    EXPECT_EQ(p.MaxInt, 2147483647);
    EXPECT_EQ(p.IntStep, 1);
    // The float bounds reset to ±1.7e308, not to the largest double.
    EXPECT_EQ(p.MinFloat, -1.7e308);
    EXPECT_EQ(p.MaxFloat, 1.7e308);
    EXPECT_EQ(p.FloatStep, 1.0);
    EXPECT_FALSE(p.HasItems());
    EXPECT_EQ(p.Tag, 4);
    // SetLevel(0) returns false and leaves Indent alone. Without an owner, SetLevel returns true
    // but the indent stays 0.
    EXPECT_FALSE(p.SetLevel(0));
    EXPECT_EQ(p.Indent, 0);
    EXPECT_TRUE(p.SetLevel(2));
    p.ClearText();
    EXPECT_EQ(p.Text, "");

    // Without an owner there is no indentation.
    TProperty loose(nullptr);
    EXPECT_TRUE(loose.SetLevel(4));
    EXPECT_EQ(loose.Indent, 0);
}

// Only the row with OwnsDataObject set calls FreeDataObject when it is destroyed, so the counter
// ends at 1 after both rows go.
TEST(Property, OwnedDataObjectIsFreedWithTheRow)
{
    int freed = 0;
    {
        TProperty p(nullptr);
        p.DataObject = &freed;
        p.OwnsDataObject = true;
        p.FreeDataObject = [](void* object) { ++*static_cast<int*>(object); };
    }
    {
        TProperty p(nullptr);
        p.DataObject = &freed;
        p.FreeDataObject = [](void* object) { ++*static_cast<int*>(object); };
    }
    EXPECT_EQ(freed, 1);
}

// Growing the list keeps the existing rows at the same addresses. Every row gets its Index and the
// list's Owner. A negative count empties the list, and Items past the end throws EListError.
TEST(PropertyList, SetCountGrowsAndShrinksAtTheEnd)
{
    TestOwner owner;
    TPropertyList list;
    list.Owner = &owner;
    list.SetCount(2);
    TProperty* first = &list.Items(0);
    TProperty* second = &list.Items(1);
    list.Items(1).Caption = "kept";
    list.SetCount(5);
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(&list.Items(0), first);
    EXPECT_EQ(&list.Items(1), second);
    EXPECT_EQ(list.Items(1).Caption, "kept");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.Items(i).Index, i);
        EXPECT_EQ(list.Items(i).Owner, &owner);
    }
    list.SetCount(-3);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.Items(0), EListError);
}

TEST(PropertyList, RowsComeFromTheRowClass)
{
    struct TaggedRow : TProperty {
        explicit TaggedRow(TPropertyListOwner* o) : TProperty(o) { Tag = 65536 + 2; }
    };
    TPropertyList list;
    // The factory makes each row, and the list then sets its Index.
    list.RowClass = [](TPropertyListOwner* o) { return std::make_unique<TaggedRow>(o); };
    list.SetCount(3);
    EXPECT_EQ(list.Items(2).Tag, 65538);
    EXPECT_EQ(list.Items(2).Index, 2);
}

// AddRowsOnDemand raises Count without running the callback. The first access to a row makes it:
// its Index is set first, which the callback uses as the value, so row 1000001 reads 1000001.
// Later accesses return the same row with any edits kept.
TEST(PropertyList, RowsOnDemandAreMadeOnFirstUseAndKept)
{
    TestOwner owner;
    TPropertyList list;
    list.Owner = &owner;
    list.SetCount(2);
    int made = 0;
    list.AddRowsOnDemand(1000000, [&](TProperty& Row) {
        ++made;
        Row.InitInteger("Row", 0, 0, 0, Row.Index, 7);
    });
    ASSERT_EQ(list.Count(), 1000002);
    EXPECT_EQ(made, 0);
    TProperty& last = list.Items(1000001);
    EXPECT_EQ(last.GetInteger(), 1000001);
    EXPECT_EQ(last.Owner, &owner);
    last.SetInteger(5);
    EXPECT_EQ(&list.Items(1000001), &last);
    EXPECT_EQ(list.Items(1000001).GetInteger(), 5);
    EXPECT_EQ(made, 1);
    EXPECT_THROW(list.Items(1000002), EListError);

    // Shrunk into them: the rows that stay are made and kept, the others go.
    TProperty& third = list.Items(2);
    list.SetCount(4);
    EXPECT_EQ(made, 3);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(&list.Items(2), &third);
    EXPECT_EQ(list.Items(3).GetInteger(), 3);
    // Grown past them: plain rows follow.
    list.SetCount(6);
    EXPECT_EQ(list.Items(5).Index, 5);
    EXPECT_EQ(list.Items(5).Caption, "Name");
    EXPECT_EQ(made, 3);
}

// Every one of the seventeen names finds a picture, and an unknown name gives a null picture. The
// helper functions return the very object found by name, which the checks test by comparing
// addresses.
TEST(PropertyListPictures, AllSeventeenLoadUnderTheirNames)
{
    const char* names[] = {"PL_BOLD_OFF",     "PL_BOLD_ON",      "PL_ITALIC_OFF",    "PL_ITALIC_ON",
                           "PL_UNDERLINE_OFF", "PL_UNDERLINE_ON", "PL_STRIKEOUT_OFF", "PL_STRIKEOUT_ON",
                           "PL_CHECKMARK",    "PL_CHECKMARK_NOVALUE", "TL_AUTO",     "TL_LEFTUP",
                           "TL_RIGHTUP",      "TL_CENTERUP",     "TL_LEFTDOWN",      "TL_RIGHTDOWN",
                           "TL_CENTERDOWN"};
    for (const char* name : names)
        EXPECT_FALSE(PropertyListPicture(name).isNull()) << name;
    EXPECT_TRUE(PropertyListPicture("PL_OTHER").isNull());
    EXPECT_EQ(&FontStyleTogglePicture(fsItalic, true), &PropertyListPicture("PL_ITALIC_ON"));
    EXPECT_EQ(&FontStyleTogglePicture(fsStrikeOut, false), &PropertyListPicture("PL_STRIKEOUT_OFF"));
    EXPECT_EQ(&CheckMarkPicture(false), &PropertyListPicture("PL_CHECKMARK_NOVALUE"));
    EXPECT_EQ(&TextPlacementPicture(0), &PropertyListPicture("TL_AUTO"));
    EXPECT_EQ(&TextPlacementPicture(6), &PropertyListPicture("TL_CENTERDOWN"));
    // The check marks are transparent around the mark.
    EXPECT_EQ(qAlpha(CheckMarkPicture(true).pixel(0, 0)), 0);
}
