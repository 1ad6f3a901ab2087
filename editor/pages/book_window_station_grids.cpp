// The cells of the stations page's three grids: their texts, the editors
// laid over them, accepted edits and the walk to the next cell, Delete, the
// row selection and the cells' look (shared with the survey-points grid).

#include "editor/window/geodesy_book_form.h"

#include "controls/edits/angle_edit.h"
#include "controls/edits/float_edit.h"
#include "controls/images/kelvo_image_indices.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/grids/rich_grid.h"
#include "controls/edits/text_edits.h"
#include "editor/dialogs/column_transform_dialog.h"
#include "editor/pages/next_cell_walk.h"
#include "editor/pages/station_rows.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "platform/forms/actions.h"
#include "platform/widgets/list_view.h"
#include "platform/forms/menus.h"
#include "platform/text/float_text.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/tool_button.h"
#include "platform/system/virtual_keys.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "survey/value_text.h"

#include <algorithm>
#include <cmath>

namespace {

// Delete clears a cell only when none of Shift, Alt and Ctrl is held.
constexpr TShiftState Modifiers = ssShift | ssAlt | ssCtrl;

// The background of the start and end grids.
constexpr TColor EndsGridColor = 0xEFF7F8;

// These kinds are edited in AngleEditDefault and read back through TypedAngleInput; every other
// kind apart from names and codes uses the number editor.
bool IsAngleKind(int Kind)
{
    return Kind == ckAngle || Kind == ckVertAngle || Kind == ckBackVertAngle || Kind == ckDirAngle;
}

// Clears the window's Return mark when an edit ends, however it ends.
class TPendingWalkScope {
public:
    explicit TPendingWalkScope(bool& Pending) : pending_(Pending) {}
    ~TPendingWalkScope() { pending_ = false; }
    // Not copyable, so exactly one scope resets the flag it holds.
    TPendingWalkScope(const TPendingWalkScope&) = delete;
    TPendingWalkScope& operator=(const TPendingWalkScope&) = delete;

private:
    bool& pending_;
};

} // namespace

