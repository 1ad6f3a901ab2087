/*
 * Lets the user choose and order the stations to import, working on a TStationSelection that the
 * handlers query and change. The check list shows every entry, the grid shows one row for each
 * checked entry, and the plan view draws the located stations and links the checked ones in list
 * order. Most handlers change the selection first and then refill either the whole list (ShowList)
 * or only the grid and plan (RebuildGrid) from it. Tracing a polyline on the plan picks stations
 * one at a time through the container's tracking events, gated by tracing_.
 * SelectStationsForImport runs the form and copies the result back only on OK.
 */
#include "exchange/select_stations_form.h"

#include "containers/container.h"
#include "containers/container_transformator.h"
#include "controls/images/kelvo_image_indices.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/grids/list_grid.h"
#include "foundation/geometry/rect_operations.h"
#include "foundation/storage/storage.h"
#include "platform/forms/actions.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_list_box.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/bitmap.h"
#include "platform/text/format.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/splitter.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"
#include "platform/text/text_fit.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The header texts of the grid's three columns; the constructor also measures them to size the
// columns.
const char* const GridCaptions[] = {"Номер точки", "Обратная т.", "H. прибора"};

constexpr TColor clStationBlue = 0xFF0000;  // TColor is BGR
constexpr TColor clCourseRed = 0x0000FF;

// The circle around the station the tracing end is on, in pixels.
constexpr int HighlightRadius = 5;

// Placed line points and stations coincide within this flat distance.
constexpr double SameSpot = 0.00001;

} // namespace

