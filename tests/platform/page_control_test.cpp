/*
 * Tests a tabbed page control holding three sheets, each with a focusable button. It covers which
 * sheet is shown and how tabs are picked by mouse, Ctrl+Tab and code. It also checks how hidden
 * tabs and freed sheets move the selection, and how page order drives tab order. The fixture logs
 * every OnChanging and OnChange with the active index at that moment, and Allow lets a test refuse
 * a change.
 */
#include "gui_application_environment.h"

#include "platform/widgets/buttons.h"
#include "platform/forms/forms.h"
#include "platform/widgets/page_control.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

class PageControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.SetClientSize(300, 200);
        Pages = PlaceControl<TPageControl>(&Form, &Form, "PageControl", 0, 0, 300, 200);
        const char* captions[] = {"Первая", "Вторая", "Третья"};
        for (int i = 0; i < 3; ++i) {
            Sheet[i] = new TTabSheet(&Form);
            Sheet[i]->SetCaption(captions[i]);
            Sheet[i]->SetPageControl(Pages);
            Button[i] = PlaceControl<TButton>(&Form, Sheet[i], "", 10, 10, 75, 25);
            Button[i]->SetTabStop(true);
        }
        // OnChanging sees the index still active before the switch. Setting allow to false must
        // keep the current sheet.
        Pages->OnChanging = [this](TObject*, bool& allow) {
            Log.push_back("changing " + std::to_string(Pages->ActivePageIndex()));
            allow = Allow;
        };
        Pages->OnChange = [this](TObject*) { Log.push_back("change " + std::to_string(Pages->ActivePageIndex())); };
    }

    // Clicks the centre of a tab by sending a press and a release straight to the control, with no
    // real cursor involved.
    void ClickTab(int tabIndex)
    {
        TRect r = Pages->TabRect(tabIndex);
        QPoint at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, Pages->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, Pages->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(Pages, &press);
        QApplication::sendEvent(Pages, &release);
    }

    // Sends Ctrl+Tab, or Ctrl+Shift+Tab as Qt reports it with Key_Backtab, to the focused widget.
    // The form must therefore be shown and a button focused first.
    void CtrlTab(bool shift)
    {
        Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
        if (shift)
            modifiers |= Qt::ShiftModifier;
        QKeyEvent press(QEvent::KeyPress, shift ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }

    // Lists the sheets whose widgets are visible, skipping slots a test has set to null after
    // freeing them.
    std::vector<TTabSheet*> Visible() const
    {
        std::vector<TTabSheet*> shown;
        for (TTabSheet* sheet : Sheet)
            if (sheet && sheet->Visible())
                shown.push_back(sheet);
        return shown;
    }

    TForm Form{nullptr};
    TPageControl* Pages = nullptr;
    TTabSheet* Sheet[3] = {};
    TButton* Button[3] = {};
    std::vector<std::string> Log;
    bool Allow = true;
};

TEST_F(PageControlTest, TheFirstSheetShowsAloneInsideTheFrame)
{
    EXPECT_EQ(Pages->PageCount(), 3);
    EXPECT_EQ(Pages->Pages(2), Sheet[2]);
    EXPECT_EQ(Pages->ActivePage(), Sheet[0]);
    EXPECT_EQ(Visible(), std::vector<TTabSheet*>{Sheet[0]});
    // Below the tab row, inside the page frame.
    TRect page = Sheet[0]->BoundsRect();
    // In a 300 x 200 control, the sheet sits 4 pixels inside the frame on the left, right and
    // bottom, and 4 pixels below the tab row.
    EXPECT_EQ(page.Left, 4);
    EXPECT_EQ(page.Right, 296);
    EXPECT_EQ(page.Bottom, 196);
    EXPECT_EQ(page.Top, Pages->TabRect(1).Bottom + 4);
    Pages->SetActivePageIndex(2);
    EXPECT_EQ(Visible(), std::vector<TTabSheet*>{Sheet[2]});
    EXPECT_EQ(Sheet[2]->BoundsRect(), page);
    // Switching pages from code fires neither OnChanging nor OnChange.
    EXPECT_TRUE(Log.empty());
}

TEST_F(PageControlTest, ChangingMayRefuseAndChangeFollows)
{
    Allow = false;
    ClickTab(1);
    EXPECT_EQ(Pages->ActivePage(), Sheet[0]);
    Allow = true;
    ClickTab(1);
    EXPECT_EQ(Pages->ActivePage(), Sheet[1]);
    ClickTab(1);
    // The refused click logs only "changing 0". The accepted click logs "changing 0" then "change
    // 1". Clicking the tab already active logs nothing.
    EXPECT_EQ(Log, (std::vector<std::string>{"changing 0", "changing 0", "change 1"}));
}

