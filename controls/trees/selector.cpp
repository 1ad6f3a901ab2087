/*
 * A drop-down selector whose value is one cell of a grid. TSelectorImage paints the face, and
 * while the popup is open it forwards mouse moves and releases to the popup grid. TComboButton is
 * the drop arrow. TPopupImage paints the grid of cells and reports the cell under the mouse and
 * clicks. TCustomSelector owns these parts, lays out the button, converts between points, cells
 * and rectangles, and runs DropDown and CloseUp. Only one selector's popup is open at a time:
 * OpenOne remembers it, DropDown closes any other first, and ClosingUp stops a close-up that
 * starts during another.
 */
#include "controls/trees/selector.h"

#include "controls/trees/selector_pictures.h"
#include "controls/windows/themed_parts.h"
#include "platform/system/application.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/system_metrics.h"
#include "platform/drawing/themes.h"
#include "platform/forms/popup_window.h"
#include "platform/system/virtual_keys.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>

namespace {

// The selector whose popup is open. It is cleared on close and when that selector is destroyed.
TCustomSelector* OpenOne = nullptr;
// Set while any selector closes its popup, so that a close-up started by
// what the first one does (focus moves, mouse-mode cancels) does nothing.
bool ClosingUp = false;

// Positive dx and dy grow the rectangle on every side; negative values shrink it.
TRect Inflated(const TRect& r, int dx, int dy) { return {r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy}; }

// The right and bottom edges are excluded.
bool Contains(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

} // namespace

TCustomSelector* OpenSelector() { return OpenOne; }

// ------------------------------------------------------------- the face

TSelectorImage::TSelectorImage(TCustomSelector* selector) : TCustomControl(selector), Owner(selector)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void TSelectorImage::PaintBackground(TCanvas& canvas, TColor& sampled)
{
    // sampled is set only on the themed, disabled path, from the clip rectangle's top-left pixel
    // after the parent background is drawn. Paint then uses it as the wash colour.
    const TCustomSelector& s = *Owner;
    TRect r{0, 0, Width(), Height()};
    const bool single = s.BorderStyle() == bsSingle;
    if (!ThemesEnabled()) {
        if (single)
            DrawEdge(canvas.GetHandle(), r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = s.Enabled() ? clWindow : clBtnFace;
        canvas.FillRect(r);
        return;
    }
    if (s.Enabled()) {
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = clWindow;
        canvas.FillRect(r);
        // Without a single border the frame is drawn 2 pixels outside the face on every side.
        DrawThemedEditFrame(this, canvas, single ? r : Inflated(r, 2, 2), true);
        // In the drop-down style the whole face is a push button. It is hot under the mouse and
        // pressed while the left button is held over it.
        if (s.Style() == ssDropDown) {
            const bool hot = underMouse();
            DrawThemedPushButton(this, canvas, Inflated(r, -1, -1), true, hot, LeftDown && hot);
        }
        return;
    }
    DrawParentBackground(this, canvas, r);
    if (single) {
        canvas.Brush.Color = clInactiveBorder;
        canvas.FrameRect(r);
    }
    const TRect clip = canvas.GetClipRect();
    sampled = canvas.GetPixels(clip.Left, clip.Top);
}

void TSelectorImage::Paint()
{
    TCustomSelector& s = *Owner;
    TCanvas& canvas = *Canvas();
    TColor sampled = clBtnFace;
    PaintBackground(canvas, sampled);
    if (s.Focused() && s.ShowFocusRect()) {
        TRect focus;
        s.GetValueRect(focus);
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = clWindow;
        canvas.Font.Color = clWindowText;
        DrawFocusRect(canvas.GetHandle(), focus);
    }
    // With no value nothing is drawn in the value area.
    if (!s.None())
        s.PaintValue(&canvas, s.FaceValueRect(), s.SelectedCol(), s.SelectedRow());
    // A themed, disabled face is washed over with the sampled background colour.
    if (ThemesEnabled() && !s.Enabled() && s.DisabledWash)
        WashRect(canvas, {0, 0, Width(), Height()}, sampled, 192);
}

void TSelectorImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    TCustomSelector& s = *Owner;
    if (s.TabStop() && s.CanFocus())
        s.SetFocus();
    // A press while open closes without a choice. Otherwise the drop-down style only shows the
    // face pressed, with OnChange on release, and other styles open the popup.
    if (s.DroppedDown()) {
        s.CloseUp(false);
        return;
    }
    LeftDown = true;
    if (s.Style() == ssDropDown)
        Invalidate();
    else
        s.DropDown();
}

void TSelectorImage::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    TCustomSelector& s = *Owner;
    if (s.DroppedDown())
        if (auto* image = dynamic_cast<TPopupImage*>(s.PopupControl())) {
            // Moves over the face are converted to popup coordinates so the popup's focused cell
            // follows the pointer.
            const TPoint p = image->ScreenToClient(ClientToScreen({x, y}));
            image->MouseMove(shift, p.X, p.Y);
        }
    if (s.Style() == ssDropDown)
        Invalidate();
}

