/*
 * Tests docking between floating forms. Each test starts with two floating TDockingForm windows, A
 * and B, drags one with TDockDrag and drops it on an edge zone or the centre of the other. The
 * checks cover the host the drop builds: a conjoin host with a splitter for edges, a tab host for
 * the centre, or a TDockPanel that takes the drop itself. They also check the host captions and
 * that a host left with one form deletes itself later and floats that form. TearDown first flushes
 * deferred deletions, then deletes whichever forms and top-level hosts are still alive.
 */
#include "controls/windows/conjoin_dock_host.h"
#include "controls/windows/docking_form.h"
#include "controls/windows/tab_dock_host.h"
#include "tests/gui_application_environment.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// The middle call delivers deleteLater requests explicitly, so a host that removes itself is
// really gone before a test checks its QPointer. The last call handles whatever those deletions
// posted.
void ProcessPostedAndDeferred()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Two floating docking forms, A and B, side by side; hosts made by drops
// are deleted with whatever stays in them.
class Docking : public testing::Test {
protected:
    void SetUp() override
    {
        A = MakeForm("A", 100, 100);
        B = MakeForm("B", 400, 100);
    }
    void TearDown() override
    {
        // A host already scheduled for deletion is destroyed now, so Hosts() below no longer finds
        // it among the top-level widgets.
        ProcessPostedAndDeferred();
        // The QPointer reads null when a test has already deleted the form itself, and deleting
        // null does nothing.
        for (QPointer<TDockingForm>* form : {&A, &B})
            delete form->data();
        // Only top-level hosts are found. A host docked inside another window is not in this list.
        for (TDockableForm* host : Hosts())
            delete host;
    }

    // With no parent the form is a top-level floating window of 200 x 150 at the given screen
    // position. The QPointer turns null if a host or a test deletes it.
    static QPointer<TDockingForm> MakeForm(const std::string& caption, int left, int top)
    {
        auto* form = new TDockingForm(nullptr);
        form->SetCaption(caption);
        form->setGeometry(left, top, 200, 150);
        form->Show();
        return form;
    }

    // The hosts alive now.
    static std::vector<TDockableForm*> Hosts()
    {
        std::vector<TDockableForm*> hosts;
        // Both host kinds are TDockableForm; the static casts step down through TForm once the
        // dynamic casts have picked the widget out.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (dynamic_cast<TConjoinDockHost*>(widget) || dynamic_cast<TTabDockHost*>(widget))
                hosts.push_back(static_cast<TDockableForm*>(static_cast<TForm*>(widget)));
        return hosts;
    }

    static void DragAndDrop(TDockableForm& form, TPoint screen)
    {
        // The drag first moves to a point inside the dragged form's own client area, then drops at
        // the given screen point. What lies under that point decides the target.
        TDockDrag drag(form);
        drag.DragTo(form.ClientToScreen({5, 5}));
        drag.Drop(screen);
    }

    // Guarded pointers, so the tests and TearDown see null once a form has been deleted.
    QPointer<TDockingForm> A, B;
};

// One probe: a point in A's client coordinates, the zone expected there, and the expected preview,
// also in client coordinates.
struct TZoneCase {
    int X, Y;
    TAlign Zone;
    TRect Preview;  // client coordinates
};

// With a 100 x 100 client each edge zone is one fifth, 20 pixels. (19,50) is left, while (20,0) is
// already top. The side zones win in the corners: (80,10) and (99,99) are right. Left and right
// previews take half the width; top and bottom previews take the middle three fifths across and
// half the height. The centre preview is 20..80 both ways.
TEST_F(Docking, ZonesByFifths)
{
    A->setGeometry(100, 100, 100, 100);
    ASSERT_EQ(A->ClientWidth(), 100);
    const TZoneCase cases[] = {
        {10, 50, alLeft, {0, 0, 50, 100}},     {19, 50, alLeft, {0, 0, 50, 100}},
        {20, 0, alTop, {20, 0, 80, 50}},       {50, 10, alTop, {20, 0, 80, 50}},
        {80, 10, alRight, {50, 0, 100, 100}},  {99, 99, alRight, {50, 0, 100, 100}},
        {50, 80, alBottom, {20, 50, 80, 100}}, {50, 50, alClient, {20, 20, 80, 80}},
        {20, 20, alClient, {20, 20, 80, 80}},
    };
    // GetDockZone returns the preview in screen coordinates, so each expectation is shifted by A's
    // client origin.
    const TPoint origin = A->ClientToScreen({0, 0});
    for (const TZoneCase& c : cases) {
        TRect preview;
        EXPECT_EQ(A->GetDockZone(B.data(), preview, {c.X, c.Y}), c.Zone) << c.X << "," << c.Y;
        const TRect expected{c.Preview.Left + origin.X, c.Preview.Top + origin.Y, c.Preview.Right + origin.X,
                             c.Preview.Bottom + origin.Y};
        EXPECT_EQ(preview, expected) << c.X << "," << c.Y;
    }
    TRect preview;
    // A point outside the client area and a form over itself both give alNone. In the second case
    // the preview is the whole client rectangle in screen coordinates.
    EXPECT_EQ(A->GetDockZone(B.data(), preview, {-1, 50}), alNone);
    EXPECT_EQ(A->GetDockZone(A.data(), preview, {50, 50}), alNone);
    EXPECT_EQ(preview, (TRect{origin.X, origin.Y, origin.X + 100, origin.Y + 100}));
}

