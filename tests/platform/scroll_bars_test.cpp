/*
 * Tests scroll bars that TCustomControl shows through Win32-style calls. SetScrollInfo clamps the
 * page and the position, and shows or hides the bar. The bars take room from the client rectangle
 * and answer hit tests. They stay above child widgets, and user actions on a Qt scroll bar reach
 * the control's WndProc as WM_VSCROLL messages, with the position left for the program to set.
 */
#include "gui_application_environment.h"

#include "platform/forms/controls.h"
#include "platform/drawing/system_metrics.h"
#include "platform/widgets/scroll_bars.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The default mask sets range, page and position together; other masks can be passed, as in the
// DisableNoScroll test.
TScrollInfo Info(int min, int max, uint32_t page, int pos, uint32_t mask = SIF_RANGE | SIF_PAGE | SIF_POS)
{
    TScrollInfo info;
    info.fMask = mask;
    info.nMin = min;
    info.nMax = max;
    info.nPage = page;
    info.nPos = pos;
    return info;
}

// One row gives the input range, page and position, then the page, position and visibility
// expected afterwards. Example: a range of 0 to 99 with page 10 allows positions up to 99 - 9 =
// 90, so 95 becomes 90. A page of 500 is cut to 100, which covers the range and hides the bar.
struct ClampRow {
    int Min, Max;
    uint32_t Page;
    int Pos;
    uint32_t PageAfter;
    int PosAfter;
    bool Shown;
};

// The page is cut to the range size (Max - Min + 1); the position kept in
// Min .. Max - (Page - 1); a page covering the range hides the bar.
const ClampRow ClampRows[] = {
    {0, 99, 10, 50, 10, 50, true},
    {0, 99, 10, 95, 10, 90, true},
    {0, 99, 10, -5, 10, 0, true},
    {0, 99, 0, 150, 0, 99, true},
    {10, 20, 5, 3, 5, 10, true},
    {0, 99, 100, 7, 100, 0, false},
    {0, 99, 500, 7, 100, 0, false},
    {5, 5, 0, 9, 0, 5, false},
};

TEST(ScrollBars, ScrollInfoClamping)
{
    for (const auto& row : ClampRows) {
        // Each row gets a fresh control, so visibility left by one row cannot affect the next.
        TCustomControl control(nullptr);
        control.resize(200, 100);
        int pos = SetScrollInfo(&control, SB_VERT, Info(row.Min, row.Max, row.Page, row.Pos));
        TScrollInfo read;
        read.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(&control, SB_VERT, read));
        EXPECT_EQ(pos, row.PosAfter) << row.Min << ".." << row.Max << " page " << row.Page << " pos " << row.Pos;
        EXPECT_EQ(read.nPos, row.PosAfter);
        EXPECT_EQ(read.nPage, row.PageAfter);
        EXPECT_EQ(ScrollBarVisible(&control, SB_VERT), row.Shown);
    }
}

TEST(ScrollBars, DisableNoScrollKeepsTheBar)
{
    TCustomControl control(nullptr);
    control.resize(200, 100);
    // A page of 20 covers the range of 11 and would hide the bar, but SIF_DISABLENOSCROLL keeps it
    // shown.
    SetScrollInfo(&control, SB_HORZ, Info(0, 10, 20, 0, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL));
    EXPECT_TRUE(ScrollBarVisible(&control, SB_HORZ));
}

TEST(ScrollBars, BarsTakeTheirRoomAndAnswerHitTests)
{
    TCustomControl control(nullptr);
    control.resize(200, 100);
    SetScrollInfo(&control, SB_VERT, Info(0, 99, 10, 0));
    SetScrollInfo(&control, SB_HORZ, Info(0, 499, 100, 0));
    // The vertical bar's width is also used as the horizontal bar's height here.
    int extent = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(control.ClientRect(), (TRect{0, 0, 200 - extent, 100 - extent}));
    EXPECT_EQ(ScrollBarRect(&control, SB_VERT), (TRect{200 - extent, 0, 200, 100 - extent}));
    EXPECT_EQ(ScrollBarRect(&control, SB_HORZ), (TRect{0, 100 - extent, 200 - extent, 100}));
    EXPECT_EQ(ScrollBarHitTest(&control, {5, 5}), HTCLIENT);
    EXPECT_EQ(ScrollBarHitTest(&control, {199, 5}), HTVSCROLL);
    EXPECT_EQ(ScrollBarHitTest(&control, {5, 99}), HTHSCROLL);
    // The corner square that belongs to neither bar reports HTGROWBOX, and a point outside the
    // control reports HTNOWHERE.
    EXPECT_EQ(ScrollBarHitTest(&control, {199, 99}), HTGROWBOX);
    EXPECT_EQ(ScrollBarHitTest(&control, {300, 5}), HTNOWHERE);
    TRect top = ScrollBarThumbRect(&control, SB_VERT);
    // Moving the position to 90 must move the thumb down, while it stays in the bar's column.
    SetScrollPos(&control, SB_VERT, 90);
    TRect bottom = ScrollBarThumbRect(&control, SB_VERT);
    EXPECT_GT(bottom.Top, top.Top);
    EXPECT_EQ(bottom.Left, 200 - extent);
}

TEST(ScrollBars, BarsStayAboveChildWidgetsAddedLater)
{
    TCustomControl control(nullptr);
    control.resize(200, 100);
    SetScrollInfo(&control, SB_VERT, Info(0, 99, 10, 0));
    auto* bar = control.findChild<QScrollBar*>();
    auto* child = new QWidget(&control);
    child->setGeometry(0, 0, 200, 100);
    // The child was added after the bar and covers it. This call raises the bar again, so the
    // point (199, 5) finds the bar.
    SetScrollInfo(&control, SB_VERT, Info(0, 99, 10, 5));
    EXPECT_EQ(control.childAt(199, 5), bar);
    // A bar already on top is left where it is.
    const QObjectList before = control.children();
    // The bar is already on top, so the children's order must stay exactly as it was.
    SetScrollInfo(&control, SB_VERT, Info(0, 99, 10, 6));
    EXPECT_EQ(control.children(), before);
}

class TScrolledControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<int> Codes;

protected:
    void WndProc(TMessage& message) override
    {
        if (message.Msg == WM_VSCROLL) {
            // The scroll code is the low word of WParam. Only SB_LINEDOWN is answered, by moving
            // the position down one.
            int code = int(message.WParam & 0xFFFF);
            Codes.push_back(code);
            if (code == SB_LINEDOWN)
                SetScrollPos(this, SB_VERT, GetScrollPos(this, SB_VERT) + 1);
        }
        TCustomControl::WndProc(message);
    }
};

TEST(ScrollBars, UserActionsArriveAsScrollMessages)
{
    TScrolledControl control(nullptr);
    control.resize(200, 100);
    SetScrollInfo(&control, SB_VERT, Info(0, 99, 10, 5));
    auto* bar = control.findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // Each action arrives as its own code followed by SB_ENDSCROLL.
    EXPECT_EQ(control.Codes, (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL}));
    // The page step was not answered: the position is the program's.
    EXPECT_EQ(GetScrollPos(&control, SB_VERT), 6);
    EXPECT_EQ(bar->value(), 6);
}

} // namespace
