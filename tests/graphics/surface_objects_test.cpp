// The surface's automation objects: forwarding, arrays of doubles, the
// link between surface and object from both sides, attachment from a
// client, and failures with their error information.

#include "graphics/surface_objects.h"

#include "gui_application_environment.h"
#include "platform/com/error_info.h"
#include "platform/drawing/screen_image.h"
#include "error_info_text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

namespace {

// A one-dimensional array of doubles from 0.
TSafeArray Doubles(const std::vector<double>& Values)
{
    // Each bound is {count, lower bound}, here one dimension of Values.size() doubles from index
    // 0.
    TSafeArray array(VT_R8, {{uint32_t(Values.size()), 0}});
    for (int32_t i = 0; i < int32_t(Values.size()); ++i)
        array.PutElement({&i, 1}, OleVariant(Values[i]));
    return array;
}

// Each test draws into a white 60 x 40 image through dc, which the destructor deletes.
class SurfaceObjects : public testing::Test {
protected:
    SurfaceObjects() : image(60, 40, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        dc = CreateImageDC(image);
    }
    ~SurfaceObjects() override { DeleteDC(dc); }

    // The rows and columns of the pixels that are not white.
    QRect Ink()
    {
        // Painting is ended before the pixels are read.
        EndPaintingOn(image);
        QRect r;
        // Alpha is masked off, and each non-white pixel is joined into r, so the result is the
        // bounding box of the ink and is empty if nothing was drawn.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    r |= QRect(x, y, 1, 1);
        return r;
    }
    ComPtr<IModelSurface> Attached(TModelSurface& Surface)
    {
        // Attaches with false; passing true gives the antialiased mode.
        Surface.Attach(dc, false);
        return QueryAs<IModelSurface>(Surface.GetInterface().Get());
    }