TEST_F(PageControlTest, HiddenTabIsSkippedByUserButReachableFromCode)
{
    Sheet[1]->SetTabVisible(false);
    // A hidden tab gets tab index -1 and the tabs after it close up, so tab 1 now belongs to the
    // third sheet.
    EXPECT_EQ(Sheet[1]->TabIndex(), -1);
    EXPECT_EQ(Sheet[2]->TabIndex(), 1);
    // The mouse finds only the two shown tabs.
    EXPECT_EQ(Pages->IndexOfTabAt(Pages->TabRect(1).Left + 2, 10), 1);
    ClickTab(1);
    EXPECT_EQ(Pages->ActivePage(), Sheet[2]);

    Form.Show();
    QApplication::setActiveWindow(&Form);
    Button[2]->SetFocus();
    ASSERT_TRUE(Button[2]->Focused());
    // Ctrl+Tab cycles through the shown tabs only and wraps. From the third sheet it goes to the
    // first, then back to the third, skipping the hidden one. Ctrl+Shift+Tab goes the other way.
    CtrlTab(false);
    EXPECT_EQ(Pages->ActivePage(), Sheet[0]);
    CtrlTab(false);
    EXPECT_EQ(Pages->ActivePage(), Sheet[2]);
    CtrlTab(true);
    EXPECT_EQ(Pages->ActivePage(), Sheet[0]);

    // Code can still activate the sheet whose tab is hidden: the sheet is shown, but no tab is
    // selected.
    Pages->SetActivePage(Sheet[1]);
    EXPECT_EQ(Visible(), std::vector<TTabSheet*>{Sheet[1]});
    EXPECT_EQ(Pages->TabIndex(), -1);
}

TEST_F(PageControlTest, HidingTheActiveTabShowsItsNeighbour)
{
    Pages->SetActivePage(Sheet[1]);
    // Hiding the active tab moves to the next shown tab, or to the previous one if there is no
    // next. With no shown tab left nothing is active, and showing a tab again makes it active.
    Sheet[1]->SetTabVisible(false);
    EXPECT_EQ(Pages->ActivePage(), Sheet[2]);
    Sheet[2]->SetTabVisible(false);
    EXPECT_EQ(Pages->ActivePage(), Sheet[0]);
    Sheet[0]->SetTabVisible(false);
    EXPECT_EQ(Pages->ActivePage(), nullptr);
    EXPECT_TRUE(Visible().empty());
    Sheet[2]->SetTabVisible(true);
    EXPECT_EQ(Pages->ActivePage(), Sheet[2]);
}

TEST_F(PageControlTest, PageIndexReordersTabs)
{
    auto width = [this](int tab) { return Pages->TabRect(tab).Right - Pages->TabRect(tab).Left; };
    const int third = width(2);
    // Moving the third sheet to page 0 shifts the others up by one. The active sheet stays the
    // first one created, now at index 1.
    Sheet[2]->SetPageIndex(0);
    EXPECT_EQ(Pages->Pages(0), Sheet[2]);
    EXPECT_EQ(Pages->Pages(1), Sheet[0]);
    EXPECT_EQ(Sheet[1]->PageIndex(), 2);
    EXPECT_EQ(Sheet[0]->TabIndex(), 1);
    EXPECT_EQ(Pages->ActivePageIndex(), 1);
    // The tab moved with its sheet: the first tab is now as wide as the
    // third was.
    EXPECT_EQ(Pages->TabRect(0).Left, 2);
    EXPECT_EQ(width(0), third);
    // An index past the end is clamped to the last page, 2.
    Sheet[0]->SetPageIndex(7);
    EXPECT_EQ(Sheet[0]->PageIndex(), 2);
}

TEST_F(PageControlTest, FreeingTheActiveSheetShowsTheNext)
{
    Pages->SetActivePage(Sheet[1]);
    // Freeing the active sheet removes it and activates the sheet that took its place. Freeing an
    // inactive sheet leaves the selection alone.
    delete Sheet[1];
    Sheet[1] = nullptr;
    EXPECT_EQ(Pages->PageCount(), 2);
    EXPECT_EQ(Pages->ActivePage(), Sheet[2]);
    EXPECT_EQ(Visible(), std::vector<TTabSheet*>{Sheet[2]});
    delete Sheet[0];
    Sheet[0] = nullptr;
    EXPECT_EQ(Pages->ActivePage(), Sheet[2]);
    // Detaching the last sheet leaves an empty control with no active page. None of these removals
    // fires the events.
    Sheet[2]->SetPageControl(nullptr);
    EXPECT_EQ(Pages->ActivePage(), nullptr);
    EXPECT_EQ(Pages->PageCount(), 0);
    delete Sheet[2];
    Sheet[2] = nullptr;
    EXPECT_TRUE(Log.empty());
}

} // namespace
