/*
 * Runs a floating tool window that docks several forms side by side in a QSplitter. A drop picks a
 * side by which half of the host the mouse is over, and the first client fixes the splitter's
 * orientation. Docking and undocking rewrite the caption and post WM_DOCK_NUDGE, which WndProc
 * answers by resizing the window one pixel and back. Undocking while two forms are left posts
 * WM_DOCK_CLOSE, and closing with one form left floats that form and frees the host.
 */
#include "controls/windows/conjoin_dock_host.h"

#include "controls/windows/docking_form.h"
#include "platform/forms/messages.h"

#include <QResizeEvent>
#include <QSplitter>

std::string JoinDockCaptions(const std::vector<const TDockableForm*>& forms, const TDockableForm* except)
{
    std::string caption;
    for (const TDockableForm* form : forms) {
        if (form == except)
            continue;
        if (!caption.empty())
            caption += ", ";
        caption += form->Caption();
    }
    return caption;
}

void UpdateConjoinCaption(TConjoinDockHost& host, const TDockableForm* except)
{
    std::vector<const TDockableForm*> shown;
    for (const TDockableForm* form : host.DockClients())
        if (form->Visible())
            shown.push_back(form);
    host.SetCaption(JoinDockCaptions(shown, except));
}

void PostDockNudge(TControl& host)
{
    PostMessage(&host, WM_DOCK_NUDGE, 0, 0);
}

void NudgeSize(QWidget& widget)
{
    const QSize size = widget.size();
    widget.resize(size.width() - 1, size.height());
    // If the width could not shrink, for example because of a minimum, the height is nudged
    // instead.
    if (widget.size() == size)
        widget.resize(size.width(), size.height() - 1);
    widget.resize(size);
}

TConjoinDockHost::TConjoinDockHost(TComponent* owner) : TDockableForm(owner), Split(new QSplitter(this))
{
    SetBorderStyle(bsSizeToolWin);
    SetFormStyle(fsStayOnTop);
    // While floating, the host cannot shrink below 100 by 100. Docked lifts this limit and Floated
    // restores it.
    SetConstraints({100, 100, 0, 0});
    DragKind = dkDock;
    Split->setChildrenCollapsible(false);
}

void TConjoinDockHost::resizeEvent(QResizeEvent* event)
{
    TDockableForm::resizeEvent(event);
    const TRect client = ClientRect();
    const TPoint offset = ClientOffset();
    // The splitter fills the client area again after every resize.
    Split->setGeometry(offset.X, offset.Y, client.Width(), client.Height());
}

void TConjoinDockHost::FloatClient(TDockableForm& control)
{
    const TRect r = control.ScreenRect();
    // An undocked size of 0 means none was remembered, so the form's current size is used.
    const int width = control.UndockWidth() > 0 ? control.UndockWidth() : r.Width();
    const int height = control.UndockHeight() > 0 ? control.UndockHeight() : r.Height();
    control.ManualFloat({r.Left, r.Top, r.Left + width, r.Top + height});
    control.Show();
}

bool TConjoinDockHost::DockOver(TDockDrag& drag, TPoint)
{
    // Only docking forms, no hosts.
    TDockableForm& source = drag.Control();
    if (!dynamic_cast<TDockingForm*>(&source) || dynamic_cast<TDockSite*>(&source))
        return false;
    // The outline covers the whole host, whichever side the form will join.
    drag.DockRect = ScreenRect();
    return true;
}

void TConjoinDockHost::DockDrop(TDockDrag& drag, TPoint screen)
{
    if (!DockOver(drag, screen))
        return;
    // The half of the host the mouse is over decides the side.
    const TPoint local = ScreenToClient(screen);
    const bool horizontal = Split->orientation() == Qt::Horizontal;
    // Example: in a horizontal host 400 wide, a drop at x 150 docks to the left and a drop at x
    // 250 docks to the right.
    const bool first = horizontal ? local.X < ClientWidth() / 2 : local.Y < ClientHeight() / 2;
    const TAlign align = horizontal ? (first ? alLeft : alRight) : (first ? alTop : alBottom);
    drag.Control().ManualDock(*this, align);
}

void TConjoinDockHost::PlaceClient(TDockableForm& client, TAlign align)
{
    // Only the first client sets the orientation; later aligns only choose which end of the
    // splitter the form joins.
    if (Split->count() == 0)
        Split->setOrientation(align == alTop || align == alBottom ? Qt::Vertical : Qt::Horizontal);
    const bool first = align == alLeft || align == alTop;
    Split->insertWidget(first ? 0 : Split->count(), &client);
    client.show();
}

void TConjoinDockHost::ReleaseClient(TDockableForm&) {}

void TConjoinDockHost::ClientDocked(TDockableForm&)
{
    UpdateConjoinCaption(*this, nullptr);
    PostDockNudge(*this);
}

bool TConjoinDockHost::UnDock(TDockableForm& client, TDockSite* newTarget)
{
    if (auto* docking = dynamic_cast<TDockingForm*>(&client))
        docking->DockSite = true;
    // With two clients, one leaving for elsewhere would leave a single form. The posted close runs
    // later, once the form is out of the list, and DoClose then floats the last one.
    if (DockClientCount() == 2 && newTarget != this)
        PostMessage(this, WM_DOCK_CLOSE, 0, 0);
    // The leaving client is left out by name because it is still in the client list during UnDock.
    UpdateConjoinCaption(*this, &client);
    return true;
}

void TConjoinDockHost::Docked()
{
    SetConstraints({});
    PostDockNudge(*this);
}

void TConjoinDockHost::Floated()
{
    SetConstraints({100, 100, 0, 0});
    PostDockNudge(*this);
}

void TConjoinDockHost::DoClose(TCloseAction& action)
{
    // An emptied host goes too, rather than linger hidden.
    if (DockClientCount() == 1) {
        FloatClient(*DockClients().front());
        action = caFree;
    } else {
        // With two or more forms the host only hides; with none it is freed.
        action = DockClientCount() == 0 ? caFree : caHide;
    }
    TDockableForm::DoClose(action);
}

void TConjoinDockHost::WndProc(TMessage& message)
{
    if (message.Msg == WM_DOCK_NUDGE) {
        NudgeSize(*this);
        return;
    }
    if (message.Msg == WM_DOCK_CLOSE) {
        Close();
        return;
    }
    TDockableForm::WndProc(message);
}