void TSelectorImage::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    const bool wasDown = LeftDown && button == mbLeft;
    if (button == mbLeft)
        LeftDown = false;
    TCustomSelector& s = *Owner;
    if (s.DroppedDown()) {
        if (auto* image = dynamic_cast<TPopupImage*>(s.PopupControl())) {
            const TPoint p = image->ScreenToClient(ClientToScreen({x, y}));
            // A release while open chooses a cell only when the pointer lies inside the popup
            // grid.
            if (Contains({0, 0, image->Width(), image->Height()}, p.X, p.Y))
                s.CellClicked(p.X, p.Y);
        }
        return;
    }
    // In the drop-down style a press and release on the face fire OnChange directly, without a
    // popup.
    if (wasDown && s.Style() == ssDropDown) {
        Invalidate();
        if (s.OnChange)
            s.OnChange(&s);
    }
}

bool TSelectorImage::HandleEvent(QEvent* event)
{
    // Leaving repaints the face so the hot look goes away.
    if (event->type() == QEvent::Leave && Owner->Style() == ssDropDown)
        Invalidate();
    return TCustomControl::HandleEvent(event);
}

// ------------------------------------------------------- the drop button

TComboButton::TComboButton(TComponent* owner) : TSpeedButton(owner)
{
    const auto arrow = MakeSelectorPicture("CS_COMBO");
    SetGlyph(arrow.get());
}

void TComboButton::Paint()
{
    if (!ThemesEnabled()) {
        TSpeedButton::Paint();
        return;
    }
    DrawThemedComboButton(this, *Canvas(), ClientRect(), Enabled(), MouseInControl(), Down());
}

// ------------------------------------------------------- the popup grid

TPopupImage::TPopupImage(TCustomSelector* selector) : TCustomControl(selector), Owner(selector)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void TPopupImage::Paint()
{
    TCustomSelector& s = *Owner;
    // The popup is painted into a bitmap and copied in one draw.
    TBitmap picture;
    picture.SetSize(Width(), Height());
    TCanvas& canvas = picture.Canvas();
    TRect whole{0, 0, Width(), Height()};
    if (ThemesEnabled()) {
        canvas.Brush.Color = clWindow;
        canvas.FillRect(whole);
        DrawEdge(canvas.GetHandle(), whole, EDGE_RAISED, BF_RECT | BF_FLAT);
    } else {
        DrawEdge(canvas.GetHandle(), whole, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    for (int row = 0; row < s.RowCount(); ++row)
        for (int col = 0; col < s.ColCount(); ++col) {
            TRect cell;
            s.GetCellRect(col, row, cell);
            // Classic cells get a sunken edge 2 pixels outside the cell. Themed cells get an edit
            // frame 1 pixel outside, skipped for cells 2 pixels tall or less.
            if (!ThemesEnabled()) {
                TRect edge = Inflated(cell, 2, 2);
                DrawEdge(canvas.GetHandle(), edge, EDGE_SUNKEN, BF_RECT);
            } else if (cell.Height() > 2) {
                DrawThemedEditFrame(this, canvas, Inflated(cell, 1, 1), true);
            }
        }
    // Cell contents come from OnPaintCell and are drawn after all the frames.
    if (s.OnPaintCell)
        for (int row = 0; row < s.RowCount(); ++row)
            for (int col = 0; col < s.ColCount(); ++col) {
                TRect cell;
                s.GetCellRect(col, row, cell);
                s.OnPaintCell(&s, &canvas, cell, col, row);
            }
    // FocusCol is -1 when no cell is focused, as DropDown sets it.
    if (s.FocusCol >= 0)
        DrawFocusRect(canvas.GetHandle(), s.FocusRect);
    Canvas()->Draw(0, 0, picture);
}

void TPopupImage::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    int col = 0, row = 0;
    Owner->CellAtPoint(x, y, col, row);
    TRect cell;
    Owner->GetCellRect(col, row, cell);
    // Every move focuses the cell under the pointer; SetFocusedCell ignores the same cell.
    Owner->SetFocusedCell(col, row, cell);
}

void TPopupImage::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    // DropDown resets Clicks, so only the first release after opening chooses a cell.
    if (Clicks++ == 0)
        Owner->CellClicked(x, y);
}

