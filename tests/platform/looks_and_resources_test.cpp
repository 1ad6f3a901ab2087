// Settings of the look, system metrics, font faces and the program's own
// resources.

#include "gui_application_environment.h"
#include "test_folders.h"

#include "platform/drawing/bitmap.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/resources.h"
#include "platform/drawing/system_metrics.h"
#include "platform/drawing/themes.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Themes, AreOffUntilSwitchedOnAndReportTheChange)
{
    EXPECT_FALSE(ThemesEnabled());
    int changes = 0;
    SetThemesChangedHook([&] { ++changes; });
    // The second SetThemesEnabled(true) changes nothing and must not call the hook; only on and
    // off count, which gives 2.
    SetThemesEnabled(true);
    SetThemesEnabled(true);
    EXPECT_TRUE(ThemesEnabled());
    SetThemesEnabled(false);
    // The hook is cleared so that later changes do not reach this test's counter.
    SetThemesChangedHook(nullptr);
    EXPECT_EQ(changes, 2);
}

TEST(SystemMetrics, ClassicValuesAndOverridableScreen)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CYDRAG), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXMENUCHECK), 13);
    EXPECT_GT(GetSystemMetrics(SM_CXVSCROLL), 0);
    // An unknown metric index gives 0.
    EXPECT_EQ(GetSystemMetrics(9999), 0);
    EXPECT_EQ(ScreenPixelsPerInch, 96);
    EXPECT_FALSE(MenuAnimation());
    // Overrides the screen with a 1280 by 1024 rectangle and the work area with one 40 pixels
    // shorter; std::nullopt restores both at the end.
    SetScreenRectOverride(Rect(0, 0, 1280, 1024), Rect(0, 0, 1280, 984));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    EXPECT_EQ(WorkAreaRect(), Rect(0, 0, 1280, 984));
    SetScreenRectOverride(std::nullopt, std::nullopt);
}

TEST(Fonts, FacesOfTheOtherSystemMapOntoInstalledOnes)
{
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    EXPECT_EQ(FontFamilyFor("Courier New"), fixed);
    EXPECT_EQ(FontFamilyFor("Lucida Console"), fixed);
    QFont sans(QStringLiteral("sans-serif"));
    sans.setStyleHint(QFont::SansSerif);
    // An unknown face falls back to whatever Qt resolves for a sans-serif hint, so the test
    // compares with that rather than with a fixed name.
    EXPECT_EQ(FontFamilyFor("No Such Face At All"), QFontInfo(sans).family());
    EXPECT_EQ(FontFamilyFor("MS Sans Serif"), IsFontInstalled("Microsoft Sans Serif")
                                                  ? QStringLiteral("Microsoft Sans Serif")
                                                  : QFontInfo(sans).family());
    EXPECT_EQ(DefaultFontName(), IsFontInstalled("Microsoft Sans Serif") ? "Microsoft Sans Serif" : "Tahoma");
    EXPECT_FALSE(IsFontInstalled("No Such Face At All"));
}

TEST(Fonts, SizesInPointsAndPixels)
{
    TFont font;
    EXPECT_EQ(font.Name, DefaultFontName());
    font.SetSize(8);
    EXPECT_EQ(font.Height, -11);  // 8 * 96 / 72 = 10.67
    EXPECT_EQ(font.Size(), 8);
    font.SetSize(10);
    // 10 * 96 / 72 = 13.33, rounded to 13; Height holds it negative, and the Qt font gets 13 as
    // its pixel size.
    EXPECT_EQ(font.Height, -13);
    EXPECT_EQ(ToQFont(font).pixelSize(), 13);
    font.Style = fsBold | fsUnderline;
    EXPECT_TRUE(ToQFont(font).bold());
    EXPECT_TRUE(ToQFont(font).underline());
    EXPECT_FALSE(ToQFont(font).italic());
}

TEST(Resources, FoundByNameWhateverTheCaseAndExtension)
{
    // Resources are looked up in the test data folder, by name in any letter case and with or
    // without the extension; std::nullopt restores the folder at the end.
    SetResourceFolder(TestDataPath("resources"));
    EXPECT_TRUE(ResourceExists("TWOPIXELS"));
    EXPECT_TRUE(ResourceExists("twopixels.BMP"));
    EXPECT_FALSE(ResourceExists("Missing"));
    EXPECT_THROW(LoadResourceData("Missing"), EResNotFound);
    TBitmap bitmap;
    bitmap.LoadFromResourceName("TwoPixels");
    EXPECT_EQ(bitmap.GetPixelFormat(), pf24bit);
    // The resource's first pixel is red and its second is blue.
    EXPECT_EQ(bitmap.Canvas().GetPixels(0, 0), clRed);
    EXPECT_EQ(bitmap.Canvas().GetPixels(1, 0), clBlue);
    SetResourceFolder(std::nullopt);
}

}  // namespace
