/*
 * Builds a wizard page for a text import of field data. The page holds options for the traverse,
 * the survey points and the angles, a button that opens the saved-settings dialog, and a sample
 * grid that shows each typed column raw, its expression and its evaluated values. The frame keeps
 * its options in the TImportFrameState fields it inherits: ReadControls copies the controls into
 * them and ShowState copies them back, while showing_ stops the click handlers from reading
 * controls that are only half set. ImportWizardPageChanged sizes the grid at step 4. The combo
 * edit ColExpression lies over the grid's expression row and follows the current column and the
 * top row.
 */
#include "exchange/geodesy_import_frame.h"

#include "controls/edits/combo_edit.h"
#include "controls/text/group_panels.h"
#include "controls/images/kelvo_image_indices.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/grids/list_grid.h"
#include "exchange/geo_import_options_dlg.h"
#include "exchange/import_text_wizard.h"
#include "exchange/sample_cell_text.h"
#include "platform/widgets/buttons.h"
#include "platform/forms/control_canvas.h"
#include "platform/widgets/label.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"
#include "platform/text/text_fit.h"

#include <algorithm>

namespace {

// Hints of the traverse-kind buttons, in the order of their images counted from kiTraverseOpened.
const char* const KindHints[TraverseKindCount] = {"Разомкнутый", "Замкнутый", "Сомкнутый", "Без примычных углов",
                                                  "Висячий"};

// A radio group with its first item chosen. The callers give it two items.
TRadioGroup* MakeRadioGroup(TGeodesyImportFrame* Frame, const std::string& Name, const std::string& Caption,
                            const std::vector<std::string>& Items, int Left, int Top)
{
    auto* group = PlaceControl<TRadioGroup>(Frame, Frame, Name, Left, Top, 120, 58);
    group->SetCaption(Caption);
    group->SetItems(Items);
    group->SetItemIndex(0);
    return group;
}

} // namespace