// Creates the three hidden in-place editors shared by all grids, the link popup and the
// fill-column action. It hooks every grid's text, edit, key and look handlers to the form; the
// start-edit handlers later choose one editor and hand it to the grid.
void TGeodesyBookForm::CreateStationGrids()
{
    ComplexEditDefault = new TComplexEdit(this);
    ComplexEditDefault->SetName("ComplexEditDefault");
    ComplexEditDefault->SetBorderStyle(bsNone);
    ComplexEditDefault->SetArrowsShow(false);
    ComplexEditDefault->OnButtonClick = [this](TObject* s) { ComplexEditDefaultButtonClick(s); };
    FloatEditDefault = new TFloatEdit(this);
    FloatEditDefault->SetName("FloatEditDefault");
    FloatEditDefault->SetBorderStyle(bsNone);
    // An empty number is allowed and no range is enforced, so a value can be cleared and any
    // magnitude typed.
    FloatEditDefault->SetAllowNone(true);
    FloatEditDefault->SetRangeCheck(false);
    AngleEditDefault = new TAngleEdit(this);
    AngleEditDefault->SetName("AngleEditDefault");
    AngleEditDefault->SetBorderStyle(bsNone);
    AngleEditDefault->SetAllowNone(true);
    // What is typed reaches the angle parser as typed (TypedAngleInput).
    AngleEditDefault->SetKeepTypedParts(true);
    // Each editor stays hidden until a grid places it over the cell being edited.
    for (TWinControl* editor : std::initializer_list<TWinControl*>{ComplexEditDefault, FloatEditDefault, AngleEditDefault})
        editor->Hide();

    PopupMenuLinks = new TPopupMenu(this);
    PopupMenuLinks->SetName("PopupMenuLinks");
    PopupMenuLinks->Images = ImageResources()->ImageList.get();
    FillValueAction = AddAction("FillValueAction", "Заполнить столбец", [this](TObject*) { TransformColumn(*this); },
                                [this](TObject* s) { FillValueActionUpdate(s); });
    EditModeButton->OnClick = [this](TObject* s) { EditModeButtonClick(s); };

    // Rows of the stations grid come into being only as they are drawn or
    // asked for: a long traverse keeps no texts of rows never seen.
    PointsRichGrid->SetOwnerData(true);
    PointsRichGrid->OnGetCellText = [this](TObject* s, int row, int column, std::string& text) {
        PointsRichGridGetCellText(s, row, column, text);
    };
    PointsRichGrid->OnStartEdit = [this](TObject* s, int row, int column, const std::string& text, const TRect& rect,
                                         TWinControl*& editor, bool& allow) {
        PointsRichGridStartEdit(s, row, column, text, rect, editor, allow);
    };
    PointsRichGrid->OnStopEdit = [this](TObject* s, int row, int column, std::string& text, bool accept) {
        PointsRichGridStopEdit(s, row, column, text, accept);
    };
    PointsRichGrid->OnSelectCell = [this](TObject* s, int row, int column, bool& can) {
        PointsRichGridSelectCell(s, row, column, can);
    };
    PointsRichGrid->OnColumnResized = [this](TObject* s, int column) { PointsRichGridColumnResized(s, column); };
    PointsRichGrid->OnEnter = [this](TObject* s) { PointsRichGridEnter(s); };

    StartPointsGrid->OnGetCellText = [this](TObject* s, int row, int column, std::string& text) {
        StartPointsGridGetCellText(s, row, column, text);
    };
    EndPointsGrid->OnGetCellText = [this](TObject* s, int row, int column, std::string& text) {
        EndPointsGridGetCellText(s, row, column, text);
    };
    StartPointsGrid->OnStopEdit = [this](TObject* s, int row, int column, std::string& text, bool accept) {
        StartPointsGridStopEdit(s, row, column, text, accept);
    };
    EndPointsGrid->OnStopEdit = [this](TObject* s, int row, int column, std::string& text, bool accept) {
        EndPointsGridStopEdit(s, row, column, text, accept);
    };
    StartPointsGrid->OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) {
        StartPointsGridKeyDown(s, key, shift);
    };
    EndPointsGrid->OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) {
        EndPointsGridKeyDown(s, key, shift);
    };
    for (TRichGrid* grid : {StartPointsGrid, EndPointsGrid}) {
        // Their two rows always fit; in a narrow window the columns scroll
        // sideways, with the scroll bar in the room the panel keeps below.
        grid->SetColor(EndsGridColor);
        grid->OnStartEdit = [this](TObject* s, int row, int column, const std::string& text, const TRect& rect,
                                   TWinControl*& editor, bool& allow) {
            StartPointsGridStartEdit(s, row, column, text, rect, editor, allow);
        };
    }
    // Run once at creation with column 0, as if that column had been resized.
    StartPointsGridColumnResized(StartPointsGrid, 0);
    // All four grids share one look handler, which tells them apart by the sender.
    for (TRichGrid* grid : {StartPointsGrid, EndPointsGrid, PointsRichGrid, SurveyPointRichGrid})
        grid->OnGetCellLook = [this](TObject* s, int row, int column, bool selected, TFont& font, TColor& color) {
            SurveyPointRichGridGetCellLook(s, row, column, selected, font, color);
        };
}

// ------------------------------------------------------------------ texts

void TGeodesyBookForm::PointsRichGridGetCellText(TObject*, int Row, int Column, std::string& Text)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    // With no active traverse, or on a cell IsCellUsed rejects, the grid shows an empty cell.
    if (!traverse || !IsCellUsed(PointsRichGrid, {.Row = Row, .Column = Column})) {
        Text.clear();
        return;
    }
    // StationCellText gets the row and the column's kind looked up in StationColumns.
    Text = StationCellText(*traverse, Row, GetColumnKind(StationColumns, Column));
}

