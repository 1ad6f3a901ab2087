/*
 * Runs the column-layout dialog. Start lists the column kinds by their stored Order, and the grid
 * handlers either toggle Visible and Editable in the working copy or move kinds within Rows by
 * buttons, Ctrl+Up, Ctrl+Down or drag and drop. Layout is indexed by kind while the grid is
 * indexed by row, so each handler maps a row to its kind through Rows first. Result turns the
 * final row positions into orders, which EditColumnLayout writes back only on OK.
 */
#include "editor/dialogs/column_layout_dialog.h"

#include "controls/grids/rich_grid.h"
#include "controls/windows/themed_parts.h"
#include "platform/forms/actions.h"
#include "platform/widgets/buttons.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/system_metrics.h"
#include "platform/drawing/themes.h"
#include "platform/widgets/speed_button.h"
#include "platform/system/virtual_keys.h"
#include "platform/text/text_fit.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace {

// Packs kind numbers into a mask with bit k set for kind k; e.g. {0, 2} gives binary 101, that is
// 5. Every kind must be below 32, the width of the mask.
constexpr uint32_t KindSet(std::initializer_list<int> Kinds)
{
    uint32_t set = 0;
    for (const int kind : Kinds)
        set |= 1u << kind;
    return set;
}

// Every survey-grid kind is also an input kind; the input set adds kinds 3, 5, 6, 8 and 14, which
// only an all-columns layout lists.
constexpr uint32_t SurveyGridKinds = KindSet({0, 1, 2, 4, 7, 11, 13, 21, 24, 25, 26, 30});
constexpr uint32_t InputKinds = KindSet({0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 13, 14, 21, 24, 25, 26, 30});

// The grid's columns: the kind's name and its two check boxes.
constexpr int NameColumn = 0;
constexpr int VisibleColumn = 1;
constexpr int InputColumn = 2;

// How far one drag-over step scrolls the grid.
constexpr int DragScrollStep = 10;

// A black arrow, up or down, on a transparent 9 x 9 glyph.
void DrawArrowGlyph(TSpeedButton& Button, bool Up)
{
    TBitmap& glyph = Button.Glyph();
    glyph.SetSize(9, 9);
    TCanvas& canvas = glyph.Canvas();
    canvas.Brush.Color = clWhite;
    canvas.FillRect({0, 0, 9, 9});
    canvas.Brush.Color = clBlack;
    canvas.Pen.Color = clBlack;
    const TPoint up[] = {{4, 1}, {8, 5}, {0, 5}};
    const TPoint down[] = {{0, 3}, {8, 3}, {4, 7}};
    canvas.Polygon(Up ? up : down);
    glyph.Transparent = true;
    glyph.SetTransparentColor(clWhite);
}

} // namespace

// A kind outside 0 to ColumnKindCount - 1 is never in either set, and the range test keeps the
// shift from running on it.
bool IsSurveyGridKind(int Kind) { return Kind >= 0 && Kind < ColumnKindCount && (SurveyGridKinds >> Kind & 1); }

bool IsInputKind(int Kind) { return Kind >= 0 && Kind < ColumnKindCount && (InputKinds >> Kind & 1); }

// Centres the box, rounding down, then shifts it one pixel right; e.g. a cell 100..172 with a
// 13-pixel box gives (272 - 13) / 2 + 1 = 130.
int CheckBoxLeft(int CellLeft, int CellRight, int BoxWidth) { return (CellLeft + CellRight - BoxWidth) / 2 + 1; }

// Integer halving and the strict left bound make the range BoxWidth - 1 pixels wide for odd
// widths; e.g. centre 136, width 13 accepts X from 131 to 142.
bool CheckBoxHit(int Center, int BoxWidth, int X) { return Center - BoxWidth / 2 < X && X <= Center + BoxWidth / 2; }

