// The container's six drawing surfaces: made once per kind and bound again
// at every ask, freed with their window or bitmap, and mapping flat
// coordinates as the container shows them. Client 200 x 100, scale 2,
// origin (10, 60): flat (30, 40) shows at device ((30 - 10) * 2,
// (60 - 40) * 2) = (40, 40).

#include "container_fixture.h"
#include "error_info_text.h"

#include "containers/container_surface_object.h"
#include "platform/forms/forms.h"

namespace {

// Reads one client pixel from the screen image as a TColor, with red in the low byte.
TColor ScreenPixelOf(QWidget& Window, int X, int Y)
{
    const QPoint at = QPoint(X, Y) + ClientAreaOrigin(&Window);
    const QRgb rgb = TScreenImage::Of(&Window).Image().pixel(at);
    return TColor(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
}

class ContainerSurfaces : public testing::Test {
protected:
    // The content is drawn before scale 2 and origin (10, 60) are set, so the surfaces map with
    // those values.
    void SetUp() override
    {
        Container.SetScrollBars(ssNone);
        Container.SetBorderStyle(bsNone);
        ShowContainer(Container, 200, 100);
        Container.DrawContentNow();
        Container.SetViewScale(2);
        Container.SetViewOrigin({10, 60});
    }
    // Reads the content buffer itself, not what the window shows.
    TColor ContentPixel(int X, int Y) { return Container.GetContentBitmap().Canvas().GetPixels(X, Y); }

    TCustomContainer Container{nullptr};
};

TEST_F(ContainerSurfaces, AskingAgainKeepsTheSurfaceAndItsAttachment)
{
    // Asking again returns the same surface with the same Graphics object. After Bind(false)
    // switches it to GDI, later asks keep that mode.
    TContainerSurface* surface = Container.GetContentDeviceSurface();
    EXPECT_EQ(surface->Mode(), TModelSurface::smGdiPlus);
    TGpGraphics* graphics = &surface->Graphics();
    EXPECT_EQ(Container.GetContentDeviceSurface(), surface);
    EXPECT_EQ(&surface->Graphics(), graphics);

    surface->Bind(false);
    EXPECT_EQ(surface->Mode(), TModelSurface::smGdi);
    EXPECT_FALSE(surface->GetUseGdiPlus());
    EXPECT_EQ(Container.GetContentDeviceSurface()->Mode(), TModelSurface::smGdi);
}

TEST_F(ContainerSurfaces, EachKindStartsWithItsOwnMode)
{
    struct TCase {
        TContainerSurface* (TCustomContainer::*Get)();
        uint8_t Mode;
    };
    // Screen and content surfaces start in GDI+, and memory surfaces start in GDI.
    const TCase cases[] = {
        {&TCustomContainer::GetScreenDeviceSurface, TModelSurface::smGdiPlus},
        {&TCustomContainer::GetScreenModelSurface, TModelSurface::smGdiPlus},
        {&TCustomContainer::GetMemoryDeviceSurface, TModelSurface::smGdi},
        {&TCustomContainer::GetMemoryModelSurface, TModelSurface::smGdi},
        {&TCustomContainer::GetContentDeviceSurface, TModelSurface::smGdiPlus},
        {&TCustomContainer::GetContentModelSurface, TModelSurface::smGdiPlus},
    };
    for (const TCase& c : cases)
        EXPECT_EQ((Container.*c.Get)()->Mode(), c.Mode);
}

TEST_F(ContainerSurfaces, FlatSurfacesDrawWhereTheContainerShowsThePoint)
{
    TContainerSurface* flat = Container.GetContentModelSurface();
    flat->Bind(false);
    flat->SetBrush(clRed, bsSolid);
    // The flat rectangle around flat (30, 40) covers device (40, 40), while device (30, 40) stays
    // untouched.
    flat->FillRect({29, 41, 31, 39});
    EXPECT_EQ(ContentPixel(40, 40), clRed);
    EXPECT_NE(ContentPixel(30, 40), clRed);

    TContainerSurface* device = Container.GetContentDeviceSurface();
    device->Bind(false);
    device->SetBrush(clBlue, bsSolid);
    // The device surface takes pixel coordinates as they are, so its rectangle covers (30, 40).
    device->FillRect({29, 39, 32, 42});
    EXPECT_EQ(ContentPixel(30, 40), clBlue);
}

TEST_F(ContainerSurfaces, AMemorySurfaceDrawsOnlyOnThisPaintsCopy)
{
    bool mark = true;
    Container.OnBeforePaint = [&](TObject*) {
        if (!mark)
            return;
        // A memory surface drawn on in OnBeforePaint reaches the screen but not the content
        // buffer. The next paint, without the mark, no longer shows it.
        TContainerSurface* memory = Container.GetMemoryDeviceSurface();
        memory->SetBrush(clRed, bsSolid);
        memory->FillRect({20, 20, 24, 24});
    };
    Container.Repaint();
    EXPECT_EQ(ScreenPixelOf(Container, 21, 21), clRed);
    EXPECT_NE(ContentPixel(21, 21), clRed);
    mark = false;
    Container.Repaint();
    EXPECT_NE(ScreenPixelOf(Container, 21, 21), clRed);
}

TEST_F(ContainerSurfaces, ANewWindowGetsNewScreenSurfaces)
{
    const ComPtr<ICustomSurface> screen = Container.GetScreenModelSurface()->GetInterface();
    const ComPtr<ICustomSurface> content = Container.GetContentModelSurface()->GetInterface();
    // Changing the border style gives the container a new window. The old screen surface interface
    // then has no surface, while the content one keeps its surface, and a fresh ask returns a
    // different screen interface.
    Container.SetBorderStyle(bsSingle);
    TModelSurface* old = nullptr;
    ASSERT_EQ(screen->Surface(&old), S_OK);
    EXPECT_EQ(old, nullptr);
    ASSERT_EQ(content->Surface(&old), S_OK);
    EXPECT_NE(old, nullptr);
    EXPECT_NE(Container.GetScreenModelSurface()->GetInterface(), screen);
}

TEST_F(ContainerSurfaces, ASurfaceKeptAcrossABufferResizeRefusesToDraw)
{
    const ComPtr<ICustomSurface> kept = Container.GetContentDeviceSurface()->GetInterface();
    // After the buffer is resized, a surface kept from before fails to draw and sets an error
    // description. A freshly asked surface draws with S_OK.
    Container.SetClientSize(300, 200);
    EXPECT_TRUE(FAILED(kept->FillRect(0, 0, 10, 10)));
    EXPECT_EQ(LastErrorDescription(), "Контейнер не доступен");
    const ComPtr<IContainerSurface> current = Container.GetContentDeviceSurface()->GetInterface().As<IContainerSurface>();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->FillRect(0, 0, 10, 10), S_OK);
}

TEST_F(ContainerSurfaces, TheAutomationObjectSwitchesTheMode)
{
    const ComPtr<IContainerSurface> surface =
        Container.GetScreenDeviceSurface()->GetInterface().As<IContainerSurface>();
    ASSERT_TRUE(surface);
    WordBool gdiPlus;
    ASSERT_EQ(surface->Get_UseGdiPlus(&gdiPlus), S_OK);
    EXPECT_TRUE(bool(gdiPlus));
    // A raw 1 counts as true and keeps GDI+. Setting false switches the surface to GDI and records
    // false for the screen-device kind in SurfaceUseGdiPlus.
    ASSERT_EQ(surface->Set_UseGdiPlus(WordBool::FromRaw(1)), S_OK);
    EXPECT_EQ(Container.GetScreenDeviceSurface()->Mode(), TModelSurface::smGdiPlus);
    ASSERT_EQ(surface->Set_UseGdiPlus(false), S_OK);
    EXPECT_EQ(Container.GetScreenDeviceSurface()->Mode(), TModelSurface::smGdi);
    EXPECT_FALSE(Container.SurfaceUseGdiPlus[cskScreenDevice]);
}

} // namespace
