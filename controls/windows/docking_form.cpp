/*
 * Joins floating forms into new tab or conjoin hosts, or passes them to the panel a form is docked
 * in, according to where one form is dropped on another. GetDockZone maps the mouse position to an
 * alignment and a screen preview; DockOver uses it to set the drag's preview, and DockDrop uses it
 * to pick the target. MoveDockClients spreads an existing host's forms into the new site and
 * closes that host. DockSite is cleared on forms joined into a conjoin host and set again by
 * Floated, and TakesDrops reads it.
 */
#include "controls/windows/docking_form.h"

#include "controls/windows/conjoin_dock_host.h"
#include "controls/windows/tab_dock_host.h"
#include "platform/system/application.h"

TComponent* DockHostOwner()
{
    // Gives null when no application object exists, so the hosts are then made without an owner.
    TApplication* application = Application();
    return application ? application->MainForm : nullptr;
}

// ------------------------------------------------------------- TDockingForm

TDockingForm::TDockingForm(TComponent* owner) : TDockableForm(owner)
{
    // Forms of this class are dragged as docking drags, starting on a plain mouse drag.
    DragKind = dkDock;
    DragMode = dmAutomatic;
}

bool TDockingForm::TakesDrops() const
{
    // Drops are taken only while DockSite is set and the form either floats or sits directly in a
    // TDockPanel; inside a tab or conjoin host it takes none.
    return DockSite && (Floating() || dynamic_cast<TDockPanel*>(HostDockSite()));
}

TAlign TDockingForm::GetDockZone(const TControl* control, TRect& rect, TPoint mousePos) const
{
    // The zones are cut from the client size. With w = 500 and h = 300, f = 100 and g = 60: left
    // is x < 100 at any height, right is x >= 400, top is 100..399 above y 60, bottom is the same
    // band from y 240, and the centre is what is left.
    const int w = ClientWidth(), h = ClientHeight();
    auto toScreen = [this](TRect r) {
        const TPoint corner = ClientToScreen({r.Left, r.Top});
        return TRect{corner.X, corner.Y, corner.X + r.Width(), corner.Y + r.Height()};
    };
    // Dropping a form on itself gives no zone, but Rect still gets the whole client area.
    if (control == this) {
        rect = toScreen({0, 0, w, h});
        return alNone;
    }
    const int f = w / 5, g = h / 5;
    struct TZone {
        TRect Area;
        TAlign Align;
        TRect Preview;
    };
    const TZone zones[] = {
        {{0, 0, f, h}, alLeft, {0, 0, w / 2, h}},
        {{f, 0, 4 * f, g}, alTop, {f, 0, 4 * f, h / 2}},
        {{4 * f, 0, w, h}, alRight, {w / 2, 0, w, h}},
        {{f, 4 * g, 4 * f, h}, alBottom, {f, h / 2, 4 * f, h}},
        {{f, g, 4 * f, 4 * g}, alClient, {f, g, 4 * f, 4 * g}},
    };
    // Checked in order and first match wins. The left and right strips run the full height, so the
    // corners go to them.
    for (const TZone& zone : zones)
        if (mousePos.X >= zone.Area.Left && mousePos.X < zone.Area.Right && mousePos.Y >= zone.Area.Top &&
            mousePos.Y < zone.Area.Bottom) {
            rect = toScreen(zone.Preview);
            return zone.Align;
        }
    return alNone;
}

bool TDockingForm::DockOver(TDockDrag& drag, TPoint screen)
{
    // The drag is accepted even when the mouse is over no zone; only the preview is left unchanged
    // then.
    if (!IsDockableSource(drag.Control()) || DragKind != dkDock)
        return false;
    TRect preview;
    if (GetDockZone(&drag.Control(), preview, ScreenToClient(screen)) != alNone)
        drag.DockRect = preview;
    return true;
}

