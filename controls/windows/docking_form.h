#pragma once
// TDockingForm: the base of the forms that can be dragged onto one another
// (the main window's too). Dropping a form on an edge of a floating docking
// form joins the two in a new TConjoinDockHost, on its centre in a new
// TTabDockHost; a form docked into a panel (TDockPanel) passes drops on its
// edges to that panel.

#include "controls/windows/dock_drag.h"

class TDockingForm : public TDockableForm, public TDockTarget {
public:
    explicit TDockingForm(TComponent* AOwner);

    // The form takes drops while it is a dock site.
    bool DockSite = true;

    // The zone of the form's client area that the mouse (MousePos, client
    // coordinates) is over, with its preview in screen coordinates in Rect:
    // left, top, right, bottom fifths, then the centre; alNone elsewhere, and
    // for the form itself (Rect its client rectangle).
    TAlign GetDockZone(const TControl* Control, TRect& Rect, TPoint MousePos) const;

    TWinControl& TargetControl() override { return *this; }
    bool TakesDrops() const override;
    bool DockOver(TDockDrag& Drag, TPoint Screen) override;
    void DockDrop(TDockDrag& Drag, TPoint Screen) override;

protected:
    void Docked() override;
    void Floated() override;
    void DoClose(TCloseAction& Action) override;
    void showEvent(QShowEvent* Event) override;
};

// A panel of a window that forms dock into, each laid out by its alignment.
class TDockPanel : public TWinControl, public TDockSite {
public:
    explicit TDockPanel(TComponent* AOwner);

    TWinControl& TargetControl() override { return *this; }
    bool DockOver(TDockDrag& Drag, TPoint Screen) override;
    void DockDrop(TDockDrag& Drag, TPoint Screen) override;

protected:
    void PlaceClient(TDockableForm& Client, TAlign Align) override;
    void ReleaseClient(TDockableForm& Client) override;
};

// Docks Control into Site with Align; a tab host gives all the forms of its
// pages and a conjoin host all its forms instead (last first), and is then
// closed.
void MoveDockClients(TDockSite& Site, TDockableForm& Control, TAlign Align);

// The form that owns the hosts made by drops: the application's main form.
TComponent* DockHostOwner();
