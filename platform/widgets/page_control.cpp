/*
 * Draws a row of tabs over a framed area and shows the sheet of the active tab. Sheets join and
 * leave through TTabSheet::SetPageControl and destruction, and the control keeps their order in
 * Sheets, the active sheet in Active and the hot tab in HotTab. ShownTabs lists only sheets whose
 * tab is visible, and all tab geometry is worked out again from caption widths on each call.
 * Clicks, arrows and Ctrl+Tab go through UserSelect, which asks OnChanging and fires OnChange.
 * SetActivePage from code fires neither.
 */
#include "platform/widgets/page_control.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/draw_text.h"
#include "platform/system/exceptions.h"
#include "platform/system/virtual_keys.h"

#include <QApplication>

#include <algorithm>

namespace {

// Tabs start this far from the left; the active one stands out by
// ActiveGrow pixels on each side and at the top.
constexpr int TabIndent = 2;
constexpr int ActiveGrow = 2;
// TabPadding is added to the text height and to each side of a caption.
constexpr int TabPadding = 6;
// The sheets lie this far inside the page frame.
constexpr int SheetMargin = 4;

// Fills a rectangle solidly, which draws the one-pixel lines of a tab's outline.
void Line(TCanvas& canvas, TColor color, const TRect& r)
{
    canvas.Brush.Color = color;
    canvas.FillRect(r);
}

} // namespace

// ---------------------------------------------------------------- TTabSheet

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner)
{
    SetAlign(alClient);
}

TTabSheet::~TTabSheet()
{
    // A destroyed sheet takes itself out of its control so the control holds no dangling pointer.
    if (Control)
        Control->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* value)
{
    if (value == Control)
        return;
    if (Control)
        Control->RemovePage(this);
    // The sheet is reparented before InsertPage hides it. With a null value it is left without a
    // parent.
    SetParent(value);
    if (value)
        value->InsertPage(this);
}

int TTabSheet::PageIndex() const
{
    if (!Control)
        return -1;
    const auto& sheets = Control->Sheets;
    return int(std::find(sheets.begin(), sheets.end(), this) - sheets.begin());
}

void TTabSheet::SetPageIndex(int value)
{
    if (Control)
        Control->MovePage(this, value);
}

void TTabSheet::SetTabVisible(bool value)
{
    if (value == TabShown)
        return;
    // The tab position is taken before TabShown changes, so TabShowingChanged can pick the
    // neighbour tab.
    const int old = TabIndex();
    TabShown = value;
    if (Control)
        Control->TabShowingChanged(this, old);
}

int TTabSheet::TabIndex() const
{
    if (!Control || !TabShown)
        return -1;
    const auto tabs = Control->ShownTabs();
    return int(std::find(tabs.begin(), tabs.end(), this) - tabs.begin());
}

void TTabSheet::TextChanged(const std::string&)
{
    if (Control)
        Control->Invalidate();
}

// ------------------------------------------------------------- TPageControl

TPageControl::TPageControl(TComponent* owner) : TCustomControl(owner)
{
    SetTabStop(true);
    resize(289, 193);
}

TPageControl::~TPageControl()
{
    // The sheets go with the control (as its children) but no longer
    // report to it.
    for (TTabSheet* sheet : Sheets)
        sheet->Control = nullptr;
    Sheets.clear();
    Active = nullptr;
}

TTabSheet* TPageControl::Pages(int index) const
{
    if (index < 0 || index >= PageCount())
        RaiseListIndexError(index);
    return Sheets[size_t(index)];
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    // A sheet of another control is ignored.
    if (page == Active || (page && page->Control != this))
        return;
    TTabSheet* old = Active;
    // Focus inside the old sheet is checked before that sheet is hidden. The control then takes
    // the focus instead of losing it.
    const bool hadFocus = old && old->isAncestorOf(QApplication::focusWidget());
    Active = page;
    if (page) {
        page->SetVisible(true);
        // The new sheet is raised above the other sheets that share the client area.
        page->raise();
    }
    if (old)
        old->SetVisible(false);
    if (hadFocus && CanFocus())
        SetFocus();
    Invalidate();
}

int TPageControl::ActivePageIndex() const
{
    return Active ? Active->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int value)
{
    // An index out of range leaves no sheet active.
    SetActivePage(value >= 0 && value < PageCount() ? Sheets[size_t(value)] : nullptr);
}

int TPageControl::TabIndex() const
{
    return Active ? Active->TabIndex() : -1;
}

