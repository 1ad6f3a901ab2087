/*
 * Carries out drag-docking by hand. A left press on a dockable form enters RunDockDrag, a message
 * loop under mouse capture that feeds screen points to a TDockDrag. Each point sizes a dock
 * rectangle, finds the innermost registered TDockTarget under the mouse, asks it through DockOver,
 * and outlines the rectangle with a masked checker window. On release, an accepting target's
 * DockDrop docks the form; otherwise ManualFloat moves it. Forms and sites keep pointers to each
 * other, Host on the form and Clients on the site, and each destructor clears the other side.
 */
#include "controls/windows/dock_drag.h"

#include "controls/windows/conjoin_dock_host.h"
#include "controls/windows/docking_form.h"

#include "platform/drawing/system_metrics.h"
#include "platform/system/input_queue.h"
#include "platform/forms/messages.h"
#include "platform/system/virtual_keys.h"

#include <QBrush>
#include <QMouseEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

#include <algorithm>
#include <cstdlib>

namespace {

std::vector<TDockTarget*>& Targets()
{
    // Each TDockTarget adds itself here in its constructor and removes itself in its destructor.
    static std::vector<TDockTarget*> targets;
    return targets;
}

// The outline of the dock rectangle: a window of the tool-tip kind (never
// activated) shaped as a frame four pixels wide, painted with the checker.
class TDockOutline : public QWidget {
public:
    TDockOutline() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void ShowAt(const TRect& r)
    {
        // Width and height are kept at least 1, so an empty rect still gives a window.
        setGeometry(r.Left, r.Top, std::max(1, r.Width()), std::max(1, r.Height()));
        const QRegion whole(rect());
        // The mask keeps only a four-pixel border, so the inside shows what lies beneath.
        setMask(whole.subtracted(QRegion(rect().adjusted(4, 4, -4, -4))));
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), DockOutlineBrush());
    }
};

} // namespace

// ------------------------------------------------------------- TDockableForm

TDockableForm::TDockableForm(TComponent* owner) : TForm(owner) {}

TDockableForm::~TDockableForm()
{
    if (Host) {
        auto& clients = Host->Clients;
        // A form destroyed while docked removes itself from its site's list.
        clients.erase(std::remove(clients.begin(), clients.end(), this), clients.end());
    }
}

TRect TDockableForm::ScreenRect() const
{
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    return {corner.x(), corner.y(), corner.x() + width(), corner.y() + height()};
}

bool TDockableForm::LeaveSite(TDockSite* newTarget)
{
    if (!Host)
        return true;
    TDockSite* old = Host;
    // If the site refuses, the form stays docked and nothing changes.
    if (!old->UnDock(*this, newTarget))
        return false;
    auto& clients = old->Clients;
    clients.erase(std::remove(clients.begin(), clients.end(), this), clients.end());
    Host = nullptr;
    // ReleaseClient runs only after the form is out of Clients and Host is cleared.
    old->ReleaseClient(*this);
    return true;
}

bool TDockableForm::ManualDock(TDockSite& site, TAlign align)
{
    if (Host == &site)
        return true;
    if (Floating()) {
        // The floating size is remembered only when leaving the floating state, so moving from one
        // site to another keeps the first size.
        FloatWidth = width();
        FloatHeight = height();
    }
    if (!LeaveSite(&site))
        return false;
    Host = &site;
    // The client is registered before PlaceClient, so the site sees it in Clients. Then come the
    // form's Docked and the site's ClientDocked, which reads that list for the caption.
    site.Clients.push_back(this);
    site.PlaceClient(*this, align);
    Docked();
    site.ClientDocked(*this);
    return true;
}

bool TDockableForm::ManualFloat(const TRect& screenRect)
{
    const bool wasDocked = Host != nullptr;
    if (!LeaveSite(nullptr))
        return false;
    if (wasDocked) {
        // Only a form that was docked is reparented; a floating form is just moved.
        setParent(nullptr);
        SetBorderStyle(BorderStyle());  // a window again, with its own border
    }
    setGeometry(screenRect.Left, screenRect.Top, screenRect.Width(), screenRect.Height());
    Floated();
    return true;
}

void TDockableForm::mousePressEvent(QMouseEvent* event)
{
    if (DragKind == dkDock && DragMode == dmAutomatic && event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        RunDockDrag(*this, {p.x(), p.y()});
        return;
    }
    TForm::mousePressEvent(event);
}