// Wires every option control to ReadControls, directly or through a handler, so the state fields
// follow each click.
TGeodesyImportFrame::TGeodesyImportFrame(TComponent* AOwner) : TWinControl(AOwner)
{
    SetName("GeodesyImportFrame");
    SetBounds(0, 0, 491, 350);
    SetShowHint(true);

    TraverseGroupBox = PlaceControl<TGroupPanel>(this, this, "TraverseGroupBox", 0, 0, 240, 168);
    TraverseGroupBox->SetCaption("Ход");
    NewFieldTraverseRadioButton =
        PlaceControl<TRadioButton>(this, TraverseGroupBox, "NewFieldTraverseRadioButton", 8, 18, 220, 17);
    NewFieldTraverseRadioButton->SetCaption("Создать новый ход");
    AddTofieldTraverseRadioButton =
        PlaceControl<TRadioButton>(this, TraverseGroupBox, "AddTofieldTraverseRadioButton", 8, 38, 220, 17);
    AddTofieldTraverseRadioButton->SetCaption("Добавить станции в текущий ход");
    for (TRadioButton* b : {NewFieldTraverseRadioButton, AddTofieldTraverseRadioButton})
        b->OnClick = [this](TObject* sender) { NewFieldTraverseRadioButtonClick(sender); };
    Label1 = PlaceControl<TLabel>(this, TraverseGroupBox, "Label1", 24, 64, 60, 13);
    Label1->SetCaption("Тип хода:");
    ToolBar6 = PlaceControl<TToolBar>(this, TraverseGroupBox, "ToolBar6", 84, 58, 140, 24);
    ToolBar6->SetImages(ImageResources()->ImageList.get());
    // KindButtons[k] and TraverseKindDown[k] share the index k, which also picks the hint and the
    // image.
    for (int k = 0; k < TraverseKindCount; ++k) {
        auto* button = new TToolButton(this);
        button->SetName("ToolButton" + std::to_string(49 + k));
        button->SetStyle(tbsCheck);
        button->Grouped = true;
        button->SetHint(KindHints[k]);
        button->SetImageIndex(kiTraverseOpened + k);
        button->SetParent(ToolBar6);
        button->OnClick = [this](TObject*) { ReadControls(); };
        KindButtons[k] = button;
    }
    const auto box = [this](const std::string& Name, const std::string& Caption, int Top) {
        auto* b = PlaceControl<TCheckBox>(this, TraverseGroupBox, Name, 8, Top, 226, 17);
        b->SetCaption(Caption);
        b->OnClick = [this](TObject*) { ReadControls(); };
        return b;
    };
    BegAPCheckBox = box("BegAPCheckBox", "Начальная точка наведения в файле", 88);
    BegPCheckBox = box("BegPCheckBox", "Начальная точка стояния в файле", 106);
    EndPCheckBox = box("EndPCheckBox", "Конечная точка стояния в файле", 124);
    EndAPCheckBox = box("EndAPCheckBox", "Конечная точка наведения в файле", 142);

    PicketsRadioPanel = PlaceControl<TRadioPanel>(this, this, "PicketsRadioPanel", 0, 170, 240, 60);
    PicketsRadioPanel->SetCaption("Съемочные точки");
    PicketsRadioPanel->SetItems({"Создать новую съемку", "Добавить в текущую съемку"});
    PicketsRadioPanel->OnClick = [this](TObject*) { ReadControls(); };

    VertAnglesRadioGroup =
        MakeRadioGroup(this, "VertAnglesRadioGroup", "Вертикальные углы", {"От горизонта", "От зенита"}, 246, 0);
    LeftRightAnglesRadioGroup =
        MakeRadioGroup(this, "LeftRightAnglesRadioGroup", "Измеренные углы", {"Правые", "Левые"}, 370, 0);
    AngleFormatRadioGroup =
        MakeRadioGroup(this, "AngleFormatRadioGroup", "Формат углов", {"Градусы, мин, сек", "Градусы"}, 246, 60);
    PrecRadioGroup =
        MakeRadioGroup(this, "PrecRadioGroup", "Точно вычислять", {"Координаты", "Углы и расстояния"}, 370, 60);
    for (TRadioGroup* g : {VertAnglesRadioGroup, LeftRightAnglesRadioGroup, PrecRadioGroup})
        g->OnClick = [this](TObject*) { ReadControls(); };
    AngleFormatRadioGroup->OnClick = [this](TObject* sender) { AngleFormatRadioGroupClick(sender); };
    AngleFormatRadioGroup->SetWidth(120);
    Button = PlaceControl<TButton>(this, this, "Button", 246, 124, 244, 40);
    Button->SetCaption("Сохранить настройки...");
    Button->OnClick = [this](TObject* sender) { ButtonClick(sender); };

    GroupBox4 = PlaceControl<TGroupPanel>(this, this, "GroupBox4", 0, 232, 491, 118);
    GroupBox4->SetCaption("Образец разбора данных");
    GroupBox4->SetAnchors(akLeft | akTop | akRight | akBottom);
    // Panel1 fills the same client area as DrawGrid, so its message shows when the grid is hidden.
    Panel1 = PlaceControl<TPanel>(this, GroupBox4, "Panel1", 2, 16, 487, 100);
    Panel1->SetAlign(alClient);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetCaption("Данные недоступны, т.к. не задано назначение столбцов на предыдущем шаге");
    DrawGrid = PlaceControl<TListGrid>(this, GroupBox4, "DrawGrid", 2, 16, 487, 100);
    DrawGrid->SetAlign(alClient);
    TFont lucida;
    lucida.Name = "Lucida Console";
    DrawGrid->SetFont(lucida);
    DrawGrid->SetFixedCols(0);
    DrawGrid->SetColCount(3);
    DrawGrid->SetRowCount(3);
    DrawGrid->Options = goColSizing | goThumbTracking;
    DrawGrid->OnDrawCell = [this](TObject*, int c, int r, const TRect& rect, TGridDrawState) {
        DrawGridDrawCell(c, r, rect);
    };
    DrawGrid->OnSelectCell = [this](TObject* sender, int c, int r, bool&) { DrawGridSelectCell(sender, c, r); };
    // A mouse-up passes no sender, so the box is placed again even when the click stays in the
    // current column.
    DrawGrid->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
        DrawGridSelectCell(nullptr, DrawGrid->Col(), DrawGrid->Row());
    };
    DrawGrid->OnTopLeftChanged = [this](TObject*) {
        // Dragged to its end, the scroll box may go past the last top row.
        if (DrawGrid->TopRow() > LastTopRow()) {
            DrawGrid->SetTopRow(LastTopRow());
            return;
        }
        // Otherwise the rows are resized and the box is moved for the new top row, and every cell
        // is redrawn, since the raw, expression and evaluated rows move with the top row.
        DrawGridSelectCell(nullptr, DrawGrid->Col(), DrawGrid->Row());
        DrawGrid->Invalidate();
    };
    DrawGrid->OnMouseWheel = [this](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        DrawGridMouseWheel(delta, handled);
    };
    // The box is a child of GroupBox4, not of the grid, so DrawGridSelectCell adds the grid's
    // offset to the cell's position.
    ColExpression = PlaceControl<TComboEdit>(this, GroupBox4, "ColExpression", 2, 16, 100, 21);
    TFont navy;
    navy.Name = "MS Sans Serif";
    navy.Color = clNavy;
    ColExpression->SetFont(navy);
    ColExpression->SetItems(ColExpressionTemplates());
    ColExpression->OnChange = [this](TObject* sender) { ColExpressionChange(sender); };

    // The canvas takes the grid's font first, so the row height is measured in Lucida Console and
    // not in the canvas's former font.
    DrawGrid->Canvas()->Font = DrawGrid->Font();
    // A row holds its text 2 pixels from its top and the text's lowest ink
    // (an underscore) clear of the grid line below it.
    DrawGrid->SetDefaultRowHeight(DrawGrid->Canvas()->TextHeight("Gg") + 4);
    // Row 0 shows captions in the box's font and is 2 pixels lower than the box.
    DrawGrid->SetRowHeights(0, ColExpression->Height() - 2);
    GrowAllToFitText(*this);
    // Puts the state fields into the controls and sets the enabling of the traverse-kind controls.
    ShowState();
}

