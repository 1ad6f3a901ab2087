/*
 * Checks that LengthUnitFactor gives the multiplier from one unit to another, that luDefault
 * behaves as the metre, and that an out-of-range unit throws. Also checks that pixel and length
 * conversions use the device resolution, or 96 pixels per inch when there is no device.
 */
#include "foundation/geometry/length_units.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/system/exceptions.h"

namespace {

// One expected conversion: a length in From multiplied by Factor gives the same length in To.
struct TFactorCase {
    TLengthUnit From;
    TLengthUnit To;
    double Factor;
};

// Factors worked out from the unit definitions (1 mile = 1609 m here).
const TFactorCase FactorCases[] = {
    {luKilometre, luMetre, 1000},
    {luMile, luMetre, 1609},
    {luNauticalMile, luMetre, 1853},
    {luMetre, luMillimetre, 1000},
    {luInch, luMillimetre, 25.4},
    {luFoot, luInch, 12},
    {luYard, luFoot, 3},
    {luDegree, luKilometre, 111.111111111111111},
    {luMetre, luNauticalMile, 1.0 / 1853},
    {luCentimetre, luMetre, 0.01},
};

TEST(LengthUnitFactor, ConvertsBetweenUnits)
{
    // The tolerance scales with the factor, so 1/1853 is held to the same relative precision as
    // 1609.
    for (const auto& c : FactorCases)
        EXPECT_NEAR(LengthUnitFactor(c.From, c.To), c.Factor, c.Factor * 1e-12) << int(c.From) << "->" << int(c.To);
}

TEST(LengthUnitFactor, DefaultUnitIsTheMetre)
{
    for (int to = 0; to < LengthUnitCount; ++to)
        EXPECT_EQ(LengthUnitFactor(luDefault, TLengthUnit(to)), LengthUnitFactor(luMetre, TLengthUnit(to)));
}

TEST(LengthUnitFactor, RefusesAnUnknownUnit)
{
    // Each call puts an out-of-range value in a different argument, so both sides are checked.
    EXPECT_THROW(LengthUnitFactor(TLengthUnit(11), luMetre), Exception);
    EXPECT_THROW(LengthUnitFactor(luMetre, TLengthUnit(200)), Exception);
}

TEST(PixelsAndLengths, WithoutDeviceUse96PixelsPerInch)
{
    // At 96 pixels per inch, 48 px is half an inch, or 12.7 mm, and one foot is 12 × 96 = 1152 px.
    EXPECT_DOUBLE_EQ(PixelsToLength({}, luInch, 96), 1);
    EXPECT_DOUBLE_EQ(PixelsToLength({}, luMetre, 96), 0.0254);
    EXPECT_DOUBLE_EQ(PixelsToLength({}, luMillimetre, 48), 12.7);
    EXPECT_DOUBLE_EQ(LengthToPixels({}, luMillimetre, 25.4), 96);
    EXPECT_DOUBLE_EQ(LengthToPixels({}, luFoot, 1), 1152);
    // A typed null device pointer must follow the same 96 per inch path as the empty argument.
    const QImage* none = nullptr;
    EXPECT_DOUBLE_EQ(LengthToPixels(none, luInch, 1), 96);
}

TEST(PixelsAndLengths, UseTheDeviceResolution)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);  // 300 pixels per inch
    // At 300 per inch, 2 in gives 600 px, and 300 px is 1 in, which is 2.54 cm.
    EXPECT_DOUBLE_EQ(LengthToPixels(&image, luInch, 2), 600);
    EXPECT_DOUBLE_EQ(PixelsToLength(&image, luCentimetre, 300), 2.54);
}

} // namespace