void TGeodesyBookForm::StartPointsGridGetCellText(TObject*, int Row, int Column, std::string& Text)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    // Both end grids read through EndsCellText and differ only in the TEndsGrid side passed.
    Text = traverse ? EndsCellText(*traverse, TEndsGrid::Start, Row, Column) : std::string();
}

void TGeodesyBookForm::EndPointsGridGetCellText(TObject*, int Row, int Column, std::string& Text)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    Text = traverse ? EndsCellText(*traverse, TEndsGrid::End, Row, Column) : std::string();
}

// ---------------------------------------------------------------- editors

void TGeodesyBookForm::ChooseCellEditor(int Kind, const std::string& Text, TWinControl*& Editor)
{
    // Point names and type codes share ComplexEditDefault; for a type code it shows a three-dots
    // button and its text field is disabled.
    if (Kind == ckNumber || Kind == ckType) {
        const bool code = Kind == ckType;
        ComplexEditDefault->SetText(Text);
        ComplexEditDefault->SetButtonShow(code);
        if (code) {
            TBitmap dots;
            ImageResources()->ImageList->GetBitmap(kiThreeDots, dots);
            ComplexEditDefault->SetButtonBitmap(&dots);
        }
        // A name is typed; a code is only chosen in its dialog.
        ComplexEditDefault->SetEditorEnabled(!code);
        // Type codes are drawn in black, typed names in red.
        ComplexEditDefault->SetFontColor(code ? clBlack : clRed);
        Editor = ComplexEditDefault;
    } else if (IsAngleKind(Kind)) {
        AngleEditDefault->SetRadians(StrToAngleDef(Text, 0));
        AngleEditDefault->SetSecondsDigits(0);
        const int mode = DefaultAngleMode;
        // DefaultAngleMode picks the precision: modes up to 2 show degrees, 3 and 4 show degrees
        // and minutes, and 5 and up show degrees, minutes and seconds. From mode 7 on, seconds get
        // mode minus 6 decimals, so mode 8 gives 2, while modes 5 and 6 keep the 0 set above.
        if (mode <= 2)
            AngleEditDefault->SetPrecision(apDegrees);
        else if (mode <= 4)
            AngleEditDefault->SetPrecision(apDegreesMinutes);
        else {
            AngleEditDefault->SetPrecision(apDegreesMinutesSeconds);
            if (mode >= 7)
                AngleEditDefault->SetSecondsDigits(mode - 6);
        }
        Editor = AngleEditDefault;
    } else {
        // Any other kind is a number shown with DefaultNumberPrecision digits.
        FloatEditDefault->SetDigits(DefaultNumberPrecision);
        FloatEditDefault->SetText(Text);
        Editor = FloatEditDefault;
    }
}

void TGeodesyBookForm::PointsRichGridStartEdit(TObject*, int Row, int Column, const std::string& CellText,
                                               const TRect&, TWinControl*& Editor, bool& AllowEdit)
{
    const TGridCell cell{.Row = Row, .Column = Column};
    // Only cells that are used and not read-only can be edited; the look handler and the next-cell
    // walk apply the same two checks.
    AllowEdit = IsCellUsed(PointsRichGrid, cell) && !IsCellReadOnly(PointsRichGrid, cell);
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!AllowEdit || !traverse)
        return;
    // The grid has two rows per station, so Row / 2 below is the station index: rows 6 and 7 both
    // edit station 3.
    const int kind = GetColumnKind(StationColumns, Column);
    // A special point without a number shows its role; the edit starts
    // from the number itself.
    const std::string text = kind == ckNumber ? StationRowPoints(*traverse, Row / 2).SQ->Number : CellText;
    ChooseCellEditor(kind, text, Editor);
}

