/*
 * Keeps one image per window in a process-wide map, which Of fills and the destructor empties. The
 * event filter keeps the image at the window's size. On a paint event, it lets OnPaint draw, ends
 * any painting on the image, adds the sunken edge when there are contents margins, and copies the
 * requested area to the window. GetDC hands out contexts on the image that record what they touch,
 * and ReleaseDC repaints that area unless a paint event is running.
 */
#include "platform/drawing/screen_image.h"

#include "platform/drawing/classic_look.h"
#include "platform/drawing/gdi_state.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include <unordered_map>

namespace {

std::unordered_map<const QWidget*, TScreenImage*>& Images()
{
    // The map is never freed, so an image's destructor can erase from it regardless of the order
    // of static destruction.
    static auto* images = new std::unordered_map<const QWidget*, TScreenImage*>;
    return *images;
}

// The sunken edge of a window with contents margins, drawn in the margins.
void DrawNonClientEdge(QWidget* window, QImage& image)
{
    if (window->contentsMargins().isNull())
        return;
    const HDC dc = CreateImageDC(image);
    TRect whole{0, 0, image.width(), image.height()};
    DrawEdge(dc, whole, EDGE_SUNKEN, BF_RECT);
    DeleteDC(dc);
}

}  // namespace

TScreenImage& TScreenImage::Of(QWidget* Window)
{
    const auto it = Images().find(Window);
    if (it != Images().end())
        return *it->second;
    return *new TScreenImage(Window);  // a child of the window, freed with it
}

TScreenImage::TScreenImage(QWidget* Window) : QObject(Window), window_(Window)
{
    Images()[Window] = this;
    // Every pixel of the paint event is drawn from the image, so Qt need not clear the background
    // first.
    Window->setAttribute(Qt::WA_OpaquePaintEvent);
    Window->installEventFilter(this);
    Resize(Window->size());
}

TScreenImage::~TScreenImage()
{
    // Contexts not yet released are refused from now on.
    DeleteContextsOn(image_);
    Images().erase(window_);
}

void TScreenImage::Resize(const QSize& Size)
{
    if (image_.size() == Size)
        return;
    // The image is about to be reassigned, so any painting still open on it is ended first.
    EndPaintingOn(image_);
    // A negative size becomes zero. New area is filled with the window colour, and the old pixels
    // stay at the top-left.
    QImage resized(Size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    resized.fill(window_->palette().color(QPalette::Window));
    if (!image_.isNull()) {
        QPainter p(&resized);
        p.drawImage(0, 0, image_);
    }
    image_ = resized;
}

bool TScreenImage::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != window_)
        return false;
    if (Event->type() == QEvent::Resize) {
        Resize(static_cast<QResizeEvent*>(Event)->size());
        return false;
    }
    if (Event->type() != QEvent::Paint)
        return false;
    const QRect area = static_cast<QPaintEvent*>(Event)->rect();
    Resize(window_->size());
    painting_ = true;
    try {
        if (OnPaint)
            OnPaint(area);
    } catch (...) {
        // painting_ is reset before rethrowing, so that later ReleaseDC calls do not keep skipping
        // their repaints.
        painting_ = false;
        throw;
    }
    painting_ = false;
    // Drawing still open on the image must finish before the image is read for the window.
    EndPaintingOn(image_);
    DrawNonClientEdge(window_, image_);
    QPainter p(window_);
    p.drawImage(area, image_, area);
    // Returning true keeps the window's own paint handler from running.
    return true;
}

QPoint ClientAreaOrigin(const QWidget* Window)
{
    return Window->contentsRect().topLeft();
}

HDC GetDC(QWidget* Window)
{
    TScreenImage& screen = TScreenImage::Of(Window);
    const HDC dc = CreateImageDC(screen.Image());
    DeviceContext(dc).SetTrackTouched(true);
    const QPoint origin = ClientAreaOrigin(Window);
    // With contents margins, the origin moves inward so that logical (0, 0) falls inside the edge.
    if (!origin.isNull())
        SetViewportOrgEx(dc, origin.x(), origin.y());
    return dc;
}

int ReleaseDC(QWidget* Window, HDC DC)
{
    TScreenImage& screen = TScreenImage::Of(Window);
    TDeviceContext& dc = DeviceContext(DC);
    // A context on a different image is left alone and reported with 0.
    if (!dc.IsDrawingOn(screen.Image()))
        return 0;
    const QRect touched = dc.TakeTouched();
    DeleteDC(DC);
    // Inside a paint event the event itself shows the image, so no repaint is requested. Otherwise
    // repaint draws at once.
    if (!touched.isEmpty() && !screen.Painting())
        Window->repaint(touched);
    return 1;
}