// Lays out the dialog in code; each event goes to the member handler of the same name through a
// lambda that captures this.
TGeoBookParams::TGeoBookParams(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Параметры журнала");
    SetBorderStyle(bsSizeable);
    SetPosition(poScreenCenter);
    SetShowHint(true);
    SetConstraints({292, 300, 300, 0});
    SetClientSize(292, 380);
    OnDragOver = [this](TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept) {
        FormDragOver(sender, source, x, y, state, accept);
    };

    ActionList = new TActionList(this);
    ActionList->SetName("ActionList");
    ActionUP = new TAction(this);
    ActionUP->SetName("ActionUP");
    ActionUP->Hint = "Переместить выше в списке";
    ActionUP->SetShortCut(ShortCut(VK_UP, ssCtrl));
    ActionUP->OnUpdate = [this](TObject* sender) { ActionUPUpdate(sender); };
    ActionUP->OnExecute = [this](TObject* sender) { ActionUPExecute(sender); };
    ActionUP->SetActionList(ActionList);
    ActionDown = new TAction(this);
    ActionDown->SetName("ActionDown");
    ActionDown->Hint = "Переместить ниже в списке";
    ActionDown->SetShortCut(ShortCut(VK_DOWN, ssCtrl));
    ActionDown->OnUpdate = [this](TObject* sender) { ActionDownUpdate(sender); };
    ActionDown->OnExecute = [this](TObject* sender) { ActionDownExecute(sender); };
    ActionDown->SetActionList(ActionList);

    SpeedButtonUP = PlaceControl<TSpeedButton>(this, this, "SpeedButtonUP", 8, 5, 23, 22);
    SpeedButtonDown = PlaceControl<TSpeedButton>(this, this, "SpeedButtonDown", 32, 5, 23, 22);
    // The speed buttons are not linked to the actions: a click first re-runs the action's update
    // and then executes only if it stays enabled, so a button can never move a row past either
    // end.
    for (auto [button, action] : {std::pair{SpeedButtonUP, ActionUP}, std::pair{SpeedButtonDown, ActionDown}}) {
        button->Flat = true;
        button->SetHint(action->Hint);
        // Captured by an initializer, as Clang 14 captures no structured
        // binding by name.
        button->OnClick = [action = action](TObject*) {
            action->Update();
            if (action->Enabled())
                action->Execute();
        };
        DrawArrowGlyph(*button, action == ActionUP);
    }

    RichGrid = PlaceControl<TRichGrid>(this, this, "RichGrid", 8, 32, 276, 308);
    RichGrid->SetAnchors(akLeft | akTop | akRight | akBottom);
    RichGrid->GridLines = false;
    RichGrid->DragMode = dmAutomatic;
    RichGrid->SetAllowEdit(false);
    RichGrid->HideSelection = false;
    const struct {
        const char* Caption;
        int Width;
    } columns[] = {{"Параметр", 130}, {"Видимость", 72}, {"Ввод", 50}};
    for (const auto& c : columns) {
        TListColumn* column = RichGrid->Columns().Add();
        column->SetCaption(c.Caption);
        column->SetWidth(c.Width);
    }
    RichGrid->ColumnByDataIndex(VisibleColumn)->SetStyle(gcsOwnerDraw);
    RichGrid->ColumnByDataIndex(InputColumn)->SetStyle(gcsOwnerDraw);
    RichGrid->OnGetCellText = [this](TObject* sender, int row, int column, std::string& text) {
        RichGridGetCellText(sender, row, column, text);
    };
    RichGrid->OnDrawCell = [this](TObject* sender, int row, int column, int image, int state, const TRect& rect,
                                  bool& defaultDraw) {
        RichGridDrawCell(sender, row, column, image, state, rect, defaultDraw);
    };
    RichGrid->OnSelectCell = [this](TObject* sender, int row, int column, bool& canSelect) {
        RichGridSelectCell(sender, row, column, canSelect);
    };
    RichGrid->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        RichGridMouseDown(sender, button, shift, x, y);
    };
    RichGrid->OnDragOver = [this](TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept) {
        RichGridDragOver(sender, source, x, y, state, accept);
    };
    RichGrid->OnDragDrop = [this](TObject* sender, TObject* source, int x, int y) {
        RichGridDragDrop(sender, source, x, y);
    };

    ButtonReset = PlaceControl<TButton>(this, this, "ButtonReset", 8, 348, 75, 25);
    ButtonReset->SetCaption("Сброс");
    ButtonReset->SetAnchors(akLeft | akBottom);
    ButtonReset->OnClick = [this](TObject* sender) { ButtonResetClick(sender); };
    OKBtn = PlaceControl<TButton>(this, this, "OKBtn", 128, 348, 75, 25);
    OKBtn->SetCaption("OK");
    OKBtn->ModalResult = mrOk;
    OKBtn->Default = true;
    CancelBtn = PlaceControl<TButton>(this, this, "CancelBtn", 209, 348, 75, 25);
    CancelBtn->SetCaption("Отмена");
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;
    for (TButton* button : {OKBtn, CancelBtn})
        button->SetAnchors(akRight | akBottom);
    GrowColumnsToCaptions(*RichGrid);
    GrowAllToFitText(*this);
}

