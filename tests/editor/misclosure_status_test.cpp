// The misclosure line of the stations page: texts and colours by hand.

#include "editor/pages/misclosure_status.h"

#include "foundation/geometry/angles.h"
#include "foundation/numbers/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// One arc minute in radians: pi radians hold 180 × 60 = 10800 minutes.
constexpr double Minute = std::numbers::pi / 10800;

// An opened traverse of 900 m with n = 4 and the default tolerances: 1' per
// square root of the angle count, 1/2000, 50 mm per square root of a
// kilometre; every misclosure unknown.
TMisclosures Unknown()
{
    // Angle is unknown through UndefinedValue and the other misclosures through NaN. Every "?"
    // case shows both read as unknown. The limits are per-unit figures the formatter scales: 1' ×
    // sqrt(AngleCount 4) = 2', and 50 mm × sqrt(0.9 km) ≈ 47.4 mm.
    return {.Angle = UndefinedValue,
            .Absolute = NaN,
            .Relative = NaN,
            .Height = NaN,
            .AngleLimit = 1,
            .RelativeLimit = 2000,
            .HeightLimit = 50,
            .Length = 900,
            .AngleCount = 4};
}

// Panels 0 to 3 are the angular, absolute, relative and height misclosures. The absolute panel's
// colour follows Relative, not Absolute: 0.123 m with 1/25 is bad, 0 m with 1/0 is good. A
// relative of 0 prints as a bare "0" and counts as good. Small denominators keep three significant
// digits (1.50, 0.100, 12.3), while 4321 prints whole.
TEST(MisclosureStatus, PanelsByTheirTolerances)
{
    struct Case {
        const char* Name;
        // A captureless lambda converts to this plain function pointer, so each case can hold its
        // own change.
        void (*Set)(TMisclosures&);
        int Panel;
        const char* Text;
        TColor Color;
    };
    const Case cases[] = {
        {"unknown angle", [](TMisclosures&) {}, 0, "Угловая = ?", MisclosureUnknownColor},
        // limit 1' x sqrt(4) = 2'
        {"1.5' of 2'", [](TMisclosures& m) { m.Angle = 1.5 * Minute; }, 0, "Угловая = 0°01'30\"", MisclosureGoodColor},
        {"2.5' of 2'", [](TMisclosures& m) { m.Angle = -2.5 * Minute; }, 0, "Угловая = -0°02'30\"",
         MisclosureBadColor},
        {"unknown absolute", [](TMisclosures&) {}, 1, "Абсолютная = ?", MisclosureUnknownColor},
        {"absolute with 1/25", [](TMisclosures& m) { m.Absolute = 0.123, m.Relative = 25; }, 1, "Абсолютная = 0.12 м",
         MisclosureBadColor},
        {"absolute with 1/0", [](TMisclosures& m) { m.Absolute = 0, m.Relative = 0; }, 1, "Абсолютная = 0.00 м",
         MisclosureGoodColor},
        {"unknown relative", [](TMisclosures&) {}, 2, "Относительная = ?", MisclosureUnknownColor},
        {"1/25 below 1/2000", [](TMisclosures& m) { m.Relative = 25; }, 2, "Относительная = 1/25", MisclosureBadColor},
        {"1/0", [](TMisclosures& m) { m.Relative = 0; }, 2, "Относительная = 0", MisclosureGoodColor},
        {"1/1.5", [](TMisclosures& m) { m.Relative = 1.5; }, 2, "Относительная = 1/1.50", MisclosureBadColor},
        {"1/0.1", [](TMisclosures& m) { m.Relative = 0.1; }, 2, "Относительная = 1/0.100", MisclosureBadColor},
        {"1/12.34", [](TMisclosures& m) { m.Relative = 12.34; }, 2, "Относительная = 1/12.3", MisclosureBadColor},
        {"1/4321", [](TMisclosures& m) { m.Relative = 4321; }, 2, "Относительная = 1/4321", MisclosureGoodColor},
        {"unknown heights", [](TMisclosures&) {}, 3, "Превышений = ?", MisclosureUnknownColor},
        // limit sqrt(0.9) x 50 / 1000 = 0.0474 m
        {"0.05 m of 0.0474 m", [](TMisclosures& m) { m.Height = 0.05; }, 3, "Превышений = 0.05 м", MisclosureBadColor},
        {"0.04 m of 0.0474 m", [](TMisclosures& m) { m.Height = -0.04; }, 3, "Превышений = -0.04 м",
         MisclosureGoodColor},
    };
    // Each case starts from a fresh Unknown(), so no earlier Set carries over.
    for (const Case& c : cases) {
        TMisclosures m = Unknown();
        c.Set(m);
        // The 2 is the count of metre decimals: the hint test gets 0.05 m with 2 and 0.047 m with
        // 3 for the same 0.0474 m limit.
        const TMisclosurePanel panel = FormatMisclosures(m, 2, AngleModeSeconds).Panels[size_t(c.Panel)];
        EXPECT_EQ(panel.Text, c.Text) << c.Name;
        EXPECT_EQ(panel.Color, c.Color) << c.Name;
    }
}

// The hint lists the tolerances only; the measured misclosures it was given do not appear in it.
TEST(MisclosureStatus, TheHintNamesTheTolerances)
{
    TMisclosures m = Unknown();
    m.Relative = 25;
    // 2'; 900 / 2000 = 0.45 m; 1/2000 at the decimals of 1/25; 0.0474 m.
    EXPECT_EQ(FormatMisclosures(m, 2, AngleModeSeconds).Hint,
              "Допустимые невязки: Угловая = 0°02'00\"; Абсолютная = 0.45 м; Относительная = 1/2000; "
              "Превышений = 0.05 м");
    m.Relative = 1.5;
    // With RelativeLimit 0 the absolute limit, Length / RelativeLimit, and the relative limit both
    // print as "?".
    m.RelativeLimit = 0;
    // Three decimals now show the height limit 0.0474 m as 0.047 m instead of 0.05 m.
    EXPECT_EQ(FormatMisclosures(m, 3, AngleModeSeconds).Hint,
              "Допустимые невязки: Угловая = 0°02'00\"; Абсолютная = ? м; Относительная = 1/?; "
              "Превышений = 0.047 м");
}

} // namespace