TGeodesyImportFrame::~TGeodesyImportFrame() = default;

void TGeodesyImportFrame::SetWizard(TImportTextWizardWnd* Wizard)
{
    WizardWnd = Wizard;
    // The state's engine pointer follows the window, and a null window clears both.
    TImportFrameState::Wizard = Wizard ? &Wizard->Engine : nullptr;
}

void TGeodesyImportFrame::ShowState()
{
    // While showing_ is set, the click handlers do not read back a state that is only half filled
    // in. The call after clearing it reads the whole state once and refreshes the enabling.
    showing_ = true;
    NewFieldTraverseRadioButton->SetChecked(NewFieldTraverse);
    AddTofieldTraverseRadioButton->SetChecked(AddTofieldTraverse);
    for (int k = 0; k < TraverseKindCount; ++k)
        KindButtons[k]->SetDown(TraverseKindDown[k]);
    BegAPCheckBox->SetChecked(BegAPChecked);
    BegPCheckBox->SetChecked(BegPChecked);
    EndPCheckBox->SetChecked(EndPChecked);
    EndAPCheckBox->SetChecked(EndAPChecked);
    PicketsRadioPanel->SetItemIndex(PicketsItemIndex);
    VertAnglesRadioGroup->SetItemIndex(VertAnglesItemIndex);
    LeftRightAnglesRadioGroup->SetItemIndex(LeftRightAnglesItemIndex);
    AngleFormatRadioGroup->SetItemIndex(AngleFormatItemIndex);
    PrecRadioGroup->SetItemIndex(PrecItemIndex);
    showing_ = false;
    NewFieldTraverseRadioButtonClick(nullptr);
    DrawGrid->Invalidate();
}

void TGeodesyImportFrame::ReadControls()
{
    if (showing_)
        return;
    NewFieldTraverse = NewFieldTraverseRadioButton->Checked();
    AddTofieldTraverse = AddTofieldTraverseRadioButton->Checked();
    for (int k = 0; k < TraverseKindCount; ++k)
        TraverseKindDown[k] = KindButtons[k]->Down();
    BegAPChecked = BegAPCheckBox->Checked();
    BegPChecked = BegPCheckBox->Checked();
    EndPChecked = EndPCheckBox->Checked();
    EndAPChecked = EndAPCheckBox->Checked();
    PicketsItemIndex = PicketsRadioPanel->ItemIndex();
    VertAnglesItemIndex = VertAnglesRadioGroup->ItemIndex();
    LeftRightAnglesItemIndex = LeftRightAnglesRadioGroup->ItemIndex();
    AngleFormatItemIndex = AngleFormatRadioGroup->ItemIndex();
    PrecItemIndex = PrecRadioGroup->ItemIndex();
}

void TGeodesyImportFrame::QueryCanFinish(TObject*, bool& CanFinish)
{
    // True only when the grid is shown, which ImportWizardPageChanged allows only when at least
    // one column has a type.
    CanFinish = DrawGrid->Visible();
}

void TGeodesyImportFrame::NewFieldTraverseRadioButtonClick(TObject*)
{
    ReadControls();
    // The traverse kind applies only to a new traverse: adding to the current one disables the
    // kind buttons and their label.
    const bool enabled = NewFieldTraverseRadioButton->Checked();
    ToolBar6->SetEnabled(enabled);
    Label1->SetEnabled(enabled);
}