void TDockingForm::DockDrop(TDockDrag& drag, TPoint screen)
{
    if (!IsDockableSource(drag.Control()) || DragKind != dkDock)
        return;
    TDockableForm& source = drag.Control();
    TRect preview;
    const TAlign zone = GetDockZone(&source, preview, ScreenToClient(screen));
    if (zone == alNone)
        return;
    // Taken before any docking, while this form still has its own place on screen, so the new host
    // opens where the target form was.
    const TRect bounds = ScreenRect();
    // A target docked in a panel hands edge drops to that panel, so the source lands beside the
    // target inside the panel.
    if (auto* panel = dynamic_cast<TDockPanel*>(HostDockSite())) {
        if (zone != alClient) {
            source.ManualDock(*panel, zone);
            return;
        }
        // The panel's size is recorded before the tab host is docked into it and put back
        // afterwards, so the panel keeps its size.
        const int panelWidth = panel->Width(), panelHeight = panel->Height();
        auto* host = new TTabDockHost(DockHostOwner());
        host->setGeometry(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        // Here the source's forms are docked into the pages before this form.
        MoveDockClients(*host->PageControl(), source, alClient);
        MoveDockClients(*host->PageControl(), *this, alClient);
        host->ManualDock(*panel, alClient);
        panel->SetBounds(panel->Left(), panel->Top(), panelWidth, panelHeight);
        host->Show();
        return;
    }
    if (zone == alClient) {
        auto* host = new TTabDockHost(DockHostOwner());
        host->setGeometry(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        // When both are floating, this form's pages come first and the source's after.
        MoveDockClients(*host->PageControl(), *this, alClient);
        MoveDockClients(*host->PageControl(), source, alClient);
        host->Show();
        return;
    }
    auto* host = new TConjoinDockHost(DockHostOwner());
    host->setGeometry(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    // Source and target are docked with the same alignment, so they sit side by side in the
    // conjoin host.
    MoveDockClients(*host, source, zone);
    // Forms inside a conjoin host stop taking drops. Floated sets DockSite back when such a form
    // floats out.
    if (auto* docking = dynamic_cast<TDockingForm*>(&source))
        docking->DockSite = false;
    DockSite = false;
    MoveDockClients(*host, *this, zone);
    host->Show();
}

void TDockingForm::Docked()
{
    // Constraints the form had while floating are dropped once it is docked, so the host can size
    // it freely.
    SetConstraints({});
}

void TDockingForm::Floated()
{
    DockSite = true;
}

void TDockingForm::DoClose(TCloseAction& action)
{
    // A docked form is hidden instead of freed.
    if (!Floating()) {
        action = caHide;
        // In a conjoin host, the caption is updated without this form. With at most one other
        // visible form left, the whole host is closed.
        if (auto* host = dynamic_cast<TConjoinDockHost*>(HostDockSite())) {
            UpdateConjoinCaption(*host, this);
            int othersVisible = 0;
            for (TDockableForm* client : host->DockClients())
                if (client != this && client->Visible())
                    ++othersVisible;
            if (othersVisible <= 1)
                host->Close();
        }
    }
    // The base handler may still change Action, so the undocking below follows its outcome.
    TDockableForm::DoClose(action);
    if (action == caHide && !Floating()) {
        // Hidden, floated at its current screen rectangle, then hidden again, so the form leaves
        // its host and stays hidden after the float.
        Hide();
        ManualFloat(ScreenRect());
        Hide();
    }
}

void TDockingForm::showEvent(QShowEvent* event)
{
    TDockableForm::showEvent(event);
    // Passing no form to leave out gives a caption that includes every client, this one among
    // them.
    if (auto* host = dynamic_cast<TConjoinDockHost*>(HostDockSite()))
        UpdateConjoinCaption(*host, nullptr);
}

// ---------------------------------------------------------------- TDockPanel

TDockPanel::TDockPanel(TComponent* owner) : TWinControl(owner) {}

bool TDockPanel::DockOver(TDockDrag& drag, TPoint)
{
    // A panel accepts any dockable source and docks it filling the panel.
    return IsDockableSource(drag.Control());
}

void TDockPanel::DockDrop(TDockDrag& drag, TPoint)
{
    drag.Control().ManualDock(*this, alClient);
}

void TDockPanel::PlaceClient(TDockableForm& client, TAlign align)
{
    // The client becomes a child of the panel and is laid out by Align.
    client.SetParent(this);
    client.SetAlign(align);
    client.Show();
}

void TDockPanel::ReleaseClient(TDockableForm& client)
{
    // The alignment is reset before unparenting, so the freed form keeps no alignment of its own.
    client.SetAlign(alNone);
    client.SetParent(nullptr);
}

// ------------------------------------------------------------ MoveDockClients

void MoveDockClients(TDockSite& site, TDockableForm& control, TAlign align)
{
    if (auto* tabs = dynamic_cast<TTabDockHost*>(&control)) {
        // The client lists are copied into locals first, because each ManualDock takes a form out
        // of the host and changes the host's own list during the loop.
        const std::vector<TDockableForm*> pages = tabs->PageControl()->DockClients();
        for (auto it = pages.rbegin(); it != pages.rend(); ++it)
            (*it)->ManualDock(site, align);
        tabs->Close();
        return;
    }
    if (auto* conjoin = dynamic_cast<TConjoinDockHost*>(&control)) {
        const std::vector<TDockableForm*> forms = conjoin->DockClients();
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            (*it)->ManualDock(site, align);
        conjoin->Close();
        return;
    }
    // A plain form is docked as it is.
    control.ManualDock(site, align);
}