// A is 200 x 150, so x = 5 lies in the left fifth (under 40). The dock rectangle is the left half,
// 100 wide, over the full height of 150.
TEST_F(Docking, DragOverShowsTheZoneAsACheckerOutline)
{
    TDockDrag drag(*B);
    drag.DragTo(B->ClientToScreen({5, 5}));
    const TPoint over = A->ClientToScreen({5, 75});
    drag.DragTo(over);
    EXPECT_EQ(drag.Target(), static_cast<TDockTarget*>(A.data()));
    EXPECT_TRUE(drag.Accepted());
    const TPoint origin = A->ClientToScreen({0, 0});
    EXPECT_EQ(drag.DockRect, (TRect{origin.X, origin.Y, origin.X + 100, origin.Y + 150}));
    ASSERT_NE(drag.Outline(), nullptr);
    EXPECT_EQ(drag.Outline()->geometry(), QRect(origin.X, origin.Y, 100, 150));
    // The outline brush is a checker texture: grey 128 and black alternate along a row.
    const QImage checker = DockOutlineBrush().texture().toImage();
    EXPECT_EQ(checker.pixelColor(0, 0), QColor(128, 128, 128));
    EXPECT_EQ(checker.pixelColor(1, 0), QColor(0, 0, 0));
}

// B dropped on A's left edge goes first in the new conjoin host, which takes A's former screen
// rectangle. Its caption joins the captions in client order, "B, A", and neither form stays a dock
// site.
TEST_F(Docking, DropOnTheLeftFifthMakesAConjoinHost)
{
    const TRect bounds = A->ScreenRect();
    DragAndDrop(*B, A->ClientToScreen({5, 75}));
    auto* host = dynamic_cast<TConjoinDockHost*>(A->HostDockSite());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(B->HostDockSite(), host);
    EXPECT_EQ(host->DockClients(), (std::vector<TDockableForm*>{B.data(), A.data()}));
    EXPECT_EQ(host->ScreenRect(), bounds);
    EXPECT_EQ(host->Splitter()->count(), 2);
    EXPECT_EQ(host->Caption(), "B, A");
    EXPECT_FALSE(A->DockSite);
    EXPECT_FALSE(B->DockSite);
    EXPECT_TRUE(host->isVisible());
}

// UpdateConjoinCaption leaves the given form out, so only "B" remains. Both forms are floated
// again before the stack host is destroyed, which leaves TearDown to delete them as top-level
// windows.
TEST_F(Docking, ConjoinCaptionInDockingOrder)
{
    TConjoinDockHost host(nullptr);
    A->ManualDock(host, alLeft);
    B->ManualDock(host, alRight);
    EXPECT_EQ(host.Caption(), "A, B");
    UpdateConjoinCaption(host, A.data());
    EXPECT_EQ(host.Caption(), "B");
    A->ManualFloat({100, 100, 300, 250});
    B->ManualFloat({400, 100, 600, 250});
}

// (100,75) is the middle of a 200 x 150 client, the centre zone. The tab host puts the target A
// first, so tab 0 reads "A".
TEST_F(Docking, DropOnTheCentreMakesATabHostWithTheTargetFirst)
{
    DragAndDrop(*B, A->ClientToScreen({100, 75}));
    auto* pages = dynamic_cast<TDockPageControl*>(A->HostDockSite());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->DockClients(), (std::vector<TDockableForm*>{A.data(), B.data()}));
    EXPECT_EQ(pages->Tabs()->count(), 2);
    EXPECT_EQ(pages->Tabs()->tabText(0), "A");
}

// Closing A floats it hidden. The host, left with only B, is deleted once deferred deletions run,
// and B ends up a visible floating window.
TEST_F(Docking, ClosingOneOfTwoInAConjoinHostFloatsTheOther)
{
    DragAndDrop(*B, A->ClientToScreen({5, 75}));
    QPointer<TConjoinDockHost> host = dynamic_cast<TConjoinDockHost*>(A->HostDockSite());
    ASSERT_NE(host.data(), nullptr);
    A->Close();
    EXPECT_TRUE(A->Floating());
    EXPECT_FALSE(A->Visible());
    ProcessPostedAndDeferred();
    EXPECT_TRUE(host.isNull());
    EXPECT_TRUE(B->Floating());
    EXPECT_TRUE(B->isVisible());
    EXPECT_TRUE(B->isWindow());
}

