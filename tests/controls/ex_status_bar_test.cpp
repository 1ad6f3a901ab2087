// The status bar: auto-sized panels fit their texts within the granularity
// band, one float panel takes what is left, and the panels are painted with
// their formatted texts and classic frames.

#include "gui_application_environment.h"
#include "test_folders.h"
#include "platform/pixel_art.h"

#include "controls/text/ex_status_bar.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Whether a pixel shows navy text: smoothed glyphs of whatever face blend
// the navy with the grey panel, which keeps blue well above red and green,
// while black text blends into greys.
bool OfNavysHue(TColor Pixel)
{
    return GetBValue(Pixel) >= GetRValue(Pixel) + 32 && GetBValue(Pixel) >= GetGValue(Pixel) + 32;
}

class ExStatusBar : public testing::Test {
protected:
    ExStatusBar()
    {
        SetSystemColorTable(ClassicSystemColors());
        Bar.SetBounds(0, 0, 400, 20);
        Bar.show();
        for (int i = 0; i < 100 && !Bar.windowHandle()->isExposed(); ++i)
            QCoreApplication::processEvents();
    }
    ~ExStatusBar() override { SetSystemColorTable(std::nullopt); }

    TExStatusPanel* AddPanel(bool AutoSize, int MinAutoWidth)
    {
        TExStatusPanel* panel = Bar.Panels().Add();
        panel->SetMinAutoWidth(MinAutoWidth);
        panel->SetAutoSize(AutoSize);
        return panel;
    }
    TExStatusBar Bar{nullptr};
};

TEST_F(ExStatusBar, AutoSizedPanelsAndTheFloatPanel)
{
    TExStatusPanel* wide = AddPanel(true, 60);
    TExStatusPanel* narrow = AddPanel(true, 5);  // an empty text needs 0 + 7
    TExStatusPanel* fixed = AddPanel(false, 0);
    fixed->SetWidth(50);
    TExStatusPanel* floating = AddPanel(false, 0);
    floating->SetFloatSize(true);
    EXPECT_EQ(wide->Width(), 60);
    EXPECT_EQ(narrow->Width(), 7);
    EXPECT_EQ(fixed->Width(), 50);
    EXPECT_EQ(floating->Width(), 400 - 20 - 60 - 7 - 10);
    Bar.SetWidth(90);
    EXPECT_EQ(floating->Width(), 0);
    // One float panel at most; AutoSize and FloatSize exclude each other.
    fixed->SetFloatSize(true);
    EXPECT_FALSE(floating->FloatSize());
    fixed->SetAutoSize(true);
    EXPECT_FALSE(fixed->FloatSize());
    narrow->SetMinAutoWidth(-3);
    EXPECT_EQ(narrow->MinAutoWidth(), 0);
}

TEST_F(ExStatusBar, GranularityBand)
{
    TExStatusPanel* panel = AddPanel(false, 60);
    panel->SetWidth(50);
    panel->SetAutoSizeGranularity(20);
    panel->SetAutoSize(true);
    EXPECT_EQ(panel->Width(), 80);  // needs 60 > 50: grows to 60 + 20
    panel->SetMinAutoWidth(70);
    EXPECT_EQ(panel->Width(), 80);  // 70 fits, 70 + 40 is not below 80
    panel->SetMinAutoWidth(90);
    EXPECT_EQ(panel->Width(), 110);
    panel->SetMinAutoWidth(71);
    EXPECT_EQ(panel->Width(), 110);  // 71 + 40 = 111 is not below 110
    panel->SetMinAutoWidth(60);
    EXPECT_EQ(panel->Width(), 80);  // 60 + 40 < 110: shrinks to 60 + 20
}

TEST_F(ExStatusBar, PanelFonts)
{
    TExStatusPanel* panel = AddPanel(false, 0);
    EXPECT_TRUE(panel->ParentFont());
    EXPECT_FALSE(panel->IsFontStored());
    TFont font = Bar.Font();
    font.Height = -20;
    panel->SetFont(font);
    EXPECT_FALSE(panel->ParentFont());
    EXPECT_TRUE(panel->IsFontStored());
    panel->SetParentFont(true);
    EXPECT_TRUE(SameFont(panel->Font(), Bar.Font()));
    TFont barFont = Bar.Font();
    barFont.Height = -14;
    Bar.SetFont(barFont);
    EXPECT_EQ(panel->DrawingFont().Height, -14);
}

TEST_F(ExStatusBar, PaintsFormattedTextsAndFrames)
{
    TExStatusPanel* first = AddPanel(false, 0);
    first->SetWidth(120);
    first->SetText("X = $i112.50$iw м");
    TExStatusPanel* second = AddPanel(false, 0);
    second->SetWidth(100);
    second->SetBevel(pbRaised);
    second->SetText("$i1simple");
    second->SetStyle(spsSimple);
    TExStatusPanel* drawn = AddPanel(false, 0);
    drawn->SetStyle(spsOwnerDraw);
    int ownerDraws = 0;
    Bar.OnDrawPanel = [&](TStatusBar*, TStatusPanel* panel, const TRect& r, TCanvas& canvas) {
        ownerDraws += panel == drawn;
        canvas.Brush.Color = clRed;
        canvas.FillRect(r);
    };
    const QImage shown = Bar.grab().toImage();
    shown.scaled(1600, 80).save(PicturePath("ex_status_bar.png"));
    EXPECT_GT(ownerDraws, 0);
    // Lowered: shadow above and left; raised: highlight above and left.
    const TRect r0 = Bar.PanelRect(0), r1 = Bar.PanelRect(1), r2 = Bar.PanelRect(2);
    EXPECT_EQ(PixelColor(shown, r0.Left, r0.Top + 3), clGray);
    EXPECT_EQ(PixelColor(shown, r0.Right - 1, r0.Top + 3), clWhite);
    EXPECT_EQ(PixelColor(shown, r1.Left, r1.Top + 3), clWhite);
    EXPECT_EQ(PixelColor(shown, r1.Right - 1, r1.Top + 3), clGray);
    EXPECT_EQ(PixelColor(shown, r2.Left + 3, r2.Top + 3), clRed);
    bool navyFirst = false, navySecond = false;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (OfNavysHue(PixelColor(shown, x, y)))
                (x < r0.Right ? navyFirst : navySecond) = true;
    EXPECT_TRUE(navyFirst);
    EXPECT_FALSE(navySecond);  // the simple style shows the codes as typed
}

TEST_F(ExStatusBar, SimpleTextInItsStyle)
{
    TExStatusPanel* panel = AddPanel(true, 60);
    Bar.SetSimplePanel(true);
    panel->SetMinAutoWidth(90);
    EXPECT_EQ(panel->Width(), 60);  // no fitting while the simple text shows
    Bar.SetSimpleText("$i1Navy text");
    auto navy = [&] {
        Bar.repaint();
        const QImage shown = Bar.grab().toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (OfNavysHue(PixelColor(shown, x, y)))
                    return true;
        return false;
    };
    EXPECT_EQ(Bar.SimpleTextStyle(), tlsFormattedEndEllipsis);
    EXPECT_TRUE(navy());
    Bar.SetSimpleTextStyle(tlsSimple);
    EXPECT_FALSE(navy());
}

}  // namespace