TSelectStationsForm::TSelectStationsForm(TComponent* AOwner, TStationSelection& Selection)
    : TForm(AOwner), Selection(Selection)
{
    SetName("SelectStationsForm");
    SetCaption("Выбор станций для импорта");
    SetPosition(poScreenCenter);
    SetConstraints({580, 258, 0, 0});
    SetClientSize(580, 357);
    SetShowHint(true);

    ActionList = new TActionList(this);
    // Makes an action on ActionList whose OnExecute calls the given pointer to member on this
    // form.
    const auto action = [this](const std::string& Name, const std::string& Hint, int Image, auto Run) {
        auto* a = new TAction(this);
        a->SetName(Name);
        a->Hint = Hint;
        a->ImageIndex = Image;
        a->SetActionList(ActionList);
        a->OnExecute = [this, Run](TObject* sender) { (this->*Run)(sender); };
        return a;
    };
    AddAction = action("AddAction", "Добавить станцию", kiAddItem, &TSelectStationsForm::AddActionExecute);
    DelAction = action("DelAction", "Удалить станцию", kiDeleteItem, &TSelectStationsForm::DelActionExecute);
    UPAction = action("UPAction", "Переместить выше", kiMoveUp, &TSelectStationsForm::UPActionExecute);
    DownAction = action("DownAction", "Переместить ниже", kiMoveDown, &TSelectStationsForm::DownActionExecute);
    // ActionListUpdate runs on every update pass of the list, so the enabled states follow the
    // selection without each handler having to set them.
    ActionList->OnUpdate = [this](TAction*, bool& handled) {
        ActionListUpdate();
        handled = true;
    };

    ToolBar1 = PlaceControl<TToolBar>(this, this, "ToolBar1", 0, 0, 580, 26);
    ToolBar1->SetAlign(alTop);
    ToolBar1->SetFlat(true);
    ToolBar1->SetImages(ImageResources()->ImageList.get());
    // A single helper makes three kinds of button: one bound to Action, a plain button with its
    // own hint, image and click handler, or a separator when both Action and Click are null.
    const auto button = [this](const std::string& Name, TAction* Action, const std::string& Hint, int Image,
                               void (TSelectStationsForm::*Click)(TObject*)) {
        auto* b = new TToolButton(this);
        b->SetName(Name);
        if (Action)
            b->SetAction(Action);
        else if (Click) {
            b->SetHint(Hint);
            b->SetImageIndex(Image);
            b->OnClick = [this, Click](TObject* sender) { (this->*Click)(sender); };
        } else
            b->SetStyle(tbsSeparator);
        b->SetParent(ToolBar1);
        return b;
    };
    button("ToolButton1", AddAction, "", -1, nullptr);
    button("ToolButton2", DelAction, "", -1, nullptr);
    button("ToolButton4", UPAction, "", -1, nullptr);
    button("ToolButton5", DownAction, "", -1, nullptr);
    button("ToolButton9", nullptr, "", -1, nullptr);
    button("ToolButton3", nullptr, "Включить все", kiCheckAll, &TSelectStationsForm::ToolButton3Click);
    button("ToolButton6", nullptr, "Исключить все", kiUncheckAll, &TSelectStationsForm::ToolButton6Click);
    button("ToolButton10", nullptr, "", -1, nullptr);
    button("ToolButton7", nullptr, "Очистить список обратных точек", kiDeleteAll,
           &TSelectStationsForm::ToolButton7Click);
    button("ToolButton12", nullptr, "", -1, nullptr);
    button("ToolButton8", nullptr, "Оттрассировать станции хода", kiTraverseOpened,
           &TSelectStationsForm::ToolButton8Click);
    button("ToolButton11", nullptr, "Вписать все точки в окно", kiFitAll, &TSelectStationsForm::ToolButton11Click);

    auto* bottom = PlaceControl<TPanel>(this, this, "BottomPanel", 0, 321, 580, 36);
    bottom->SetAlign(alBottom);
    bottom->SetBevelOuter(bvNone);
    Panel11 = PlaceControl<TPanel>(this, bottom, "Panel11", 8, 6, 300, 25);
    Panel11->SetBevelOuter(bvLowered);
    Panel11->SetAlignment(taLeftJustify);
    OKBtn = PlaceControl<TButton>(this, bottom, "OKBtn", 416, 6, 75, 25);
    OKBtn->SetCaption("OK");
    // OK and Cancel close the modal form through their ModalResult; SelectStationsForImport tests
    // only for mrOk.
    OKBtn->ModalResult = mrOk;
    OKBtn->Default = true;
    CancelBtn = PlaceControl<TButton>(this, bottom, "CancelBtn", 497, 6, 75, 25);
    CancelBtn->SetCaption("Отмена");
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;
    for (TButton* b : {OKBtn, CancelBtn})
        b->SetAnchors(akRight | akTop);

    Panel = PlaceControl<TPanel>(this, this, "Panel", 0, 26, 580, 295);
    Panel->SetAlign(alClient);
    Panel->SetBevelOuter(bvNone);
    Panel->SetBorderWidth(8);
    CheckListBox = PlaceControl<TCheckListBox>(this, Panel, "CheckListBox", 8, 8, 65, 279);
    CheckListBox->SetAlign(alLeft);
    CheckListBox->OnClick = [this](TObject* sender) { CheckListBoxClick(sender); };
    CheckListBox->OnClickCheck = [this](TObject* sender) { CheckListBoxClickCheck(sender); };
    CheckListBox->DragMode = dmAutomatic;
    // A drag is accepted only from the list onto itself and over an item other than the one being
    // dragged, so a drop on empty space or on the same item never reaches CheckListBoxDragDrop.
    CheckListBox->OnDragOver = [this](TObject*, TObject* source, int x, int y, TDragState, bool& accept) {
        const int target = CheckListBox->ItemAtPos({x, y}, true);
        accept = source == CheckListBox && target >= 0 && target != CheckListBox->ItemIndex();
    };
    CheckListBox->OnDragDrop = [this](TObject* sender, TObject* source, int x, int y) {
        CheckListBoxDragDrop(sender, source, x, y);
    };
    Splitter1 = PlaceControl<TSplitter>(this, Panel, "Splitter1", 73, 8, 3, 279);
    Splitter1->SetAlign(alLeft);
    Splitter1->SetMinSize(50);
    ListGrid = PlaceControl<TListGrid>(this, Panel, "ListGrid", 76, 8, 202, 279);
    ListGrid->SetAlign(alLeft);
    ListGrid->SetColCount(3);
    ListGrid->SetFixedCols(0);
    ListGrid->Options = goEditing | goAlwaysShowEditor | goColSizing;
    // Column 0 always edits through a pick list, column 1 only in rows for which the selection has
    // a record, and column 2, the instrument height, is always typed.
    ListGrid->OnGetEditStyle = [this](int col, int row, TEditStyle& style) {
        style = col == 2 ? esSimple : esPickList;
        if (col == 1 && !this->Selection.RowHasRecord(row))
            style = esSimple;
    };
    ListGrid->OnGetPickListItems = [this](int col, int, std::vector<std::string>& items) {
        items = this->Selection.PickList(col);
    };
    ListGrid->OnSetEditText = [this](TObject* sender, int col, int row, const std::string& value) {
        ListGridSetEditText(sender, col, row, value);
    };
    ListGrid->OnListItemsChange = [this](TObject* sender) { ListGridListitemsChange(sender); };
    Splitter2 = PlaceControl<TSplitter>(this, Panel, "Splitter2", 278, 8, 3, 279);
    Splitter2->SetAlign(alLeft);
    Splitter2->SetMinSize(100);
    Container = PlaceControl<TContainer>(this, Panel, "Container", 281, 8, 291, 279);
    Container->SetAlign(alClient);
    Container->SetSystemAxes(saXup_Yright);
    Container->SetScrollBars(ssNone);
    Container->SetMode(cmNone);
    Container->OnGetFullExtent = [this](TObject* sender, TFlatRect& extent) { ContainerGetFullExtent(sender, extent); };
    Container->OnAfterContentDraw = [this](TObject* sender) { ContainerAfterContentDraw(sender); };
    Container->OnAfterPaint = [this](TObject* sender) { ContainerAfterPaint(sender); };
    Container->OnCursorPosChange = [this](TObject* sender, const TFlatPoint& p) { ContainerCursorPosChange(sender, p); };
    Container->OnTracking = [this](TObject* sender, const TFlatPoint& previous, TFlatPoint& current) {
        ContainerTracking(sender, previous, current);
    };
    Container->OnTracked = [this](TObject* sender, TFlatPoint& p, bool& go) { ContainerTracked(sender, p, go); };
    // A click on the plan takes the focus away from the list or the grid.
    Container->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Container->SetFocus(); };

    // Keeps the widths of the list and the grid, the two that the splitters change.
    Storage1 = new TStorage(this);
    Storage1->SetName("Storage1");
    Storage1->Options = 0;
    Storage1->StoredProps = {{"CheckListBox.Width", nullptr}, {"ListGrid.Width", nullptr}};
    OnShow = [this](TObject* sender) { FormShow(sender); };

    // Each column as wide as its header text plus 8 pixels, measured in the
    // font the header is drawn in, and never narrower than the cells' own
    // margins need.
    for (int c = 0; c < 3; ++c)
        ListGrid->SetColWidths(c, std::max(CellTextWidth(*ListGrid, GridCaptions[c]) + 8,
                                           CellFitWidth(*ListGrid, GridCaptions[c])));
    // The grid widens to show its columns whole, and the form with it, so
    // that the plan view keeps its room.
    if (const int grow = ListGrid->ColumnsFitWidth() - ListGrid->Width(); grow > 0) {
        // Example: columns that need 230 pixels in a 202-pixel grid add 28 pixels to both the grid
        // and the form's client width.
        ListGrid->SetWidth(ListGrid->Width() + grow);
        SetClientSize(ClientWidth() + grow, ClientHeight());
    }
    GrowAllToFitText(*this);
    // Runs last, once every control exists, since it fills both the list and the grid.
    ShowList();
}