void TGeodesyImportFrame::AngleFormatRadioGroupClick(TObject*)
{
    ReadControls();
    DrawGrid->Invalidate();
}

void TGeodesyImportFrame::ColExpressionChange(TObject*)
{
    // Skipped while DrawGridSelectCell loads the box, which would otherwise write the loaded text
    // straight back. The text is stored by the current column's type, so every column of that type
    // shares one expression.
    if (showing_ || !WizardWnd)
        return;
    SetColExpression(WizardWnd->GetColType(TypedColumnIndex(DrawGrid->Col())), ColExpression->Text());
    DrawGrid->Invalidate();
}

void TGeodesyImportFrame::DrawGridSelectCell(TObject* Sender, int ACol, int)
{
    // A click in the current column keeps the box where it is, while calls with no sender always
    // place it again.
    if (Sender && ACol == DrawGrid->Col())
        return;
    const int top = DrawGrid->TopRow();
    // Only the row below the top row is made tall enough for the box, and the rest get the default
    // height: with top row 3, row 4 is the tall one.
    for (int r = 1; r < DrawGrid->RowCount(); ++r)
        DrawGrid->SetRowHeights(r, r == top + 1 ? ExpressionRowHeight() : DrawGrid->DefaultRowHeight());
    const TRect cell = DrawGrid->CellRect(ACol, top + 1);
    TRect bounds;
    // The bounds are in GroupBox4's coordinates. The box sits one pixel inside the cell at the top
    // and left and reaches 3 pixels past the cell's right edge, offset by the grid's position.
    bounds.Top = DrawGrid->Top() + cell.Top + 1;
    bounds.Bottom = bounds.Top + ColExpression->Height();
    bounds.Left = cell.Left + DrawGrid->Left() + 1;
    bounds.Right = cell.Right + DrawGrid->Left() + 3;
    ColExpression->SetBoundsRect(bounds);
    if (WizardWnd) {
        // Guards ColExpressionChange, so loading the type's expression is not stored again.
        showing_ = true;
        ColExpression->SetText(GetColExpression(WizardWnd->GetColType(TypedColumnIndex(ACol))));
        showing_ = false;
    }
}

// 2 pixels taller than the box that lies in it.
int TGeodesyImportFrame::ExpressionRowHeight() const { return ColExpression->Height() + 2; }

// Returns the smallest top row from which every row down to the last fits the scrolling area,
// counting the row below the top at the expression height; if none fits, it returns the last row,
// but no less than 1. Example: with room 100, default height 17, expression height 23 and last row
// 6, top 1 needs 17+23+68 = 108 and top 2 needs 17+23+51 = 91, so the result is 2.
int TGeodesyImportFrame::LastTopRow() const
{
    const int room = DrawGrid->ScrollingRowsHeight();
    const int last = DrawGrid->RowCount() - 1;
    for (int top = 1; top < last; ++top) {
        int height = 0;
        for (int r = top; r <= last; ++r)
            height += r == top + 1 ? ExpressionRowHeight() : DrawGrid->DefaultRowHeight();
        if (height <= room)
            return top;
    }
    return std::max(last, 1);
}

void TGeodesyImportFrame::DrawGridMouseWheel(int WheelDelta, bool& Handled)
{
    if (WheelDelta == 0)
        return;
    // A positive delta moves the top row back by one and a negative delta moves it forward by one,
    // kept between 1 and LastTopRow; Handled tells the grid the wheel was dealt with here.
    const int top = std::clamp(DrawGrid->TopRow() + (WheelDelta > 0 ? -1 : 1), 1, LastTopRow());
    DrawGrid->SetTopRow(top);
    Handled = true;
}

// Text of a cell by its row relative to the top row. Row 0 is the caption of the column's type,
// empty for a type outside the caption list. Example with top row 3: row 3 is the raw cell of
// preview row 3, row 4 is "=[expression]", row 5 is preview row 3 evaluated, and row 6 is preview
// row 4 evaluated.
std::string TGeodesyImportFrame::SampleText(int ACol, int ARow)
{
    if (!WizardWnd)
        return {};
    const int c = TypedColumnIndex(ACol);
    const TColumnType t = WizardWnd->GetColType(c);
    const int top = DrawGrid->TopRow();
    if (ARow == 0) {
        const std::vector<std::string>& captions = WizardWnd->Engine.TypeCaptions();
        return t >= 0 && t < int(captions.size()) ? captions[t] : std::string();
    }
    if (ARow == top)
        return WizardWnd->GetPreviewCell(c, top);
    if (ARow == top + 1) {
        const std::string expression = GetColExpression(t);
        // An empty expression is shown as "=[#]".
        return "=[" + (expression.empty() ? std::string("#") : expression) + "]";
    }
    return EvaluateText(WizardWnd->GetPreviewCell(c, ARow - 2), t);
}