void TGeodesyBookForm::StartPointsGridStartEdit(TObject* Sender, int Row, int Column, const std::string& CellText,
                                                const TRect&, TWinControl*& Editor, bool& AllowEdit)
{
    auto* grid = static_cast<TRichGrid*>(Sender);
    const TGridCell cell{.Row = Row, .Column = Column};
    AllowEdit = IsCellUsed(grid, cell) && !IsCellReadOnly(grid, cell);
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!AllowEdit || !traverse)
        return;
    // The sender tells the start grid from the end grid.
    const TEndsGrid ends = grid == StartPointsGrid ? TEndsGrid::Start : TEndsGrid::End;
    switch (Column) {
    case EndsColumnNumber: ChooseCellEditor(ckNumber, EndsRowPoint(*traverse, ends, Row)->Number, Editor); break;
    case EndsColumnX:
    case EndsColumnY:
    // X, Y and H are all passed as ckX and so get the number editor.
    case EndsColumnH: ChooseCellEditor(ckX, CellText, Editor); break;
    case EndsColumnDirAngle: ChooseCellEditor(ckAngle, CellText, Editor); break;
    case EndsColumnLink: {
        // Only the button, which opens the link popup.
        ComplexEditDefault->SetText(CellText);
        ComplexEditDefault->SetEditorEnabled(false);
        ComplexEditDefault->SetFontColor(clBlack);
        ComplexEditDefault->SetButtonShow(true);
        const TBitmap none;
        // The button gets an empty bitmap instead of the three dots shown for a type code.
        ComplexEditDefault->SetButtonBitmap(&none);
        Editor = ComplexEditDefault;
        break;
    }
    // Any other column cannot be edited.
    default: AllowEdit = false; break;
    }
}

// ---------------------------------------------------------- accepted edits

TCellInput TGeodesyBookForm::TypedNumberInput(int Kind) const
{
    // Distance kinds are parsed by TypedLength, all other kinds by TypedNumber.
    const auto read = IsDistanceKind(Kind) ? TypedLength : TypedNumber;
    TCellInput input;
    input.Text = FloatEditDefault->Text();
    input.ValueOrNaN = read(input.Text);
    // An editor that lost the focus first shows what was typed at the
    // display's decimals; the number typed is still its value, and that is
    // what the cell takes.
    if (!std::isnan(input.ValueOrNaN) && FloatEditDefault->GetValueOrNaN() != input.ValueOrNaN) {
        // When the parsed text and the editor's value differ, the text is rebuilt from Value() in
        // general format with 18 significant digits and parsed again, so Text and ValueOrNaN
        // describe the same number.
        input.Text = FloatToStrF(FloatEditDefault->Value(), ffGeneral, 18, 0);
        input.ValueOrNaN = read(input.Text);
    }
    // An empty or unreadable entry keeps NaN in ValueOrNaN, while Value falls back to 0.
    input.Value = std::isnan(input.ValueOrNaN) ? 0 : input.ValueOrNaN;
    return input;
}

std::string TGeodesyBookForm::TypedAngleInput(double EmptyValue) const
{
    // Parses the text as typed rather than the editor's display; an undefined angle is replaced by
    // EmptyValue before AngleText turns it back into text.
    const long double angle = StrToAngle(AngleEditDefault->TypedAngleText());
    return AngleText(IsUndefined(angle) ? EmptyValue : double(angle));
}

void TGeodesyBookForm::StationsEdited(TFieldTraverse& Traverse, TCustomGeoPoint* Point)
{
    // Recalculates from the given point, marks the book changed and repaints the stations grid and
    // both end grids, whose texts come from the traverse when they are drawn.
    Traverse.Recalculate(Point);
    SetModified(true);
    DataChanged();
    for (TRichGrid* grid : {StartPointsGrid, EndPointsGrid, PointsRichGrid})
        grid->Invalidate();
}