TSelectStationsForm::~TSelectStationsForm() = default;

// Item i of the list is entry i of the selection, with its record as the item's object;
// CheckListBoxClickCheck and the drag handlers rely on this match of indexes.
void TSelectStationsForm::ShowList()
{
    CheckListBox->Clear();
    for (const TStationSelection::TEntry& entry : Selection.Entries) {
        CheckListBox->AddItem(entry.Text, entry.Record);
        CheckListBox->SetChecked(CheckListBox->Count() - 1, entry.Checked);
    }
    CheckListBox->SetItemIndex(Selection.Selected);
    RebuildGrid();
}

// One grid row for each checked entry below the header, but never fewer than one: 3 checked
// entries give RowCount 4, none give RowCount 2 with the grid disabled and not editable. The cells
// come from GridText with grid row numbers, the header being row 0.
void TSelectStationsForm::RebuildGrid()
{
    const int rows = int(Selection.CheckedEntries().size());
    ListGrid->SetEnabled(rows > 0);
    ListGrid->Options = rows > 0 ? (goEditing | goAlwaysShowEditor | goColSizing) : goColSizing;
    ListGrid->SetRowCount(std::max(rows, 1) + 1);
    for (int c = 0; c < 3; ++c)
        ListGrid->SetCells(c, 0, GridCaptions[c]);
    for (int r = 1; r < ListGrid->RowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            ListGrid->SetCells(c, r, Selection.GridText(r, c));
    // The plan is redrawn as well, because the checked entries and their order define the red
    // course line.
    Container->RedrawAll(true, true);
}

// Only the index is set here; ShowList then moves the list's item index to it and refreshes the
// grid.
void TSelectStationsForm::SelectInList(int Entry)
{
    Selection.Selected = Entry;
    ShowList();
}

void TSelectStationsForm::FormShow(TObject*)
{
    ToolButton11Click(nullptr);
}

// Focuses the grid row of the clicked entry and keeps the current column: the row is the entry's
// place among the checked entries plus one for the header. With checked entries 0, 2 and 5,
// clicking entry 5 focuses row 3. An unchecked entry has no row, so the grid stays where it is.
void TSelectStationsForm::CheckListBoxClick(TObject*)
{
    Selection.Selected = CheckListBox->ItemIndex();
    const std::vector<int> checked = Selection.CheckedEntries();
    const auto row = std::find(checked.begin(), checked.end(), Selection.Selected);
    if (row != checked.end())
        ListGrid->FocusCell(ListGrid->Col(), int(row - checked.begin()) + 1);
}

void TSelectStationsForm::CheckListBoxClickCheck(TObject*)
{
    // The loop stops at the shorter of the list and the entries, so a mismatch never indexes past
    // either.
    for (int i = 0; i < CheckListBox->Count() && i < int(Selection.Entries.size()); ++i)
        Selection.Entries[i].Checked = CheckListBox->Checked(i);
    // The list already shows the new check, so only the grid and the plan are rebuilt.
    RebuildGrid();
}

void TSelectStationsForm::CheckListBoxDragDrop(TObject*, TObject*, int X, int Y)
{
    const int target = CheckListBox->ItemAtPos({X, Y}, true);
    // A negative index means the drop was not over an item.
    if (target < 0)
        return;
    Selection.Move(CheckListBox->ItemIndex(), target);
    ShowList();
}

// The move, add and delete actions each refill the whole list, since the order, the items and the
// selected index may all change.
void TSelectStationsForm::UPActionExecute(TObject*)
{
    Selection.MoveUp();
    ShowList();
}

void TSelectStationsForm::DownActionExecute(TObject*)
{
    Selection.MoveDown();
    ShowList();
}

void TSelectStationsForm::AddActionExecute(TObject*)
{
    Selection.Add();
    ShowList();
}

void TSelectStationsForm::DelActionExecute(TObject*)
{
    Selection.DeleteSelected();
    ShowList();
}

void TSelectStationsForm::ActionListUpdate()
{
    UPAction->SetEnabled(Selection.CanMoveUp());
    DownAction->SetEnabled(Selection.CanMoveDown());
    // Selected is negative when no entry is chosen.
    DelAction->SetEnabled(Selection.Selected >= 0);
}

void TSelectStationsForm::ListGridSetEditText(TObject*, int ACol, int ARow, const std::string& Value)
{
    // Column 2 takes the instrument height as text; if the selection rejects it by throwing, the
    // grid is rebuilt to show the stored values again and the exception goes on to the caller.
    if (ACol == 2) {
        try {
            Selection.SetInstrumentHeightText(ARow, Value);
        } catch (...) {
            RebuildGrid();
            throw;
        }
        return;
    }
    // The other columns accept only text equal to an item of the column's pick list; any other
    // text is ignored, and a match is applied by its index in that list.
    const std::vector<std::string> items = Selection.PickList(ACol);
    const auto found = std::find(items.begin(), items.end(), Value);
    if (found == items.end())
        return;
    Selection.Pick(ARow, ACol, int(found - items.begin()));
    // A pick refills the whole list, not only the grid.
    ShowList();
}

void TSelectStationsForm::ListGridListitemsChange(TObject*)
{
    // Any change to the grid's own items is answered by rebuilding it from the selection.
    RebuildGrid();
}

void TSelectStationsForm::ContainerGetFullExtent(TObject*, TFlatRect& FullExtent)
{
    // The extent is the union of the flat positions of the entries that have a record with both
    // coordinates set; a NaN coordinate leaves the entry out. The first such point replaces the
    // extent when it is still empty.
    TContainerTransformator& transformator = Container->GetTransformator(0);
    for (const TStationSelection::TEntry& entry : Selection.Entries) {
        if (!entry.Record || std::isnan(entry.Record->Position.X) || std::isnan(entry.Record->Position.Y))
            continue;
        const TFlatPoint p = transformator.ModelPointToFlat(entry.Record->Position);
        const TFlatRect spot = MakeFlatRect(p.X, p.Y, p.X, p.Y);
        FullExtent = IsEmptyFlatRect(FullExtent) ? spot : FlatRectUnion(FullExtent, spot);
    }
}

void TSelectStationsForm::ContainerAfterContentDraw(TObject*)
{
    // Draws into the content bitmap in two passes: first each located station as a hollow blue
    // mark with its text, then each checked, located one again as a filled red mark, joined to the
    // previous one by a line. Entries that are unchecked or not located are skipped, so the line
    // runs straight to the next checked station in list order.
    TCanvas& canvas = Container->GetContentBitmap().Canvas();
    TContainerTransformator& transformator = Container->GetTransformator(0);
    canvas.Font.Name = "Arial";
    canvas.Font.SetSize(8);
    canvas.Brush.Style = bsClear;
    const auto mark = [&](const TStationSelection::TEntry& entry, TColor color, bool filled) {
        const TPoint d = transformator.ModelPointToDevice(entry.Record->Position);
        canvas.Pen.Color = color;
        canvas.Pen.Style = psSolid;
        canvas.Brush.Style = filled ? bsSolid : bsClear;
        canvas.Brush.Color = color;
        // A 5-pixel box around the station's device point.
        canvas.Ellipse(d.X - 2, d.Y - 2, d.X + 3, d.Y + 3);
        canvas.Brush.Style = bsClear;
        canvas.Font.Color = color;
        // The text's bottom lies one pixel below the point, so it reads above and to the right of
        // the mark.
        canvas.TextOut(d.X + 1, d.Y + 1 - canvas.TextHeight(entry.Text), entry.Text);
        return d;
    };
    const auto known = [](const TStationSelection::TEntry& entry) {
        return entry.Record && !std::isnan(entry.Record->Position.X) && !std::isnan(entry.Record->Position.Y);
    };
    for (const auto& entry : Selection.Entries)
        if (known(entry))
            mark(entry, clStationBlue, false);
    bool first = true;
    TPoint previous{};
    for (const auto& entry : Selection.Entries) {
        if (!entry.Checked || !known(entry))
            continue;
        const TPoint d = mark(entry, clCourseRed, true);
        if (!first) {
            canvas.Pen.Color = clCourseRed;
            canvas.MoveTo(previous.X, previous.Y);
            canvas.LineTo(d.X, d.Y);
        }
        previous = d;
        first = false;
    }
}

void TSelectStationsForm::ContainerAfterPaint(TObject*)
{
    // The highlight is drawn on the container's own canvas after each paint, outside the content
    // bitmap, so moving it calls only for an Invalidate from SetHighlight.
    if (!highlight_)
        return;
    TCanvas& canvas = *Container->Canvas();
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsClear;
    canvas.Ellipse(highlight_->X - HighlightRadius, highlight_->Y - HighlightRadius, highlight_->X + HighlightRadius + 1,
                   highlight_->Y + HighlightRadius + 1);
}

void TSelectStationsForm::SetHighlight(const std::optional<TPoint>& Position)
{
    // Returns early when both are empty or both are set to the same pixel, so the tracking handler
    // does not repaint on every mouse move near the same station.
    if (highlight_.has_value() == Position.has_value() &&
        (!Position || (highlight_->X == Position->X && highlight_->Y == Position->Y)))
        return;
    highlight_ = Position;
    Container->Invalidate();
}

void TSelectStationsForm::ContainerCursorPosChange(TObject*, const TFlatPoint& FlatPos)
{
    // The caption labels flat Y as X and flat X as Y, matching the plan's X-up, Y-right axes.
    Panel11->SetCaption(Format(" X = %8.3f; Y = %8.3f", {FlatPos.Y, FlatPos.X}));
}

void TSelectStationsForm::ToolButton3Click(TObject*)
{
    Selection.CheckAll(true);
    // The list is refilled so that its check boxes show the new checks.
    ShowList();
}

void TSelectStationsForm::ToolButton6Click(TObject*)
{
    Selection.CheckAll(false);
    ShowList();
}

void TSelectStationsForm::ToolButton7Click(TObject*)
{
    Selection.ClearBackRows();
    // Clearing the back points changes only grid cells, so the list is left as it is.
    RebuildGrid();
}

void TSelectStationsForm::ToolButton8Click(TObject*)
{
    // While TrackModelPolyline runs, ContainerTracking snaps the line's moving end to the nearest
    // station not yet picked and ContainerTracked adds each placed point that lies on a station.
    // The guard's destructor clears tracing_ and the highlight however the tracking ends. An
    // EAbort is swallowed; any other exception leaves after the guard has run and skips
    // FinishTrace.
    SetHighlight(std::nullopt);
    {
        tracing_ = true;
        struct TTracingEnd {
            TSelectStationsForm& Form;
            ~TTracingEnd()
            {
                Form.tracing_ = false;
                Form.SetHighlight(std::nullopt);
            }
        } end{*this};
        try {
            Container->TrackModelPolyline(stPolyLine, 0);
        } catch (const EAbort&) {
            // Ending the line without enough points still ends the tracing.
        }
    }
    Selection.FinishTrace();
    ShowList();
}

void TSelectStationsForm::ToolButton11Click(TObject*)
{
    // After the zoom to all located stations, one zoom out step moves the outermost ones off the
    // border of the view.
    Container->ZoomToFullExtent(0);
    Container->ZoomOut(0, false);
}

void TSelectStationsForm::ContainerTracking(TObject*, const TFlatPoint&, TFlatPoint& CurrentPos)
{
    // Outside a tracing the position passes through unchanged.
    if (!tracing_)
        return;
    TContainerTransformator& transformator = Container->GetTransformator(0);
    const TModelPoint model = transformator.FlatPointToModel(CurrentPos);
    // The pick tolerance is asked for at the cursor's model point. The nearest unpicked station
    // within it takes the moving end: CurrentPos moves onto that station and the highlight circle
    // is drawn there. With no station in reach the highlight goes and the position is left as it
    // is.
    const int station = Selection.NearestUnpicked(model, Container->GetModelPickTolerance(model, 0));
    if (station < 0) {
        SetHighlight(std::nullopt);
        return;
    }
    CurrentPos = transformator.ModelPointToFlat(Selection.Entries[station].Record->Position);
    SetHighlight(Container->FlatToDevice(CurrentPos));
}

void TSelectStationsForm::ContainerTracked(TObject*, TFlatPoint& FlatPos, bool& Continue)
{
    if (!tracing_)
        return;
    TContainerTransformator& transformator = Container->GetTransformator(0);
    const TModelPoint model = transformator.FlatPointToModel(FlatPos);
    const int station = Selection.NearestUnpicked(model, Container->GetModelPickTolerance(model, 0));
    if (station >= 0) {
        const TFlatPoint spot = transformator.ModelPointToFlat(Selection.Entries[station].Record->Position);
        // Only a point placed where ContainerTracking snapped it, within SameSpot of the station's
        // flat position, is added to the picks.
        if (std::hypot(spot.X - FlatPos.X, spot.Y - FlatPos.Y) < SameSpot) {
            Selection.AddPicked(station);
            return;
        }
    }
    // Not on a station: the point is taken back out of the line.
    Continue = false;
}

// Builds a selection from the current stations and the file's points and shows the form modally.
// Stations is replaced by the selection's result only on OK and is left as it was otherwise. The
// form has no owner and is destroyed by the unique_ptr on each return.
bool SelectStationsForImport(TImportStationList& Stations, const TImportStationList& FilePoints)
{
    TStationSelection selection(Stations, FilePoints);
    const auto form = std::make_unique<TSelectStationsForm>(nullptr, selection);
    if (form->ShowModal() != mrOk)
        return false;
    Stations = selection.Result();
    return true;
}
