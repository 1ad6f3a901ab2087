/*
 * Checks the table of per-id parameter defaults: the values it starts with, how remembered
 * property text is read according to the property's kind, which ids take no value, what bad text
 * does, how reset restores the start, and the caption each id carries.
 */
#include "projections/parameter_defaults.h"

#include "projections/property.h"

#include <gtest/gtest.h>

#include <numbers>

#include "projection_test_support.h"

namespace {

// Builds an ownerless property of the given kind that holds the text, and hands it to
// RememberParameterDefault; the kind defaults to a floating value.
void Remember(int id, const std::string& text, uint8_t kind = pkFloat)
{
    TProperty p(nullptr);
    p.Kind = kind;
    p.Id = id;
    p.Text = text;
    RememberParameterDefault(p);
}

} // namespace

using ParameterDefaults = FreshDefaults;

TEST_F(ParameterDefaults, InitialTable)
{
    struct Case {
        int id;
        double value;
    };
    // Ids 0 and 3 have no default and read 0; ids 17 and 18 hold three and two times 6370997.
    const Case cases[] = {
        {1, 6370997},  {2, 6370997},  {4, 6370997},  {5, 0},        {6, -45},         {7, 45},
        {8, 1},        {9, 0},        {11, 45},      {12, 10},      {13, 80},         {15, 1},
        {16, 2},       {17, 19112991}, {18, 12741994}, {19, 6370997}, {20, 0},        {21, 0},
        {22, 1},       {23, 0},       {24, 0},       {25, 1},       {26, 0},          {27, 0},
        {28, 1},       {29, 0},       {30, 0},       {31, 0},       {32, 0},          {33, 0},
        {40, -180},    {41, 180},     {42, -90},     {43, 90},      {0, 0},           {3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParameterDefault(c.id), c.value) << c.id;
    EXPECT_FALSE(ParameterDefaultBoolean(39));
    EXPECT_EQ(ParameterDefaultInteger(44), 64);
    EXPECT_EQ(ParameterDefaultInteger(45), 32);
}

TEST_F(ParameterDefaults, RememberedByKind)
{
    Remember(11, "30");
    EXPECT_EQ(ParameterDefault(11), 30);
    Remember(29, "90");
    // Id 29 takes its text in degrees and keeps the value in radians, so 90 reads back as pi/2.
    EXPECT_DOUBLE_EQ(ParameterDefault(29), std::numbers::pi / 2);
    Remember(39, "1", pkBoolean);
    EXPECT_TRUE(ParameterDefaultBoolean(39));
    Remember(44, "70000", pkInteger);
    // Integer defaults keep 16 bits: 70000 - 65536 = 4464, and -1 wraps to 65535.
    EXPECT_EQ(ParameterDefaultInteger(44), 4464);
    Remember(45, "-1", pkInteger);
    EXPECT_EQ(ParameterDefaultInteger(45), 65535);
    // A comma is accepted as the decimal separator.
    Remember(41, "170,5");
    EXPECT_EQ(ParameterDefault(41), 170.5);
}

TEST_F(ParameterDefaults, IdsWithoutADefaultAreIgnored)
{
    for (int id : {0, 3, 10, 14, 34, 38, 46, -1}) {
        Remember(id, "123");
        EXPECT_EQ(ParameterDefault(id), 0) << id;
    }
    // Writes to ids without a default are ignored, and the ids that do have defaults keep their
    // values.
    EXPECT_EQ(ParameterDefault(1), 6370997);
}

TEST_F(ParameterDefaults, BadTextChangesNothing)
{
    // Text that cannot be parsed throws, and id 11 keeps its initial 45.
    EXPECT_ANY_THROW(Remember(11, "x"));
    EXPECT_EQ(ParameterDefault(11), 45);
}

TEST_F(ParameterDefaults, ResetPutsBackTheInitialTable)
{
    Remember(1, "1");
    SetParameterDefault(4, 5);
    ResetParameterDefaults();
    EXPECT_EQ(ParameterDefault(1), 6370997);
    EXPECT_EQ(ParameterDefault(4), 6370997);
}

TEST(ParameterCaptions, Captions)
{
    EXPECT_EQ(ParameterCaption(0), "Тип");
    EXPECT_EQ(ParameterCaption(17), "Передняя точка");
    EXPECT_EQ(ParameterCaption(31), "Расстояние до точки проектирования");
    EXPECT_EQ(ParameterCaption(45), "По координате Y");
    EXPECT_EQ(ParameterCaption(30), "");
    EXPECT_EQ(ParameterCaption(99), "");
}