// The system's menu check-mark width serves both painting and hit-testing, so the drawn box and
// the clickable range stay the same size.
int TGeoBookParams::CheckBoxSize() { return GetSystemMetrics(SM_CXMENUCHECK); }

// Rows is rebuilt on every call in ascending kind order; the stable sort then keeps kinds with
// equal Order in that order.
void TGeoBookParams::Start(const TColumnLayout& Current, const TColumnLayout& DefaultLayout, bool AllColumns)
{
    Layout = Current;
    Defaults = DefaultLayout;
    Rows.clear();
    for (int kind = 0; kind < ColumnKindCount; ++kind)
        if (AllColumns || IsSurveyGridKind(kind))
            Rows.push_back(kind);
    RichGrid->SetRowCount(int(Rows.size()));
    SortRows();
    RichGrid->SetRowSelect(true);
}

// Renumbers the listed kinds 0 to n - 1 by row, so gaps and ties in the stored orders vanish; e.g.
// rows showing kinds 4, 0, 7 give them orders 0, 1, 2. Kinds not listed keep the Order they came
// with.
TColumnLayout TGeoBookParams::Result() const
{
    TColumnLayout result = Layout;
    for (size_t row = 0; row < Rows.size(); ++row)
        result[size_t(Rows[row])].Order = uint8_t(row);
    return result;
}

// Stable, so kinds with equal Order keep their present relative position; after a reset this puts
// the rows in the default order.
void TGeoBookParams::SortRows()
{
    std::stable_sort(Rows.begin(), Rows.end(),
                     [this](int a, int b) { return Layout[size_t(a)].Order < Layout[size_t(b)].Order; });
    RichGrid->Invalidate();
}

// Gives -1 when nothing is selected, which every move handler checks.
int TGeoBookParams::SelectedRow() const
{
    const TListItem* item = RichGrid->Selected();
    return item ? item->Index() : -1;
}

// Both indices must lie within Rows; erasing first and then inserting at To lands the kind exactly
// on row To, e.g. moving row 1 to 3 in [a, b, c, d] gives [a, c, d, b].
void TGeoBookParams::MoveRow(int From, int To)
{
    const int kind = Rows[size_t(From)];
    Rows.erase(Rows.begin() + From);
    Rows.insert(Rows.begin() + To, kind);
    RichGrid->SetRow(To);
    RichGrid->Invalidate();
}

void TGeoBookParams::RichGridGetCellText(TObject*, int Row, int Column, std::string& Text)
{
    if (Column == NameColumn && Row >= 0 && Row < int(Rows.size()))
        Text = ColumnCaptions[size_t(Rows[size_t(Row)])];
}

void TGeoBookParams::RichGridDrawCell(TObject*, int Row, int Column, int, int, const TRect& Rect, bool& DefaultDraw)
{
    // The background is filled for every cell, so a cell left without a box shows only the
    // background.
    DefaultDraw = false;
    TCanvas& canvas = *RichGrid->Canvas();
    canvas.FillRect(Rect);
    if (Row < 0 || Row >= int(Rows.size()))
        return;
    const int kind = Rows[size_t(Row)];
    const TColumnLayoutRecord& record = Layout[size_t(kind)];
    // State: 0 clear, 1 checked, 2 greyed.
    int state;
    bool enabled = true;
    if (Column == VisibleColumn) {
        state = record.Visible ? 1 : 0;
    } else if (!IsInputKind(kind)) {
        return;
    } else if (record.Visible) {
        state = record.Editable ? 1 : 0;
    } else {
        state = 2;
        enabled = false;
    }
    const int size = CheckBoxSize();
    const int left = CheckBoxLeft(Rect.Left, Rect.Right, size);
    TRect box{left, Rect.Top, left + size, Rect.Top + size};
    if (ThemesEnabled()) {
        DrawThemedGlyph(RichGrid, canvas, box, TThemedGlyph::CheckBox, state, enabled, false, false);
        return;
    }
    // Without themes the classic frame control draws the box; the grey state is a checked
    // three-state button.
    unsigned flags = state == 2 ? DFCS_BUTTON3STATE | DFCS_CHECKED : DFCS_BUTTONCHECK | (state ? DFCS_CHECKED : 0);
    if (!enabled)
        flags |= DFCS_INACTIVE;
    DrawFrameControl(canvas.GetHandle(), box, DFC_BUTTON, flags);
}

void TGeoBookParams::RichGridSelectCell(TObject*, int, int Column, bool& CanSelect)
{
    // Clicks on the box columns cannot select their cells; RichGridMouseDown handles them.
    CanSelect = Column == NameColumn;
}