void TGeodesyBookForm::PointsRichGridStopEdit(TObject*, int Row, int Column, std::string& CellText, bool Accept)
{
    // The scope clears GotoNextCellPending on every way out, including the early return on a
    // cancelled edit.
    const TPendingWalkScope walk(GotoNextCellPending);
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!Accept || !traverse)
        return;
    const int kind = GetColumnKind(StationColumns, Column);
    TCellInput input;
    if (kind == ckNumber || kind == ckType) {
        // Names and codes are taken as the complex editor's raw text.
        input.Text = ComplexEditDefault->Text();
    } else if (IsAngleKind(kind)) {
        // An empty angle editor gives 0°; Delete is how an angle is emptied.
        input.Text = TypedAngleInput(0);
    } else {
        input = TypedNumberInput(kind);
    }
    // The editor starts from the cell's text, which shows the value rounded
    // to the display's decimals or angle mode: that text accepted as it
    // stands is no change, and writing it back would store the rounding.
    if (input.Text != CellText) {
        SetStationCell(*traverse, Row, kind, input);
        if (kind == ckNumber) {
            // A changed number on the first grid row repaints the start grid, and one on the last
            // row repaints the end grid.
            if (Row == 0)
                StartPointsGrid->Invalidate();
            if (Row == PointsRichGrid->RowCount() - 1)
                EndPointsGrid->Invalidate();
        }
        // CellText is a reference, so the grid gets the text that was stored.
        CellText = input.Text;
        StationsEdited(*traverse, GetActiveStation());
    }
    if (GotoNextCellPending) {
        // When the edit ended with the pending walk set, the cursor moves to the next used,
        // writable cell that NextStationCell finds; if none is found it stays where it is.
        const TNextCell next = NextStationCell(
            Row, Column, PointsRichGrid->RowCount(), PointsRichGrid->ColumnCount(), [this](int row, int column) {
                const TGridCell cell{.Row = row, .Column = column};
                return IsCellUsed(PointsRichGrid, cell) && !IsCellReadOnly(PointsRichGrid, cell);
            });
        if (next.Found) {
            PointsRichGrid->SetColumn(next.Column);
            PointsRichGrid->SetRow(next.Row);
        }
    }
}

// Shared by both end grids: the grid passed decides the side, and the same no-change rule,
// recalculation and next-cell walk as in the stations grid apply.
void TGeodesyBookForm::EndsGridStopEdit(TRichGrid& Grid, int Row, int Column, std::string& CellText, bool Accept)
{
    const TPendingWalkScope walk(GotoNextCellPending);
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!Accept || !traverse)
        return;
    const TEndsGrid ends = &Grid == StartPointsGrid ? TEndsGrid::Start : TEndsGrid::End;
    std::string text;
    switch (Column) {
    case EndsColumnX:
    case EndsColumnY:
    // X, Y and H are read as numbers; the direction angle is read as an angle, with 0 for empty.
    case EndsColumnH: text = TypedNumberInput(ckX).Text; break;
    case EndsColumnDirAngle: text = TypedAngleInput(0); break;
    // Number and link columns take the complex editor's text.
    default: text = ComplexEditDefault->Text(); break;
    }
    // The cell's own text accepted as it stands is no change (see above).
    if (text != CellText) {
        SetEndsCell(*traverse, ends, Row, Column, text);
        // Recalculation needs the point of that row; a row without one only marks the book
        // changed.
        if (TTraversePoint* point = EndsRowPoint(*traverse, ends, Row))
            traverse->Recalculate(point);
        CellText = text;
        SetModified(true);
        DataChanged();
    }
    if (GotoNextCellPending) {
        const TNextCell next =
            NextEndsCell(Row, Column, Grid.RowCount(), Grid.ColumnCount(), [this, &Grid](int row, int column) {
                const TGridCell cell{.Row = row, .Column = column};
                return IsCellUsed(&Grid, cell) && !IsCellReadOnly(&Grid, cell);
            });
        if (next.Found) {
            Grid.SetColumn(next.Column);
            Grid.SetRow(next.Row);
        }
    }
    // The stations grid repaints after every accepted edit, changed or not.
    PointsRichGrid->Invalidate();
}

void TGeodesyBookForm::StartPointsGridStopEdit(TObject*, int Row, int Column, std::string& CellText, bool Accept)
{
    EndsGridStopEdit(*StartPointsGrid, Row, Column, CellText, Accept);
}