// --------------------------------------------------------- the selector

TCustomSelector::TCustomSelector(TComponent* owner) : TWinControl(owner)
{
    const int ppi = ScreenPixelsPerInch;
    // 64 by 21 pixels at 96 ppi, scaled to the screen. Example: 144 ppi gives 96 by 31.
    SetBounds(0, 0, ppi * 64 / 96, ppi * 21 / 96);
    SetTabStop(true);
    FaceImage = new TSelectorImage(this);
    FaceImage->SetParent(this);
    FaceImage->SetAlign(alClient);
    Panel = new TWinControl(this);
    Panel->SetParent(this);
    Panel->setFocusPolicy(Qt::NoFocus);
    DropButton = new TComboButton(this);
    DropButton->SetParent(Panel);
    DropButton->SetAlign(alClient);
    // A button click focuses the selector and toggles the popup.
    DropButton->OnClick = [this](TObject*) { ButtonClick(); };
    Popup = new TPopupWindow(this);
    Popup->SetOwnerControl(this);
    Popup->SetTabStop(false);
    // Cancel mode on the popup window closes it without a choice.
    Popup->OnCancelMode = [this](TObject*) { CloseUp(false); };
    // LayoutButton returns early while Panel is null, as in the SetBounds call above, so it runs
    // again once the button exists.
    LayoutButton();
}

TCustomSelector::~TCustomSelector()
{
    // The popup is closed before the selector stops being the open one.
    CloseUp(false);
    if (OpenOne == this)
        OpenOne = nullptr;
}

TControl* TCustomSelector::PopupControl()
{
    // Created on first use. A derived selector may supply its own content; null falls back to the
    // grid image filling the popup.
    if (!PopupContent) {
        PopupContent = CreatePopupControl();
        if (!PopupContent) {
            auto* image = new TPopupImage(this);
            image->SetAlign(alClient);
            PopupContent = image;
        }
        PopupContent->SetParent(Popup);
    }
    return PopupContent;
}

TControl* TCustomSelector::CreatePopupControl() { return nullptr; }

void TCustomSelector::SetGrid(int colCount, int cellWidth, int rowCount, int cellHeight)
{
    // Each value is kept as uint8_t, so counts and sizes from 0 to 255 are kept as given.
    Cols = uint8_t(colCount);
    CellWidth = uint8_t(cellWidth);
    Rows = uint8_t(rowCount);
    CellHeight = uint8_t(cellHeight);
}

// --- properties

int TCustomSelector::WantedHeight() const
{
    // Example at 96 ppi: 21 pixels with a single border, 17 without.
    return ScreenPixelsPerInch * 21 / 96 - (Border == bsSingle ? 0 : 4);
}

void TCustomSelector::SetAutoHeight(bool value)
{
    KeepHeight = value;
    // Re-applying the current bounds lets SetBounds enforce the wanted height.
    SetBounds(Left(), Top(), Width(), Height());
}

void TCustomSelector::SetShowFocusRect(bool value)
{
    FocusRectShown = value;
    FaceImage->Invalidate();
}

void TCustomSelector::SetBorderStyle(TBorderStyle value)
{
    if (value == Border)
        return;
    Border = value;
    SetBounds(Left(), Top(), Width(), Height());
    FaceImage->Invalidate();
}

