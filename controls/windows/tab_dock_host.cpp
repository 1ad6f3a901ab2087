/*
 * Forms dropped on a tab host become pages of a QTabWidget inside TDockPageControl, which fills
 * the host and reports each dock and undock back to it. Docking refreshes the host's caption and
 * posts a nudge message. Undocking while two or fewer pages are counted records the size of the
 * site the host sits in and posts a close message. The host's WndProc answers the nudge by
 * re-laying out the page control and the close message by closing. DoClose then puts a sole
 * remaining page where the host was: docked in the same site at the recorded size, or floated at
 * its undock size.
 */
#include "controls/windows/tab_dock_host.h"

#include "controls/windows/conjoin_dock_host.h"
#include "platform/forms/messages.h"

#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

// ----------------------------------------------------------- TDockPageControl

TDockPageControl::TDockPageControl(TTabDockHost& host) : TWinControl(&host), Owner(host), TabWidget(new QTabWidget(this))
{
    SetParent(&host);
    SetAlign(alClient);
}

void TDockPageControl::resizeEvent(QResizeEvent* event)
{
    TWinControl::resizeEvent(event);
    // The QTabWidget is a plain child with no layout, so it is sized by hand to fill the control
    // on every resize.
    TabWidget->setGeometry(0, 0, width(), height());
}

TDockableForm* TDockPageControl::ActivePage() const
{
    // The current widget is a form added by PlaceClient; with no tabs the cast gives null.
    return dynamic_cast<TDockableForm*>(TabWidget->currentWidget());
}

bool TDockPageControl::DockOver(TDockDrag& drag, TPoint)
{
    TDockableForm& source = drag.Control();
    const auto& pages = DockClients();
    // A source that fails IsDockableSource, or a form already among the pages, is refused; an
    // accepted drag shows the whole host's screen rectangle as the drop area.
    if (!IsDockableSource(source) || std::find(pages.begin(), pages.end(), &source) != pages.end())
        return false;
    drag.DockRect = Owner.ScreenRect();
    return true;
}

void TDockPageControl::DockDrop(TDockDrag& drag, TPoint screen)
{
    // The drop is checked again with DockOver, so nothing the hover refused is ever taken.
    if (!DockOver(drag, screen))
        return;
    MoveDockClients(*this, drag.Control(), alClient);
}

void TDockPageControl::ClientDocked(TDockableForm&)
{
    Owner.UpdateCaption(nullptr);
    PostDockNudge(Owner);
}

bool TDockPageControl::UnDock(TDockableForm& client, TDockSite* newTarget)
{
    if (newTarget == this)
        return false;
    // The leaving page is still counted, so at two or fewer at most one page stays behind. Closing
    // keeps the undocks that DoClose itself causes from posting another close.
    if (!Owner.Closing && DockClientCount() <= 2) {
        if (TDockSite* site = Owner.HostDockSite()) {
            Owner.SiteWidth = site->TargetControl().Width();
            Owner.SiteHeight = site->TargetControl().Height();
        } else {
            Owner.SiteWidth = Owner.SiteHeight = 0;
        }
        // Posted rather than called, so the close runs after this undock has finished.
        PostMessage(&Owner, WM_DOCK_CLOSE, 0, 0);
    }
    // The leaving client is passed as the one to leave out, since it may still be among the pages.
    Owner.UpdateCaption(&client);
    return true;
}

void TDockPageControl::PlaceClient(TDockableForm& client, TAlign)
{
    const int index = TabWidget->addTab(&client, QString::fromStdString(client.Caption()));
    // The newly docked form becomes the current tab.
    TabWidget->setCurrentIndex(index);
    client.show();
}

void TDockPageControl::ReleaseClient(TDockableForm& client)
{
    const int index = TabWidget->indexOf(&client);
    // A form the widget never held gives index -1 and is ignored.
    if (index >= 0)
        TabWidget->removeTab(index);
}

// --------------------------------------------------------------- TTabDockHost

TTabDockHost::TTabDockHost(TComponent* owner) : TDockingForm(owner), Pages(new TDockPageControl(*this))
{
    SetBorderStyle(bsSizeToolWin);
    SetFormStyle(fsStayOnTop);
    SetConstraints({100, 100, 0, 0});
    // Mouse tracking gives the tab bar move events with no button held, which hover highlighting
    // needs.
    Pages->Tabs()->tabBar()->setMouseTracking(true);  // hot-tracking tabs
}

void TTabDockHost::UpdateCaption(const TDockableForm* except)
{
    // Pages behind other tabs are hidden by the tab widget; only a page
    // whose tab is hidden counts as invisible.
    std::vector<const TDockableForm*> shown;
    for (TDockableForm* page : Pages->DockClients()) {
        const int index = Pages->Tabs()->indexOf(page);
        // Pages with no tab, a hidden tab or an empty caption are skipped; the others get their
        // tab text refreshed from their caption.
        if (index < 0 || !Pages->Tabs()->isTabVisible(index) || page->Caption().empty())
            continue;
        Pages->Tabs()->setTabText(index, QString::fromStdString(page->Caption()));
        shown.push_back(page);
    }
    SetCaption(JoinDockCaptions(shown, except));
}

void TTabDockHost::Docked()
{
    TDockingForm::Docked();
    // Docking changes the host's size; the posted nudge makes the page control lay out again
    // afterwards.
    PostDockNudge(*this);
}

void TTabDockHost::Floated()
{
    TDockingForm::Floated();
    SetConstraints({100, 100, 0, 0});
    PostDockNudge(*this);
}

void TTabDockHost::DoClose(TCloseAction& action)
{
    // Set first, so the UnDock calls caused by the moves below post no further close.
    Closing = true;
    const std::vector<TDockableForm*> pages = Pages->DockClients();
    if (pages.size() == 1) {
        TDockableForm& page = *pages.front();
        if (TDockSite* site = HostDockSite()) {
            // The host floats off the site first, freeing it for the page to dock into. A recorded
            // width or height of 0 means no size was taken, so the site keeps its bounds.
            ManualFloat(ScreenRect());
            page.ManualDock(*site, alClient);
            if (SiteWidth != 0 && SiteHeight != 0)
                site->TargetControl().SetBounds(site->TargetControl().Left(), site->TargetControl().Top(), SiteWidth,
                                                SiteHeight);
        } else {
            const TRect r = page.ScreenRect();
            // With no site, the page floats at its undock size, at least 1×1, from its current
            // top-left corner.
            page.ManualFloat({r.Left, r.Top, r.Left + std::max(page.UndockWidth(), 1),
                              r.Top + std::max(page.UndockHeight(), 1)});
        }
        page.Show();
        action = caFree;
    } else {
        // An empty host is freed; a host still holding several pages is only hidden.
        action = pages.empty() ? caFree : caHide;
    }
    TForm::DoClose(action);
}

void TTabDockHost::WndProc(TMessage& message)
{
    if (message.Msg == WM_DOCK_NUDGE) {
        // The page control leaves client alignment for the nudge.
        Pages->SetAlign(alNone);
        // The page control is resized between the two alignment changes, which makes it lay out
        // again.
        NudgeSize(*Pages);
        Pages->SetAlign(alClient);
        return;
    }
    if (message.Msg == WM_DOCK_CLOSE) {
        Close();
        return;
    }
    TDockingForm::WndProc(message);
}