    QImage image;
    HDC dc = 0;
};

TEST_F(SurfaceObjects, TheSurfaceMakesItsObjectOnce)
{
    TModelSurface surface;
    const ComPtr<ICustomSurface> first = surface.GetInterface();
    const ComPtr<ICustomSurface> second = surface.GetInterface();
    // Both calls return the same object, which the surface keeps while a client holds it.
    EXPECT_EQ(first.Get(), second.Get());
    TModelSurface* wrapped = nullptr;
    EXPECT_EQ(first->Surface(&wrapped), S_OK);
    EXPECT_EQ(wrapped, &surface);
    EXPECT_TRUE(QueryAs<IModelSurface>(first.Get()));
}

TEST_F(SurfaceObjects, FiveDoublesDrawThroughTheFirstTwoPoints)
{
    TModelSurface surface;
    const ComPtr<IModelSurface> object = Attached(surface);
    const TSafeArray points = Doubles({10, 20, 50, 20, 99});
    // Five doubles make two points, (10, 20) and (50, 20), and the odd fifth is dropped; the ink
    // spans x 10 to 49, so the end pixel is not painted.
    EXPECT_EQ(object->PolylineArray(&points), S_OK);
    EXPECT_EQ(Ink(), QRect(10, 20, 40, 1));
}

TEST_F(SurfaceObjects, ArraysThatAreNoListOfDoublesDrawNothing)
{
    TModelSurface surface;
    const ComPtr<IModelSurface> object = Attached(surface);
    // A 2 x 2 array has two dimensions and is not taken as a list of points.
    const TSafeArray square(VT_R8, {{2, 0}, {2, 0}});
    EXPECT_EQ(object->PolylineArray(&square), S_OK);
    // A null array, a null list with count 0, and a negative count all return S_OK and draw
    // nothing.
    EXPECT_EQ(object->FillPolygonArray(nullptr), S_OK);
    EXPECT_EQ(object->Polyline(nullptr, 0), S_OK);
    const TDoublePoint one[] = {{5, 5}};
    EXPECT_EQ(object->Bezier(one, -3), S_OK);
    EXPECT_TRUE(Ink().isEmpty());

    // Elements that hold no double count as 0.
    TSafeArray mixed(VT_VARIANT, {{4, 1}});
    // The lower bound is 1, so indices run 1 to 4, giving the pairs (30, text) and (30, 7); the
    // integer 7 also counts as 0, so only doubles count.
    const int32_t at[] = {1, 2, 3, 4};
    mixed.PutElement({&at[0], 1}, OleVariant(30.0));
    mixed.PutElement({&at[1], 1}, OleVariant(u"text"));
    mixed.PutElement({&at[2], 1}, OleVariant(30.0));
    mixed.PutElement({&at[3], 1}, OleVariant(int32_t(7)));
    const std::optional<TModelPointDynArray> points = SafeArrayToPoints(&mixed);
    ASSERT_TRUE(points);
    ASSERT_EQ(points->size(), 2u);
    EXPECT_EQ((*points)[0].X, 30);
    EXPECT_EQ((*points)[0].Y, 0);
    EXPECT_EQ((*points)[1].X, 30);
    EXPECT_EQ((*points)[1].Y, 0);
}

TEST_F(SurfaceObjects, MembersForwardToTheSurface)
{
    TModelSurface surface;
    const ComPtr<IModelSurface> object = Attached(surface);
    int32_t x = 0, y = 0;
    // 2.5 becomes 2 and 3.5 becomes 4, so halves round to the even neighbour.
    EXPECT_EQ(object->ModelToDevice(2.5, 3.5, &x, &y), S_OK);
    EXPECT_EQ(TPoint(x, y), (TPoint{2, 4}));
    TPoint* buffer = nullptr;
    // Asking for 7 points raises the device buffer's capacity to 7 and returns its start.
    EXPECT_EQ(object->PointBuffer(7, &buffer), S_OK);
    EXPECT_EQ(buffer, surface.GetDevicePointBuffer(0));
    EXPECT_EQ(surface.DevicePointCapacity(), 7);
    HDC context = 0;
    EXPECT_EQ(object->DC(&context), S_OK);
    EXPECT_EQ(context, dc);
    TCanvas* canvas = nullptr;
    EXPECT_EQ(object->Canvas(&canvas), S_OK);
    EXPECT_EQ(canvas, &surface.Canvas());
    int32_t mode = -1;
    EXPECT_EQ(object->Mode(&mode), S_OK);
    EXPECT_EQ(mode, 1);

    // 0x0000FF arrives as clRed, so the low byte is red.
    EXPECT_EQ(object->SetPen(0x0000FF, 1, psSolid), S_OK);
    EXPECT_EQ(object->FrameRect(5, 5, 20, 15), S_OK);
    // Unlike the polyline, both ends are painted: x 5 to 20 and y 5 to 15.
    EXPECT_EQ(Ink(), QRect(5, 5, 16, 11));
    EXPECT_EQ(canvas->Pen.Color, clRed);

    // The antialiased mode always gets round caps.
    EXPECT_EQ(object->Attach(dc, true), S_OK);
    EXPECT_EQ(object->SetPen(clBlack, 2, psDash), S_OK);
    EXPECT_EQ(surface.GdiPlusPen()->StartCap, LineCapRound);
    EXPECT_EQ(surface.GdiPlusPen()->EndCap, LineCapRound);
    EXPECT_EQ(surface.GdiPlusPen()->DashStyle, DashStyleDash);
    EXPECT_EQ(object->SetFont(u"Sans", 12, fsBold), S_OK);
    EXPECT_EQ(surface.GdiPlusFont()->EmSize, 12.0f);
    // In the antialiased mode there is no canvas, so Canvas fails with E_UNEXPECTED and a
    // description, while Graphics works.
    EXPECT_EQ(object->Canvas(&canvas), E_UNEXPECTED);
    EXPECT_EQ(LastErrorDescription(), "Surface находится не в режиме GDI");
    TGpGraphics* graphics = nullptr;
    EXPECT_EQ(object->Graphics(&graphics), S_OK);
    EXPECT_EQ(graphics, &surface.Graphics());
}

TEST_F(SurfaceObjects, SurfaceErrorsReachTheClient)
{
    TModelSurface surface;
    const ComPtr<ICustomSurface> object = surface.GetInterface();
    // Drawing before Attach fails, and the surface's message reaches the client as error
    // information.
    EXPECT_TRUE(FAILED(object->Line(0, 0, 10, 10)));
    EXPECT_EQ(LastErrorDescription(), "Метод Attach не вызван");
    const ComPtr<IModelSurface> model = QueryAs<IModelSurface>(object.Get());
    EXPECT_TRUE(FAILED(model->Attach(0, true)));
    EXPECT_EQ(LastErrorDescription(), "Параметр ADC не задан");
    // Handles that name nothing are refused, never followed.
    EXPECT_TRUE(FAILED(model->Attach(dc + 1000, true)));
    EXPECT_EQ(LastErrorDescription(), "Недопустимый контекст устройства: " + std::to_string(dc + 1000));
    // A pointer that is not a live widget is refused rather than used.
    EXPECT_TRUE(FAILED(model->AttachWindow(reinterpret_cast<QWidget*>(0x1234), false)));
    EXPECT_EQ(LastErrorDescription(), "Окно не найдено");
    // None of the failed attaches left the surface attached.
    EXPECT_EQ(surface.Mode(), TModelSurface::smDetached);
}

TEST_F(SurfaceObjects, AClientAttachesAWindow)
{
    QWidget window;
    window.resize(50, 30);
    TModelSurface surface;
    const ComPtr<IModelSurface> object = QueryAs<IModelSurface>(surface.GetInterface().Get());
    EXPECT_EQ(object->AttachWindow(&window, false), S_OK);
    // Preset to 1 so the check shows that DC wrote the 0.
    HDC context = 1;
    EXPECT_EQ(object->DC(&context), S_OK);
    EXPECT_EQ(context, 0u);  // taken with the canvas
    EXPECT_EQ(object->Line(0, 10, 40, 10), S_OK);
    // Drawing took a device context, so one exists only after the first call.
    EXPECT_NE(surface.DC(), 0u);
    // The window's image is read only after Detach.
    surface.Detach();
    EXPECT_EQ(TScreenImage::Of(&window).Image().pixelColor(20, 10), QColor(Qt::black));
}

TEST_F(SurfaceObjects, AnObjectOutlivingItsSurfaceFails)
{
    ComPtr<IModelSurface> object;
    {
        TModelSurface surface;
        object = Attached(surface);
    }
    TModelSurface other;
    TModelSurface* wrapped = &other;
    // wrapped is preset to another surface so the check shows that Surface overwrote it with
    // nullptr once its surface was gone.
    EXPECT_EQ(object->Surface(&wrapped), S_OK);
    EXPECT_EQ(wrapped, nullptr);
    int32_t mode = -1;
    EXPECT_EQ(object->Mode(&mode), S_OK);
    EXPECT_EQ(mode, 0);
    // With no surface behind it, the object fails drawing, attaching and conversion.
    EXPECT_TRUE(FAILED(object->Line(0, 0, 1, 1)));
    EXPECT_TRUE(FAILED(object->Attach(dc, false)));
    int32_t x = 0, y = 0;
    EXPECT_TRUE(FAILED(object->ModelToDevice(1, 1, &x, &y)));
}

TEST_F(SurfaceObjects, ASurfaceOutlivingItsObjectForgetsIt)
{
    TModelSurface surface;
    // The returned pointer is dropped at once; ComObject does not keep the object alive, so it is
    // gone and the next call makes a new one.
    surface.GetInterface();  // released at once
    EXPECT_FALSE(surface.ComObject.Object());
    const ComPtr<ICustomSurface> again = surface.GetInterface();
    EXPECT_TRUE(surface.ComObject.Object());
}

TEST_F(SurfaceObjects, AnObjectWithoutASurfaceOwnsOne)
{
    const int objects = ComServer().ObjectCount();
    // Made with nullptr, the object creates a surface of its own, and it is not counted among the
    // server's objects.
    const ComPtr<TCModelSurface> object = MakeComObject<TCModelSurface>(nullptr);
    EXPECT_EQ(ComServer().ObjectCount(), objects);  // not counted for the server
    TModelSurface* surface = nullptr;
    object->Surface(&surface);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(object->Attach(dc, false), S_OK);
    EXPECT_EQ(object->Line(0, 5, 30, 5), S_OK);
    // A line from x 0 to 30 leaves ink on x 0 to 29, as for the polyline.
    EXPECT_EQ(Ink(), QRect(0, 5, 30, 1));
}

}  // namespace