void RunDockDrag(TDockableForm& form, TPoint press)
{
    // The QPointer notices if the form is destroyed while the loop handles messages, and the loop
    // then ends.
    QPointer<TDockableForm> self(&form);
    TDockDrag drag(form);
    const int threshold = GetSystemMetrics(SM_CXDRAG);
    bool started = false;
    TInputLoopScope loop;
    // Capture sends all mouse messages to the form until TRelease releases it, on any return.
    SetCapture(&form);
    struct TRelease {
        ~TRelease() { ReleaseCapture(); }
    } release;
    for (;;) {
        const TMsg msg = GetMessage();
        if (!self)
            return;
        const TPoint client{LParamX(msg.LParam), LParamY(msg.LParam)};
        switch (msg.Message) {
        case WM_MOUSEMOVE:
            if (!started) {
                // Example: with a threshold of 4, moving from a press at (10, 10) to (13, 12) does
                // not start the drag, but (14, 10) does.
                if (std::abs(client.X - press.X) < threshold && std::abs(client.Y - press.Y) < threshold)
                    break;
                started = true;
                // The first DragTo uses the press point, so the grab offset is measured where the
                // button went down, not where the threshold was passed.
                drag.DragTo(form.ClientToScreen(press));
            }
            drag.DragTo(form.ClientToScreen(client));
            break;
        case WM_LBUTTONUP:
            // Releasing before the threshold ends the drag without a drop.
            if (started)
                drag.Drop(form.ClientToScreen(client));
            return;
        case WM_KEYDOWN:
            // Escape ends the drag without a drop; the outline window goes with drag when it is
            // destroyed.
            if (msg.WParam == VK_ESCAPE)
                return;
            break;
        default:
            break;
        }
    }
}

// --------------------------------------------------------------- TDockTarget

TDockTarget::TDockTarget()
{
    Targets().push_back(this);
}

TDockTarget::~TDockTarget()
{
    auto& targets = Targets();
    targets.erase(std::remove(targets.begin(), targets.end(), this), targets.end());
}

TDockSite::~TDockSite()
{
    for (TDockableForm* client : Clients)
        client->Host = nullptr;
}

bool TDockSite::UnDock(TDockableForm&, TDockSite*)
{
    return true;
}

bool IsDockableSource(const TDockableForm& form)
{
    return dynamic_cast<const TDockingForm*>(&form) || dynamic_cast<const TConjoinDockHost*>(&form);
}

TDockTarget* FindDockTarget(TPoint screen, const TDockableForm* dragged)
{
    TDockTarget* found = nullptr;
    for (TDockTarget* target : Targets()) {
        TWinControl& control = target->TargetControl();
        if (!target->TakesDrops() || !control.isVisible())
            continue;
        // The dragged form and any target inside it are skipped, so a form cannot be dropped into
        // itself.
        if (dragged && (&control == dragged || dragged->isAncestorOf(&control)))
            continue;
        const QPoint local = control.mapFromGlobal(QPoint(screen.X, screen.Y));
        if (!control.rect().contains(local))
            continue;
        // The innermost target wins: one inside the one found so far.
        if (!found || found->TargetControl().isAncestorOf(&control))
            found = target;
    }
    return found;
}

QBrush DockOutlineBrush()
{
    QImage checker(2, 2, QImage::Format_RGB32);
    checker.setPixel(0, 0, qRgb(128, 128, 128));
    checker.setPixel(1, 1, qRgb(128, 128, 128));
    checker.setPixel(1, 0, qRgb(0, 0, 0));
    checker.setPixel(0, 1, qRgb(0, 0, 0));
    return QBrush(QPixmap::fromImage(checker));
}

// ------------------------------------------------------------------ TDockDrag

TDockDrag::TDockDrag(TDockableForm& control) : Source(control) {}

TDockDrag::~TDockDrag() = default;

QWidget* TDockDrag::Outline() const
{
    return OutlineWindow && OutlineWindow->isVisible() ? OutlineWindow.get() : nullptr;
}

void TDockDrag::DragTo(TPoint screen)
{
    if (!Started) {
        const TRect r = Source.ScreenRect();
        // Grab is fixed on the first point only, so the outline keeps the mouse's offset from the
        // form's corner.
        Grab = {screen.X - r.Left, screen.Y - r.Top};
        Started = true;
    }
    // A docked form is outlined with its undocked size, at least 100 by 100; a floating form keeps
    // its present size.
    const int width = Source.Floating() ? Source.width() : std::max(Source.UndockWidth(), 100);
    const int height = Source.Floating() ? Source.height() : std::max(Source.UndockHeight(), 100);
    DockRect = {screen.X - Grab.X, screen.Y - Grab.Y, screen.X - Grab.X + width, screen.Y - Grab.Y + height};
    Over = FindDockTarget(screen, &Source);
    // DockOver runs after DockRect is set, so a target may replace the rectangle. Only dkDock
    // sources are offered to targets.
    Accepts = Over && Source.DragKind == dkDock && Over->DockOver(*this, screen);
    if (!OutlineWindow)
        OutlineWindow = std::make_unique<TDockOutline>();
    static_cast<TDockOutline*>(OutlineWindow.get())->ShowAt(DockRect);
}

void TDockDrag::Drop(TPoint screen)
{
    // One last DragTo updates Over, Accepts and DockRect for the drop point.
    DragTo(screen);
    OutlineWindow.reset();
    if (Accepts)
        Over->DockDrop(*this, screen);
    else
        Source.ManualFloat(DockRect);
    // The form is shown whichever way the drop went.
    Source.show();
}