void TCustomSelector::SetStyle(TSelectorStyle value)
{
    SelectorStyle = value;
    FaceImage->Invalidate();
}

void TCustomSelector::SetNone(bool value)
{
    NoValue = value;
    FaceImage->Invalidate();
}

void TCustomSelector::SetEnabled(bool value)
{
    // The base class always gets the value, but the popup closes and the parts update only on a
    // real change.
    const bool changed = value != Enabled();
    TWinControl::SetEnabled(value);
    if (!changed)
        return;
    CloseUp(false);
    DropButton->SetEnabled(value);
    FaceImage->Invalidate();
}

// --- layout

void TCustomSelector::SetBounds(int left, int top, int width, int height)
{
    // With AutoHeight the requested height is replaced by WantedHeight.
    TWinControl::SetBounds(left, top, width, KeepHeight ? WantedHeight() : height);
    LayoutButton();
}

void TCustomSelector::Resize()
{
    LayoutButton();
    TWinControl::Resize();
}

void TCustomSelector::LayoutButton()
{
    if (!Panel)
        return;
    // The panel is one scroll bar wide. A single border insets it 2 pixels from top, bottom and
    // right, and themes widen it by one pixel on each of those sides. Example: width 64, scroll
    // bar 17, themed: left 64+1-17-2 = 46, top 1.
    const int s = GetSystemMetrics(SM_CXVSCROLL);
    const int t = ThemesEnabled() ? 1 : 0;
    if (Border == bsSingle)
        Panel->SetBounds(Width() + t - s - 2, 2 - t, s, Height() + 2 * t - 4);
    else
        Panel->SetBounds(Width() - s, 0, s, Height());
    // Raising keeps the button above the face image that fills the selector.
    Panel->raise();
}

void TCustomSelector::GetValueRect(TRect& rect)
{
    const int t = ThemesEnabled() ? 1 : 0;
    // The area left of the panel where the focus frame goes. Example: width 64, panel 17, classic
    // look: {3, 3, 43, Height-3}; themed: {2, 2, 46, Height-2}. Without a single border it grows
    // by 1 on every side.
    rect = {3 - t, 3 - t, Width() + 3 * t - Panel->Width() - 4, Height() + t - 3};
    if (Border != bsSingle)
        rect = Inflated(rect, 1, 1);
}

TCanvas* TCustomSelector::FaceCanvas() const { return FaceImage->Canvas(); }

TRect TCustomSelector::FaceValueRect() const
{
    const int width = FaceImage->Width();
    const int height = FaceImage->Height();
    const int panel = Panel->Width();
    // The area PaintValue draws into, in face coordinates: themes inset it 4 pixels, the classic
    // look 5, ending 3 or 6 pixels before the panel.
    const TRect value = ThemesEnabled() ? TRect{4, 4, width - panel - 3, height - 4}
                                        : TRect{5, 5, width - panel - 6, height - 5};
    return Border == bsSingle ? value : Inflated(value, 1, 1);
}

void TCustomSelector::PaintValue(TCanvas* canvas, const TRect& rect, int col, int row)
{
    if (OnPaintValue)
        OnPaintValue(this, canvas, rect, col, row);
}

// --- the grid

void TCustomSelector::GetCellsRect(int col1, int row1, int col2, int row2, TRect& rect)
{
    // Cells are CellWidth by CellHeight with 4-pixel gaps, starting 4 pixels from the edge.
    // Example with CellWidth 16: column 0 spans 4 to 20, column 1 spans 24 to 40. A range runs
    // from its first cell's left to its last cell's right.
    rect = {col1 * (CellWidth + 4) + 4, row1 * (CellHeight + 4) + 4, (col2 + 1) * (CellWidth + 4),
            (row2 + 1) * (CellHeight + 4)};
}

void TCustomSelector::GetCellRect(int col, int row, TRect& rect) { GetCellsRect(col, row, col, row, rect); }

void TCustomSelector::CellAtPoint(int x, int y, int& col, int& row)
{
    // Truncating division, as the cells are counted from the popup's edge.
    col = (x - 2) / (CellWidth + 4);
    // Example with 16-pixel cells: x 23 gives 21/20 = 1. x 1 gives -1/20, which truncates to 0.
    row = (y - 2) / (CellHeight + 4);
}