void TGeodesyImportFrame::DrawGridDrawCell(int ACol, int ARow, const TRect& Rect)
{
    TCanvas& canvas = *DrawGrid->Canvas();
    const std::string text = SampleText(ACol, ARow);
    const int top = DrawGrid->TopRow();
    const auto centred = [&] {
        const int x = (Rect.Left + Rect.Right - canvas.TextWidth(text)) / 2;
        const int y = (Rect.Top + Rect.Bottom - canvas.TextHeight(text)) / 2;
        DrawSampleText(canvas, Rect, x, y, text);
    };
    // The caption and expression rows are centred in the box's font, with the expression in navy
    // like the box. The raw row is centred on the info colours. Evaluated rows sit 1 pixel in and
    // 2 down, which is what the default row height allows for.
    if (ARow == 0 || ARow == top + 1) {
        canvas.Font = ColExpression->Font();
        canvas.Font.Color = ARow == 0 ? clWindowText : clNavy;
        centred();
    } else if (ARow == top) {
        canvas.Brush.Color = clInfoBk;
        canvas.Font.Color = clInfoText;
        centred();
    } else {
        canvas.Font.Color = clWindowText;
        DrawSampleText(canvas, Rect, Rect.Left + 1, Rect.Top + 2, text);
    }
}

void TGeodesyImportFrame::ButtonClick(TObject*)
{
    // Does nothing until the frame has both a settings storage and a wizard.
    if (SettingsStorage && WizardWnd)
        EditImportSettings(*SettingsStorage, *WizardWnd);
}

void ImportWizardPageChanged(TImportTextWizardWnd* Wizard)
{
    TGeodesyImportFrame* frame = Wizard->ImportFrame();
    // Acts only at step 4 and only when the wizard has this frame.
    if (!frame || Wizard->Step != 4)
        return;
    // Two rows more than the wizard's preview grid, for the raw and expression rows, and at least
    // 4: a preview grid of 6 rows gives 8.
    frame->DrawGrid->SetRowCount(std::max(Wizard->DrawGrid3->RowCount() + 2, 4));
    const int typed = frame->TypedColumnCount();
    // With no typed column the grid and the box are hidden, and QueryCanFinish then refuses to
    // finish.
    frame->DrawGrid->SetVisible(typed > 0);
    frame->ColExpression->SetVisible(typed > 0);
    if (typed > 0) {
        frame->DrawGrid->SetColCount(typed);
        frame->FitSampleColumns();
        // The expression box goes over column 0, which becomes the current
        // column: the box edits the expression of the current column's type
        // and follows the current column when the grid scrolls.
        frame->DrawGrid->SetCol(0);
        frame->DrawGridSelectCell(nullptr, 0, frame->DrawGrid->Row());
    }
}

void TGeodesyImportFrame::FitSampleColumns()
{
    // Each column shows its type's caption in the expression box's font,
    // and the sample cells raw and transformed in the grid's font; none
    // narrows.
    TCanvas& canvas = *DrawGrid->Canvas();
    const std::vector<std::string>& captions = WizardWnd->Engine.TypeCaptions();
    for (int k = 0; k < DrawGrid->ColCount(); ++k) {
        const int c = TypedColumnIndex(k);
        const TColumnType t = WizardWnd->GetColType(c);
        std::vector<std::string> cells;
        // Preview rows are taken from 1, as in SampleText, and each one adds both its raw cell and
        // that cell evaluated by the column's type.
        for (int r = 1; r < WizardWnd->DrawGrid3->RowCount(); ++r) {
            cells.push_back(WizardWnd->GetPreviewCell(c, r));
            cells.push_back(EvaluateText(cells.back(), t));
        }
        const std::string caption = t >= 0 && t < int(captions.size()) ? captions[t] : std::string();
        DrawGrid->SetColWidths(k, std::max({DrawGrid->ColWidths(k), SampleColumnWidth(canvas, ColExpression->Font(), {caption}),
                                            SampleColumnWidth(canvas, DrawGrid->Font(), cells)}));
    }
}
