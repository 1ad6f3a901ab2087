#pragma once
// TTabDockHost: a tool window whose page control holds docked forms as
// pages. Its caption lists its pages; dragging out the second-last page
// closes it, and the last page takes its place.

#include "controls/windows/docking_form.h"

#include <string>

class QTabWidget;
class TTabDockHost;

// The page control of a tab host: each docked form is one page, captioned
// with the form's caption.
class TDockPageControl : public TWinControl, public TDockSite {
public:
    TDockPageControl(TTabDockHost& Host);

    QTabWidget* Tabs() const { return TabWidget; }
    TDockableForm* ActivePage() const;

    TWinControl& TargetControl() override { return *this; }
    bool DockOver(TDockDrag& Drag, TPoint Screen) override;
    void DockDrop(TDockDrag& Drag, TPoint Screen) override;
    bool UnDock(TDockableForm& Client, TDockSite* NewTarget) override;

protected:
    void PlaceClient(TDockableForm& Client, TAlign Align) override;
    void ReleaseClient(TDockableForm& Client) override;
    void ClientDocked(TDockableForm& Client) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    TTabDockHost& Owner;
    QTabWidget* TabWidget;
};

class TTabDockHost : public TDockingForm {
public:
    explicit TTabDockHost(TComponent* AOwner);

    TDockPageControl* PageControl() const { return Pages; }

    // Sets the caption to the non-empty captions of the visible pages,
    // Except left out, joined by ", ".
    void UpdateCaption(const TDockableForm* Except);

protected:
    void Docked() override;
    void Floated() override;
    void DoClose(TCloseAction& Action) override;
    void WndProc(TMessage& Message) override;

private:
    friend class TDockPageControl;
    TDockPageControl* Pages;
    bool Closing = false;
    // The size of the site the host was docked in, remembered when it is
    // about to close.
    int SiteWidth = 0;
    int SiteHeight = 0;
};