// The page control is a child of the tab host, so A's window is the host. The drop at (3000,3000)
// floats B and updates the caption at once, while the host itself goes only after deferred
// deletions.
TEST_F(Docking, DraggingAPageOutOfTwoFloatsTheOther)
{
    DragAndDrop(*B, A->ClientToScreen({100, 75}));
    QPointer<TTabDockHost> host = dynamic_cast<TTabDockHost*>(static_cast<QWidget*>(A->window()));
    ASSERT_NE(host.data(), nullptr);
    EXPECT_EQ(host->Caption(), "A, B");
    DragAndDrop(*B, {3000, 3000});
    EXPECT_TRUE(B->Floating());
    EXPECT_EQ(host->Caption(), "A");
    ProcessPostedAndDeferred();
    EXPECT_TRUE(host.isNull());
    EXPECT_TRUE(A->Floating());
    EXPECT_TRUE(A->isWindow());
    EXPECT_TRUE(A->isVisible());
}

// The conjoin host holds B then A, but its forms join the tab host after C, giving "C, A, B". The
// new tab host is left for TearDown to find; C is deleted here because TearDown handles only A, B
// and hosts.
TEST_F(Docking, AConjoinHostDroppedOnATabHostGivesItsForms)
{
    QPointer<TDockingForm> c = MakeForm("C", 700, 100);
    DragAndDrop(*B, A->ClientToScreen({5, 75}));
    QPointer<TConjoinDockHost> conjoin = dynamic_cast<TConjoinDockHost*>(A->HostDockSite());
    ASSERT_NE(conjoin.data(), nullptr);
    auto* tabs = new TTabDockHost(nullptr);
    tabs->setGeometry(100, 400, 300, 200);
    tabs->Show();
    c->ManualDock(*tabs->PageControl(), alClient);
    DragAndDrop(*conjoin, tabs->PageControl()->ClientToScreen({50, 50}));
    EXPECT_EQ(tabs->PageControl()->DockClientCount(), 3);
    ProcessPostedAndDeferred();
    EXPECT_TRUE(conjoin.isNull());
    EXPECT_EQ(tabs->Caption(), "C, A, B");
    delete c.data();
}

// A form docked in a TDockPanel takes drops. An edge drop at x = 3 goes to the panel as a
// left-aligned client rather than making a conjoin host. A centre drop makes a tab host inside the
// panel, listing C before A, and the panel stays 600 wide.
TEST_F(Docking, AFormInAPanelPassesEdgeDropsToThePanel)
{
    TForm window(nullptr);
    window.setGeometry(100, 400, 600, 300);
    auto* panel = new TDockPanel(&window);
    panel->SetParent(&window);
    panel->SetBounds(0, 0, 600, 300);
    window.Show();
    A->ManualDock(*panel, alClient);
    ASSERT_EQ(A->HostDockSite(), panel);
    EXPECT_TRUE(A->TakesDrops());

    DragAndDrop(*B, A->ClientToScreen({3, 100}));
    EXPECT_EQ(B->HostDockSite(), panel);
    EXPECT_EQ(B->Align(), alLeft);
    EXPECT_EQ(panel->DockClients(), (std::vector<TDockableForm*>{A.data(), B.data()}));

    QPointer<TDockingForm> c = MakeForm("C", 700, 100);
    DragAndDrop(*c, A->ClientToScreen({A->ClientWidth() / 2, A->ClientHeight() / 2}));
    auto* pages = dynamic_cast<TDockPageControl*>(A->HostDockSite());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->DockClients(), (std::vector<TDockableForm*>{c.data(), A.data()}));
    TDockableForm* tabs = dynamic_cast<TTabDockHost*>(pages->Parent());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->HostDockSite(), panel);
    EXPECT_EQ(panel->Width(), 600);

    // Dragging one of the two pages out closes the tab host; the last page
    // takes its place in the panel, which keeps its size.
    QPointer<TDockableForm> host = tabs;
    DragAndDrop(*c, {3000, 3000});
    ProcessPostedAndDeferred();
    EXPECT_TRUE(host.isNull());
    EXPECT_EQ(A->HostDockSite(), panel);
    EXPECT_TRUE(c->Floating());
    EXPECT_EQ(panel->Width(), 600);
    EXPECT_EQ(panel->Height(), 300);
    delete c.data();
    // A and B are deleted here, while the panel they sit in still exists, rather than in TearDown
    // after the stack window has gone.
    delete A.data();
    delete B.data();
}

} // namespace