void TGeoBookParams::RichGridMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    int column, row;
    // Only clicks within a box's horizontal range count; the height is not checked beyond the
    // click falling in a cell of a listed row.
    if (!RichGrid->CellAt({X, Y}, column, row) || row >= int(Rows.size()) || column == NameColumn)
        return;
    const TRect cell = RichGrid->GetCellRect(column, row);
    if (!CheckBoxHit((cell.Left + cell.Right) / 2, CheckBoxSize(), X))
        return;
    const int kind = Rows[size_t(row)];
    TColumnLayoutRecord& record = Layout[size_t(kind)];
    // Toggling Visible repaints both boxes, since the Input box greys with it; an Input click does
    // nothing while the column is hidden or for kinds without that box, matching what
    // RichGridDrawCell shows.
    if (column == VisibleColumn) {
        record.Visible = !record.Visible;
        RichGrid->InvalidateCell(VisibleColumn, row);
        RichGrid->InvalidateCell(InputColumn, row);
    } else if (record.Visible && IsInputKind(kind)) {
        record.Editable = !record.Editable;
        RichGrid->InvalidateCell(InputColumn, row);
    }
}

void TGeoBookParams::RichGridDragOver(TObject*, TObject* Source, int X, int Y, TDragState, bool& Accept)
{
    Accept = false;
    if (Source != RichGrid)
        return;
    const TListItem* top = RichGrid->TopItem();
    if (!top)
        return;
    // Above the rows (the header) the grid scrolls up while it can.
    if (Y < top->DisplayRect(drBounds).Top) {
        if (top->Index() > 0)
            RichGrid->Scroll(0, -DragScrollStep);
        return;
    }
    // The drop target is a row of this grid other than the dragged one, at or below the top
    // visible row.
    const TListItem* target = RichGrid->GetItemAt(X, Y);
    Accept = target && target->Index() != SelectedRow() && target->Index() >= top->Index();
}

void TGeoBookParams::RichGridDragDrop(TObject*, TObject* Source, int X, int Y)
{
    // Drops the selected row onto the row under the pointer; a drop off the rows or without a
    // selection does nothing.
    const TListItem* target = RichGrid->GetItemAt(X, Y);
    const int from = SelectedRow();
    if (Source == RichGrid && target && from >= 0)
        MoveRow(from, target->Index());
}

void TGeoBookParams::FormDragOver(TObject*, TObject* Source, int, int Y, TDragState, bool& Accept)
{
    Accept = false;
    // Only a drag from the grid that is below its bottom edge scrolls, one step per drag-over
    // event, while rows remain hidden below; the form never accepts the drop itself.
    if (Source != RichGrid || Y < RichGrid->Top() + RichGrid->Height())
        return;
    const TListItem* top = RichGrid->TopItem();
    if (top && top->Index() + RichGrid->VisibleRowCount() < RichGrid->RowCount())
        RichGrid->Scroll(0, DragScrollStep);
}

void TGeoBookParams::ActionUPUpdate(TObject*)
{
    ActionUP->SetEnabled(SelectedRow() > 0);
    SpeedButtonUP->SetEnabled(ActionUP->Enabled());
}

void TGeoBookParams::ActionUPExecute(TObject*)
{
    if (const int row = SelectedRow(); row > 0)
        MoveRow(row, row - 1);
}

void TGeoBookParams::ActionDownUpdate(TObject*)
{
    const int row = SelectedRow();
    ActionDown->SetEnabled(row >= 0 && row + 1 < int(Rows.size()));
    SpeedButtonDown->SetEnabled(ActionDown->Enabled());
}

void TGeoBookParams::ActionDownExecute(TObject*)
{
    if (const int row = SelectedRow(); row >= 0 && row + 1 < int(Rows.size()))
        MoveRow(row, row + 1);
}

void TGeoBookParams::ButtonResetClick(TObject*)
{
    // Restores visibility, input and order together, then re-sorts; the set of listed kinds stays
    // as Start made it.
    Layout = Defaults;
    SortRows();
}

bool EditColumnLayout(TColumnLayout& Layout, const TColumnLayout& Defaults, bool AllColumns)
{
    // The dialog lives only for this call; Layout is written only when it closes with OK.
    const auto form = std::make_unique<TGeoBookParams>(nullptr);
    form->Start(Layout, Defaults, AllColumns);
    if (form->ShowModal() != mrOk)
        return false;
    Layout = form->Result();
    return true;
}