std::vector<TTabSheet*> TPageControl::ShownTabs() const
{
    std::vector<TTabSheet*> tabs;
    for (TTabSheet* sheet : Sheets)
        if (sheet->TabShown)
            tabs.push_back(sheet);
    return tabs;
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const
{
    const int count = PageCount();
    if (count == 0)
        return nullptr;
    // With no current sheet, a forward search starts from the last sheet so its first step wraps
    // to sheet 0. A backward search starts at 0 so it goes to the last.
    int start = current ? current->PageIndex() : -1;
    if (start < 0 || start >= count)
        start = goForward ? count - 1 : 0;
    int i = start;
    do {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TTabSheet* sheet = Sheets[size_t(i)];
        if (!checkTabVisible || sheet->TabShown)
            return sheet;
    } while (i != start);
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible)
{
    UserSelect(FindNextPage(Active, goForward, checkTabVisible));
}

void TPageControl::UserSelect(TTabSheet* page)
{
    // User selection only goes ahead when OnChanging allows it, and OnChange follows the switch.
    if (!page || page == Active || !CanChange())
        return;
    SetActivePage(page);
    Change();
}

bool TPageControl::CanChange()
{
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    return allow;
}

void TPageControl::Change()
{
    if (OnChange)
        OnChange(this);
}

void TPageControl::SetHotTrack(bool value)
{
    HotTracking = value;
    HotTab = -1;
    Invalidate();
}

void TPageControl::InsertPage(TTabSheet* page)
{
    Sheets.push_back(page);
    page->Control = this;
    page->hide();
    // The first sheet with a shown tab becomes active.
    if (!Active && page->TabShown)
        SetActivePage(page);
    Invalidate();
}

void TPageControl::RemovePage(TTabSheet* page)
{
    // The next sheet is found before the erase, because FindNextPage needs the page's index. If it
    // comes round to the page itself, no other tab is shown.
    TTabSheet* next = page == Active ? FindNextPage(page, true, true) : Active;
    if (next == page)
        next = nullptr;
    Sheets.erase(std::remove(Sheets.begin(), Sheets.end(), page), Sheets.end());
    page->Control = nullptr;
    if (page == Active) {
        // The removed sheet no longer belongs here, so Active is cleared and the sheet is hidden
        // directly, not through SetActivePage.
        Active = nullptr;
        page->hide();
        SetActivePage(next);
    }
    HotTab = -1;
    Invalidate();
}

void TPageControl::MovePage(TTabSheet* page, int index)
{
    // The index is clamped to the existing sheets. Moving to 10 among 3 sheets puts the sheet
    // last.
    index = std::clamp(index, 0, PageCount() - 1);
    Sheets.erase(std::remove(Sheets.begin(), Sheets.end(), page), Sheets.end());
    Sheets.insert(Sheets.begin() + index, page);
    Invalidate();
}

void TPageControl::TabShowingChanged(TTabSheet* page, int oldTabIndex)
{
    const auto tabs = ShownTabs();
    if (!page->TabShown && page == Active)
        SetActivePage(tabs.empty() ? nullptr : tabs[size_t(std::min(oldTabIndex, int(tabs.size()) - 1))]);
    else if (page->TabShown && !Active)
        SetActivePage(page);
    HotTab = -1;
    Invalidate();
}

int TPageControl::TabHeight() const
{
    TCanvas& canvas = *Canvas();
    canvas.Font = Font();
    // A tab is as high as the text of "0" plus TabPadding.
    return canvas.TextHeight("0") + TabPadding;
}

TRect TPageControl::TabRect(int tabIndex) const
{
    const auto tabs = ShownTabs();
    if (tabIndex < 0 || tabIndex >= int(tabs.size()))
        return {};
    TCanvas& canvas = *Canvas();
    canvas.Font = Font();
    const int height = TabHeight();
    int left = TabIndent;
    // Widths are summed from TabIndent. The range check above ensures the loop reaches tabIndex.
    for (int i = 0;; ++i) {
        const int width = canvas.TextWidth(StripHotkey(tabs[size_t(i)]->Caption())) + 2 * TabPadding;
        if (i == tabIndex) {
            TRect r{left, ActiveGrow, left + width, ActiveGrow + height};
            if (tabs[size_t(i)] == Active)
                r = {r.Left - ActiveGrow, 0, r.Right + ActiveGrow, r.Bottom + 1};
            return r;
        }
        left += width;
    }
}

int TPageControl::IndexOfTabAt(int x, int y) const
{
    const int count = int(ShownTabs().size());
    // The active tab overlaps its neighbours: it is tried first.
    if (int active = TabIndex(); active >= 0) {
        TRect r = TabRect(active);
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
            return active;
    }
    for (int i = 0; i < count; ++i) {
        TRect r = TabRect(i);
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
            return i;
    }
    return -1;
}

void TPageControl::AdjustClientRect(TRect& rect) const
{
    // Sheets lie below the tabs and inside the frame margin. The max keeps the rectangle from
    // turning inside out when the control is tiny.
    const int top = ActiveGrow + TabHeight();
    rect = {rect.Left + SheetMargin, rect.Top + top + SheetMargin, std::max(rect.Right - SheetMargin, SheetMargin),
            std::max(rect.Bottom - SheetMargin, top + SheetMargin)};
}

void TPageControl::PaintTab(TCanvas& canvas, const TRect& r, const std::string& caption, bool selected, bool hot)
{
    // The selected tab's background reaches one pixel below its bottom, hiding the frame's top
    // edge under it.
    if (selected)
        Line(canvas, Color(), {r.Left + 1, r.Top + 1, r.Right - 2, r.Bottom + 1});
    // The highlight runs down the left side, across the corner and along the top, and shadows run
    // down the right, giving a raised outline.
    Line(canvas, clBtnHighlight, {r.Left, r.Top + 2, r.Left + 1, r.Bottom});
    Line(canvas, clBtnHighlight, {r.Left + 1, r.Top + 1, r.Left + 2, r.Top + 2});
    Line(canvas, clBtnHighlight, {r.Left + 2, r.Top, r.Right - 2, r.Top + 1});
    Line(canvas, clBtnShadow, {r.Right - 2, r.Top + 1, r.Right - 1, r.Bottom});
    Line(canvas, cl3DDkShadow, {r.Right - 1, r.Top + 2, r.Right, r.Bottom});
    canvas.Font = Font();
    if (!Enabled())
        canvas.Font.Color = clGrayText;
    else if (hot)
        canvas.Font.Color = clHotLight;
    canvas.Brush.Style = bsClear;
    // The selected tab's caption area is moved down and shortened by one pixel.
    TRect text{r.Left, r.Top + (selected ? 1 : 0), r.Right, r.Bottom - (selected ? 1 : 0)};
    DrawText(canvas.GetHandle(), caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    canvas.Brush.Style = bsSolid;
    // The focus rectangle marks the active tab only while the control has focus.
    if (selected && Focused()) {
        TRect focus{r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 2};
        DrawFocusRect(canvas.GetHandle(), focus);
    }
}

void TPageControl::Paint()
{
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(client);
    const int top = ActiveGrow + TabHeight();
    TRect frame{client.Left, top, client.Right, client.Bottom};
    // The frame starts where the unselected tabs end.
    DrawEdge(canvas.GetHandle(), frame, EDGE_RAISED, BF_RECT);
    const auto tabs = ShownTabs();
    int selected = -1;
    for (int i = 0; i < int(tabs.size()); ++i) {
        if (tabs[size_t(i)] == Active)
            selected = i;
        else
            PaintTab(canvas, TabRect(i), tabs[size_t(i)]->Caption(), false, i == HotTab);
    }
    // The active tab is painted last so its larger rectangle covers its neighbours.
    if (selected >= 0)
        PaintTab(canvas, TabRect(selected), tabs[size_t(selected)]->Caption(), true, selected == HotTab);
}

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft) {
        const int tab = IndexOfTabAt(x, y);
        if (tab >= 0)
            UserSelect(ShownTabs()[size_t(tab)]);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TPageControl::MouseMove(TShiftState shift, int x, int y)
{
    if (HotTracking) {
        const int tab = IndexOfTabAt(x, y);
        if (tab != HotTab) {
            HotTab = tab;
            Invalidate();
        }
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TPageControl::WndProc(TMessage& message)
{
    // Leaving the control clears the hot tab.
    if (message.Msg == CM_MOUSELEAVE && HotTab >= 0) {
        HotTab = -1;
        Invalidate();
    }
    // Focus and enabled changes repaint the focus rectangle and the grey caption text.
    if (message.Msg == CM_ENTER || message.Msg == CM_EXIT || message.Msg == CM_ENABLEDCHANGED)
        Invalidate();
    TCustomControl::WndProc(message);
}

uint32_t TPageControl::GetDialogCode() const
{
    // Arrow keys are asked for so KeyDown can move between tabs.
    return TCustomControl::GetDialogCode() | DLGC_WANTARROWS;
}

bool TPageControl::DialogKey(uint16_t key, TShiftState shift)
{
    // Ctrl+Tab moves forward and Ctrl+Shift+Tab backward, wrapping, while focus is on the control
    // or inside it. Alt is excluded.
    if (key == VK_TAB && (shift & ssCtrl) && !(shift & ssAlt) &&
        (Focused() || isAncestorOf(QApplication::focusWidget()))) {
        SelectNextPage(!(shift & ssShift));
        return true;
    }
    return TCustomControl::DialogKey(key, shift);
}

void TPageControl::KeyDown(uint16_t& key, TShiftState shift)
{
    if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && !(shift & ssAlt)) {
        const auto tabs = ShownTabs();
        const int step = key == VK_LEFT || key == VK_UP ? -1 : 1;
        // Arrows step one shown tab without wrapping, and the key is consumed even at either end.
        // With no active tab (-1), Right or Down selects tab 0.
        const int next = TabIndex() + step;
        if (next >= 0 && next < int(tabs.size()))
            UserSelect(tabs[size_t(next)]);
        key = 0;
        return;
    }
    TCustomControl::KeyDown(key, shift);
}