void TGeodesyBookForm::EndPointsGridStopEdit(TObject*, int Row, int Column, std::string& CellText, bool Accept)
{
    EndsGridStopEdit(*EndPointsGrid, Row, Column, CellText, Accept);
}

// ----------------------------------------------------------------- Delete

void TGeodesyBookForm::ClearStationCell()
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    const int row = PointsRichGrid->Row();
    const int column = PointsRichGrid->Column();
    const TGridCell cell{.Row = row, .Column = column};
    // Acts on the stations grid's current cell; nothing happens without a traverse or a current
    // cell, or on an unused or read-only cell.
    if (!traverse || row < 0 || column < 0 || !IsCellUsed(PointsRichGrid, cell) ||
        IsCellReadOnly(PointsRichGrid, cell))
        return;
    const int kind = GetColumnKind(StationColumns, column);
    // The clearing below is the global ::ClearStationCell, since the unqualified name inside this
    // member would find the member itself.
    const std::string before = StationCellText(*traverse, row, kind);
    ::ClearStationCell(*traverse, row, kind);
    // Comparing the text before and after means that clearing an already empty cell triggers no
    // recalculation.
    if (StationCellText(*traverse, row, kind) != before)
        StationsEdited(*traverse, GetActiveStation());
}

void TGeodesyBookForm::ClearEndsCell(TRichGrid& Grid)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    const TGridCell cell{.Row = Grid.Row(), .Column = Grid.Column()};
    if (!traverse || cell.Row < 0 || cell.Column < 0 || !IsCellUsed(&Grid, cell) || IsCellReadOnly(&Grid, cell))
        return;
    const TEndsGrid ends = &Grid == StartPointsGrid ? TEndsGrid::Start : TEndsGrid::End;
    // The global ::ClearEndsCell does the clearing, as in ClearStationCell; any recalculation
    // starts from that row's point.
    const std::string before = EndsCellText(*traverse, ends, cell.Row, cell.Column);
    ::ClearEndsCell(*traverse, ends, cell.Row, cell.Column);
    if (EndsCellText(*traverse, ends, cell.Row, cell.Column) != before)
        StationsEdited(*traverse, EndsRowPoint(*traverse, ends, cell.Row));
}

void TGeodesyBookForm::ClearStartPointCell() { ClearEndsCell(*StartPointsGrid); }

void TGeodesyBookForm::ClearEndPointCell() { ClearEndsCell(*EndPointsGrid); }

void TGeodesyBookForm::StartPointsGridKeyDown(TObject*, uint16_t& Key, TShiftState Shift)
{
    // While the cell editor is open, Delete acts on the editor's text.
    if (Key == VK_DELETE && (Shift & Modifiers) == 0 && !StartPointsGrid->IsEditing())
        ClearStartPointCell();
}

void TGeodesyBookForm::EndPointsGridKeyDown(TObject*, uint16_t& Key, TShiftState Shift)
{
    if (Key == VK_DELETE && (Shift & Modifiers) == 0 && !EndPointsGrid->IsEditing())
        ClearEndPointCell();
}

// --------------------------------------------------- selection and look

void TGeodesyBookForm::PointsRichGridSelectCell(TObject*, int Row, int, bool&)
{
    // While the grid's Tag is positive, selection changes are ignored.
    if (PointsRichGrid->Tag > 0)
        return;
    // Selection is kept per station (Row / 2), so clicking either row of a station toggles it; the
    // form's Tag set to 1 also stops the toggle.
    if (EditModeButton->Down()) {
        // While a row drag starts, the press belongs to the drag.
        if (Tag != 1 && !PressStartsRowDrag(Row / 2, SelectedStationRows))
            ToggleRowSelection(Row / 2, SelectedStationRows);
        PointsRichGrid->Invalidate();
    } else {
        // Outside selection mode only column 0 repaints, where the look handler draws the
        // current-row marker.
        PointsRichGrid->InvalidateColumn(0);
    }
    DataChanged();
}