void TCustomSelector::SetFocusedCell(int col, int row, const TRect& cellRect)
{
    if (col == FocusCol && row == FocusRow)
        return;
    FocusCol = col;
    FocusRow = row;
    // The focus frame lies 2 pixels outside the cell.
    FocusRect = Inflated(cellRect, 2, 2);
    // The popup paints the frame over the cells; a frame drawn outside its
    // painting would be painted over by the platform's repaint at once.
    if (auto* image = dynamic_cast<TPopupImage*>(PopupContent))
        image->Invalidate();
}

void TCustomSelector::ClampCell(int& col, int& row) const
{
    // Columns are kept from 0 to Cols-1 and rows from 0 to Rows-1.
    col = std::clamp(col, 0, Cols - 1);
    row = std::clamp(row, 0, Rows - 1);
}

void TCustomSelector::CellClicked(int x, int y)
{
    // The popup closes with a choice before the cell is selected, so OnCloseUp runs before
    // OnChange.
    CloseUp(true);
    int col = 0, row = 0;
    CellAtPoint(x, y, col, row);
    SelectCell(col, row);
}

bool TCustomSelector::IsKeyCell(int, int) const { return true; }

void TCustomSelector::StepFocusedCell(int dCol, int dRow)
{
    // Stepping starts from the focused cell, or from the selected one when no cell is focused.
    int col = FocusCol >= 0 ? FocusCol : SelCol;
    int row = FocusCol >= 0 ? FocusRow : SelRow;
    const auto inside = [&] { return col >= 0 && col < Cols && row >= 0 && row < Rows; };
    // Cells that IsKeyCell refuses are passed over (by default it accepts all). Stepping off the
    // grid leaves the focus where it was.
    do {
        col += dCol;
        row += dRow;
    } while (inside() && !IsKeyCell(col, row));
    if (!inside())
        return;
    TRect cell;
    GetCellRect(col, row, cell);
    SetFocusedCell(col, row, cell);
}

void TCustomSelector::SelectCell(int col, int row)
{
    ClampCell(col, row);
    // Choosing the current cell again changes nothing, unless the selector had no value.
    if (col == SelCol && row == SelRow && !NoValue)
        return;
    NoValue = false;
    SelCol = col;
    SelRow = row;
    Change();
    FaceImage->Invalidate();
}

void TCustomSelector::Change()
{
    if (OnChange)
        OnChange(this);
    FaceImage->Invalidate();
}

// --- the popup

bool TCustomSelector::DroppedDown() const { return Popup && Popup->isVisible(); }

void TCustomSelector::ButtonClick()
{
    if (CanFocus())
        SetFocus();
    DropDown();
}

void TCustomSelector::DropDown()
{
    // Any other open selector is closed first. OpenOne is set again only at the end, once this
    // popup is shown.
    if (OpenOne && OpenOne != this)
        OpenOne->CloseUp(false);
    OpenOne = nullptr;
    TApplication* application = Application();
    if (application)
        application->CancelHint();
    // A request while open closes the popup, so DropDown toggles.
    if (DroppedDown()) {
        CloseUp(false);
        return;
    }
    if (!Enabled())
        return;
    FaceImage->Repaint();
    if (application) {
        // Hints stay off while the popup is open. CloseUp restores the saved setting, and so does
        // an OnDropDown that handles the request.
        SavedShowHint = application->ShowHint();
        application->SetShowHint(false);
    }
    if (OnDropDown) {
        bool handled = false;
        OnDropDown(this, handled);
        // A handler that sets handled takes over, and no popup is shown.
        if (handled) {
            if (application)
                application->SetShowHint(SavedShowHint);
            return;
        }
    }
    FocusCol = FocusRow = -1;
    TControl* control = PopupControl();
    control->Show();
    TSize size{control->Width(), control->Height()};
    if (auto* image = dynamic_cast<TPopupImage*>(control)) {
        image->Clicks = 0;
        TRect all;
        GetCellsRect(0, 0, Cols - 1, Rows - 1, all);
        // The grid popup is the cells' extent plus a 4-pixel margin. Example: 3 columns of 16 give
        // all.Right 60, so width 64. Other content keeps its own size and stops filling the popup.
        size = {all.Right + 4, all.Bottom + 4};
    } else {
        control->SetAlign(alNone);
    }
    control->SetBounds(0, 0, size.cx, size.cy);
    const TRect screen = ScreenRect();
    bool above = false;
    // PopupPosition gives the screen place and sets above when the popup opens above the face;
    // ShowAt uses both.
    const TPoint place =
        PopupPosition(FaceImage->ClientOrigin(), Height(), false, size, {screen.Width(), screen.Height()}, above);
    Popup->setMinimumWidth(control->minimumWidth());
    Popup->resize(size.cx, size.cy);
    Popup->ShowAt(place.X, place.Y, above);
    control->Invalidate();
    OpenOne = this;
}

