/*
 * Gives a control's canvas its device context. Outside paint, the context is taken on first use
 * and a release is posted to the application. During paint, the context is taken afresh and
 * clipped to the paint area.
 */
#include "platform/forms/control_canvas.h"

#include "platform/system/application.h"
#include "platform/drawing/regions.h"
#include "platform/drawing/screen_image.h"

TControlCanvas::TControlCanvas(QWidget* control) : Window(control) {}

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::CreateHandle()
{
    Dc = GetDC(Window);
    SetHandle(Dc);
    // The posted release holds only a weak reference, so a canvas freed before it runs is not
    // touched.
    std::weak_ptr<int> alive = Alive;
    auto release = [this, alive] {
        if (!alive.expired())
            FreeHandle();
    };
    if (auto* application = Application())
        application->PostCall(release);
}

void TControlCanvas::FreeHandle()
{
    if (!Dc)
        return;
    HDC dc = Dc;
    // Cleared before ReleaseDC, so a second call, such as a posted release, returns at once.
    Dc = 0;
    SetHandle(0);
    ReleaseDC(Window, dc);
}

void TControlCanvas::BeginPaint(const QRect& area)
{
    FreeHandle();
    Dc = GetDC(Window);
    // Area is in widget coordinates and the clip is in client coordinates; right and bottom are
    // exclusive, hence the +1.
    const QRect client = area.translated(-ClientAreaOrigin(Window));
    IntersectClipRect(Dc, client.left(), client.top(), client.right() + 1, client.bottom() + 1);
    SetHandle(Dc);
}

void TControlCanvas::EndPaint() { FreeHandle(); }

void PaintThroughCanvas(TControlCanvas& Canvas, std::function<void()> Paint)
{
    TScreenImage::Of(Canvas.Control()).OnPaint = [&Canvas, Paint = std::move(Paint)](const QRect& area) {
        RunGuarded([&] {
            Canvas.BeginPaint(area);
            // EndPaint runs from a destructor, so the context is given back even when Paint
            // raises.
            struct TEnd {
                TControlCanvas& Canvas;
                ~TEnd() { Canvas.EndPaint(); }
            } end{Canvas};
            Paint();
        });
    };
}