void TGeodesyBookForm::PointsRichGridEnter(TObject*) { PointsRichGrid->Invalidate(); }

void TGeodesyBookForm::EditModeButtonClick(TObject*)
{
    // Switching the mode either way empties both row selections.
    SelectedStationRows.clear();
    SelectedSurveyPointRows.clear();
    const bool on = EditModeButton->Down();
    TListItem* item = SurveysListView->Selected();
    // The list view's Tag is 1 while its multi-select mode changes, and its selected item is put
    // back afterwards.
    SurveysListView->Tag = 1;
    SurveysListView->SetMultiSelect(on);
    SurveysListView->SetSelected(item);
    SurveysListView->Tag = 0;
    // Turning the mode on seeds each selection with the current row: the station of the stations
    // grid's row and, when the active survey has points, the survey grid's row.
    if (on) {
        if (PointsRichGrid->Row() >= 0)
            SelectedStationRows.push_back(PointsRichGrid->Row() / 2);
        const TSurvey* survey = GetActiveSurvey();
        if (survey && survey->GetSurveyPointCount() > 0 && SurveyPointRichGrid->Row() >= 0)
            SelectedSurveyPointRows.push_back(SurveyPointRichGrid->Row());
    }
    PointsRichGrid->Invalidate();
}

void TGeodesyBookForm::SurveyPointRichGridGetCellLook(TObject* Sender, int Row, int Column, bool, TFont& Font,
                                                      TColor& BackgroundColor)
{
    if (!GetActiveFieldTraverse())
        return;
    auto* grid = static_cast<TRichGrid*>(Sender);
    // Every cell starts from a plain font style.
    Font.Style = 0;
    if (EditModeButton->Down() && Row >= 0) {
        const auto has = [](const std::vector<int>& list, int value) {
            return std::find(list.begin(), list.end(), value) != list.end();
        };
        // The highlight takes precedence over every other look. The stations grid checks the
        // station index, so both rows of a station highlight together, while the survey grid
        // checks the row itself.
        const bool selected = (grid == PointsRichGrid && has(SelectedStationRows, Row / 2)) ||
                              (grid == SurveyPointRichGrid && has(SelectedSurveyPointRows, Row));
        if (selected) {
            BackgroundColor = clHighlight;
            Font.Color = clHighlightText;
            return;
        }
    }
    // The current row is marked in column 0 only while its grid has the focus; in the stations
    // grid with the cursor on row 5, rows 4 and 5 are both current.
    const bool current = grid == PointsRichGrid ? Row / 2 == grid->Row() / 2 : Row == grid->Row();
    if (Column == 0 && current && GetFocusedGrid() == grid) {
        Font.Style = fsBold;
        Font.Color = clRed;
    }
    const TGridCell cell{.Row = Row, .Column = Column};
    // Unused cells get the button face and, unless they carry the red marker, the window-text
    // color; read-only cells get the info background with navy text.
    if (!IsCellUsed(grid, cell)) {
        BackgroundColor = clBtnFace;
        if (Font.Color != clRed)
            Font.Color = clWindowText;
    } else if (IsCellReadOnly(grid, cell)) {
        BackgroundColor = clInfoBk;
        Font.Color = clNavy;
    }
}

void TGeodesyBookForm::FillValueActionUpdate(TObject*)
{
    // The fill-column command needs at least two stations on the stations tab, or at least one
    // point of the active survey on the surveys tab, and is off on any other tab.
    bool enabled = false;
    if (PageControl->ActivePage() == TraversePointsTabSheet) {
        const TFieldTraverse* traverse = GetActiveFieldTraverse();
        enabled = traverse && traverse->GetStationCount() > 1;
    } else if (PageControl->ActivePage() == SurveysTabSheet) {
        const TSurvey* survey = GetActiveSurvey();
        enabled = survey && survey->GetSurveyPointCount() > 0;
    }
    FillValueAction->SetEnabled(enabled);
}