void TCustomSelector::CloseUp(bool valueSelected)
{
    // The ClosingUp guard blocks nested close-ups, and TClear resets the flag on every way out.
    if (!DroppedDown() || ClosingUp)
        return;
    ClosingUp = true;
    struct TClear {
        ~TClear() { ClosingUp = false; }
    } clear;
    TApplication* application = Application();
    if (application)
        application->CancelHint();
    // The keyboard comes back to the selector unless the user has moved it
    // elsewhere.
    QWidget* focus = QApplication::focusWidget();
    if (CanFocus() && (!focus || isAncestorOf(focus)))
        SetFocus();
    // The hint setting is not restored while the application is being destroyed.
    if (application && !(application->ComponentState() & csDestroying))
        application->SetShowHint(SavedShowHint);
    // The popup is hidden before OnCloseUp runs, so the handler sees DroppedDown false.
    Popup->Hide();
    if (OpenOne == this)
        OpenOne = nullptr;
    FaceImage->Invalidate();
    if (OnCloseUp)
        OnCloseUp(this, valueSelected);
}

// --- keys and focus

uint32_t TCustomSelector::GetDialogCode() const
{
    uint32_t code = TWinControl::GetDialogCode();
    // The open popup takes Return and Escape, and the arrows that move its
    // focus frame instead of the dialog's focus.
    if (DroppedDown())
        code |= DLGC_WANTALLKEYS | DLGC_WANTARROWS;
    return code;
}

void TCustomSelector::KeyDown(uint16_t& key, TShiftState shift)
{
    const TShortCut shortCut = ShortCut(key, shift);
    // F4 and Alt+Down toggle the popup whether or not it is open.
    if (shortCut == VK_F4 || shortCut == (scAlt | VK_DOWN)) {
        ButtonClick();
        key = 0;
        return;
    }
    // Only with the grid popup open do the arrows move the focus frame and Return or Space choose.
    // Any other key goes to the base class.
    if (DroppedDown() && dynamic_cast<TPopupImage*>(PopupContent)) {
        switch (shortCut) {
        case VK_LEFT: StepFocusedCell(-1, 0); break;
        case VK_RIGHT: StepFocusedCell(1, 0); break;
        case VK_UP: StepFocusedCell(0, -1); break;
        case VK_DOWN: StepFocusedCell(0, 1); break;
        case VK_RETURN:
        case VK_SPACE:
            if (FocusCol >= 0) {
                const int col = FocusCol, row = FocusRow;
                // The focused cell is copied first, then the popup closes before selecting, in the
                // same order as CellClicked.
                CloseUp(true);
                SelectCell(col, row);
            }
            break;
        default: TWinControl::KeyDown(key, shift); return;
        }
        key = 0;
        return;
    }
    TWinControl::KeyDown(key, shift);
}

void TCustomSelector::KeyPress(char32_t& key)
{
    // Escape as a character closes without a choice; when the popup is closed it does nothing.
    if (key == U'\x1b') {
        key = 0;
        CloseUp(false);
        return;
    }
    TWinControl::KeyPress(key);
}

void TCustomSelector::DoEnter()
{
    FaceImage->Invalidate();
    TWinControl::DoEnter();
}

void TCustomSelector::DoExit()
{
    // Leaving the selector closes its popup without a choice.
    CloseUp(false);
    FaceImage->Invalidate();
    TWinControl::DoExit();
}
