/*
 * Runs the column-transformation dialog for one book window. Setup binds the window and lists the
 * visible, editable columns of the page it shows; RadioGroupClick picks the parameter page from
 * the chosen mode and column, and RadioGroup1Click counts the rows a run would cover, which the
 * progression edits use to keep start, step and end in step. OKBtnClick reads the shown page into
 * a TColumnTransform, gathers the target rows from the window and applies it, refreshing the
 * window whether the run succeeds or throws. OK sets no modal result, so the dialog stays open for
 * further runs until closed.
 */
#include "editor/dialogs/column_transform_dialog.h"

#include "controls/edits/angle_edit.h"
#include "controls/edits/combo_edit.h"
#include "controls/edits/float_edit.h"
#include "controls/grids/rich_grid.h"
#include "editor/pages/column_transform.h"
#include "editor/window/geodesy_book_form.h"
#include "editor/dialogs/point_code_dialog.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "foundation/storage/storage.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/label.h"
#include "platform/widgets/notebook.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/tool_button.h"
#include "platform/system/exceptions.h"
#include "platform/text/text_fit.h"
#include "platform/text/trim.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"

#include <memory>

namespace {

// The parameter pages as they are numbered, 1 to 6.
constexpr int TextPage = 1;
constexpr int NumberPage = 2;
constexpr int AnglePage = 3;
constexpr int ProgressionPage = 4;
constexpr int ExpressionPage = 5;
constexpr int CodePage = 6;

TFloatEdit* PlaceProgressionEdit(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left)
{
    // Progression values are not range-checked, so any start, step or end is accepted.
    auto* edit = PlaceControl<TFloatEdit>(Owner, Parent, Name, Left, 20, 88, 21);
    edit->SetRangeCheck(false);
    // Return confirms the value without closing the dialog; the arrow keys
    // step it.
    edit->ModifyByReturn = mbrDisableDialogEnter;
    edit->SetModifyByUpDown(true);
    return edit;
}

} // namespace

TColumnTransformForm::TColumnTransformForm(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Преобразование столбца");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientSize(313, 283);

    GroupBox2 = PlaceControl<TGroupBox>(this, this, "GroupBox2", 8, 2, 297, 46);
    GroupBox2->SetCaption("Столбец");
    ComboEdit1 = PlaceControl<TComboEdit>(this, GroupBox2, "ComboEdit1", 10, 16, 277, 21);
    ComboEdit1->SetStyle(csDropDownList);
    ComboEdit1->OnChange = [this](TObject* s) { ComboEdit1Change(s); };

    RadioGroup = PlaceControl<TRadioGroup>(this, this, "RadioGroup", 8, 50, 297, 84);
    RadioGroup->SetCaption("Тип преобразования");
    RadioGroup->SetItems({"Заполнить значением", "Увеличить", "Арифметическая прогрессия", "Произвольное выражение"});
    RadioGroup->SetItemIndex(0);
    RadioGroup->OnClick = [this](TObject* s) { RadioGroupClick(s); };

    GroupBox1 = PlaceControl<TGroupBox>(this, this, "GroupBox1", 8, 136, 297, 76);
    GroupBox1->SetCaption("Параметры");
    Notebook = PlaceControl<TNotebook>(this, GroupBox1, "Notebook", 4, 14, 289, 58);
    // Pages are added in the order of the page constants, so page n sits at notebook index n - 1.
    for (const char* name : {"Text", "Number", "Angle", "Progression", "Expression", "Code"})
        Notebook->AddPage(name);
    Edit = PlaceControl<TEdit>(this, Notebook->Page(TextPage - 1), "Edit", 6, 20, 277, 21);
    FloatEdit1 = PlaceControl<TFloatEdit>(this, Notebook->Page(NumberPage - 1), "FloatEdit1", 6, 20, 140, 21);
    FloatEdit1->SetRangeCheck(false);
    // A text that is no number stays for "Заполнить" to refuse.
    FloatEdit1->KeepUnreadableText = true;
    AngleEdit1 = PlaceControl<TAngleEdit>(this, Notebook->Page(AnglePage - 1), "AngleEdit1", 6, 20, 140, 21);
    AngleEdit1->SetRange(ar180_180);
    TWinControl* progression = Notebook->Page(ProgressionPage - 1);
    Label1 = PlaceControl<TLabel>(this, progression, "Label1", 6, 2, 88, 16);
    Label1->SetCaption("Начало:");
    FloatEdit2 = PlaceProgressionEdit(this, progression, "FloatEdit2", 6);
    Label2 = PlaceControl<TLabel>(this, progression, "Label2", 100, 2, 88, 16);
    Label2->SetCaption("Шаг:");
    FloatEdit3 = PlaceProgressionEdit(this, progression, "FloatEdit3", 100);
    Label3 = PlaceControl<TLabel>(this, progression, "Label3", 194, 2, 88, 16);
    Label3->SetCaption("Конец:");
    FloatEdit4 = PlaceProgressionEdit(this, progression, "FloatEdit4", 194);
    // Editing the start or step recomputes the end, and editing the end recomputes the step; the
    // start is never derived.
    for (TFloatEdit* edit : {FloatEdit2, FloatEdit3})
        edit->OnModify = [this](TObject* s, TModifyReason r) { FloatEdit3Modify(s, r); };
    FloatEdit4->OnModify = [this](TObject* s, TModifyReason r) { FloatEdit4Modify(s, r); };
    ColExspression = PlaceControl<TComboBox>(this, Notebook->Page(ExpressionPage - 1), "ColExspression", 6, 20, 277, 21);
    ColExspression->SetStyle(csDropDown);
    ColExspression->SetText("#");
    TWinControl* code = Notebook->Page(CodePage - 1);
    Edit1 = PlaceControl<TEdit>(this, code, "Edit1", 6, 20, 250, 21);
    // Typing in the code edit forgets the code picked from the list; see Edit1Change.
    Edit1->OnChange = [this](TObject* s) { Edit1Change(s); };
    SpeedButton1 = PlaceControl<TSpeedButton>(this, code, "SpeedButton1", 260, 20, 23, 21);
    SpeedButton1->SetCaption("...");
    TFont bold = SpeedButton1->Font();
    bold.Style = fsBold;
    SpeedButton1->SetFont(bold);
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };

    RadioGroup1 = PlaceControl<TRadioGroup>(this, this, "RadioGroup1", 8, 214, 297, 38);
    RadioGroup1->SetCaption("Преобразовать строки");
    RadioGroup1->SetColumns(2);
    RadioGroup1->SetItems({"Все", "Выделенные"});
    RadioGroup1->SetItemIndex(0);
    RadioGroup1->OnClick = [this](TObject* s) { RadioGroup1Click(s); };

    OKBtn = PlaceControl<TButton>(this, this, "OKBtn", 149, 255, 75, 25);
    OKBtn->SetCaption("Заполнить");
    OKBtn->Default = true;
    OKBtn->OnClick = [this](TObject* s) { OKBtnClick(s); };
    CancelBtn = PlaceControl<TButton>(this, this, "CancelBtn", 230, 255, 75, 25);
    CancelBtn->SetCaption("Закрыть");
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;

    Storage1 = new TStorage(this);
    Storage1->SetName("Storage1");
    // Stored entries: the column, mode, row choice and the number, angle, text and progression
    // values; the code edit and the expression are not among them.
    for (const char* entry : {"ComboEdit1.ItemIndex", "RadioGroup.ItemIndex", "RadioGroup1.ItemIndex",
                              "FloatEdit2.Value", "FloatEdit3.Value", "FloatEdit4.Value", "AngleEdit1.Degrees",
                              "AngleEdit1.Minutes", "AngleEdit1.Seconds", "FloatEdit1.Value", "Edit.Text"})
        Storage1->StoredProps.push_back({entry, nullptr});
    // The storage restores the values first, then the dialog settles its
    // pages on them.
    OnShow = [this](TObject*) {
        // A restored column index may lie outside the list Setup filled, so it falls back to the
        // first column, or to none when the list is empty.
        if (ComboEdit1->ItemIndex() < 0 || ComboEdit1->ItemIndex() >= ComboEdit1->Count())
            ComboEdit1->SetItemIndex(ComboEdit1->Count() > 0 ? 0 : -1);
        // Running both click handlers settles the page for the restored mode and recomputes the
        // row count and the progression end.
        RadioGroupClick(RadioGroup);
        RadioGroup1Click(RadioGroup1);
    };
    GrowAllToFitText(*this);
    // The four kinds of transformation stand clear of their group's bottom
    // line; what stands below moves down with the group.
    if (const int grow = RadioGroup->HeightForRows() - RadioGroup->Height(); grow > 0) {
        RadioGroup->SetHeight(RadioGroup->Height() + grow);
        for (TControl* below : std::initializer_list<TControl*>{GroupBox1, RadioGroup1, OKBtn, CancelBtn})
            below->SetTop(below->Top() + grow);
        SetClientSize(ClientWidth(), ClientHeight() + grow);
    }
}

bool TColumnTransformForm::OnStationsPage() const
{
    // False until Setup binds a window.
    return Form && Form->PageControl->ActivePage() == Form->TraversePointsTabSheet;
}

void TColumnTransformForm::Setup(TGeodesyBookForm& Window)
{
    // Setup must run once before the dialog shows: items are added to the column list, never
    // cleared, so a second call would list them twice. Columns appear in kind order, each item
    // carrying its kind for SelectedKind.
    SelectedCode = -1;
    Form = &Window;
    const TColumnLayout& layout = OnStationsPage() ? StationColumnLayouts : SurveyPointColumnLayouts;
    for (int kind = 0; kind < ColumnKindCount; ++kind)
        if (layout[size_t(kind)].Visible && layout[size_t(kind)].Editable)
            ComboEdit1->AddItem(std::string(ColumnCaptions[size_t(kind)]), kind);
    ComboEdit1->SetItemIndex(ComboEdit1->Count() > 0 ? 0 : -1);
    ColExspression->SetItems(ExpressionTemplates());
    ColExspression->SetText("#");
}

int TColumnTransformForm::SelectedKind() const
{
    const int item = ComboEdit1->ItemIndex();
    // Gives -1 when no column is chosen, which OKBtnClick treats as nothing to do.
    return item >= 0 && item < ComboEdit1->Count() ? ComboEdit1->Object(item) : -1;
}

// Turns the notebook's 0-based index into the 1-based page constants above.
int TColumnTransformForm::ShownPage() const { return Notebook->PageIndex() + 1; }

void TColumnTransformForm::RadioGroupClick(TObject*)
{
    const int kind = SelectedKind();
    // TransformPageForKind chooses from the mode, the column and the page shown now.
    Notebook->SetPageIndex(TransformPageForKind(RadioGroup->ItemIndex(), kind, ShownPage()) - 1);
    // A point code can only be filled in.
    const bool transformable = kind != ckType;
    // The point-code column allows only filling: every other mode button is disabled, and a mode
    // already chosen falls back to the first item.
    for (int item = 1; item < RadioGroup->Count(); ++item)
        RadioGroup->Button(item)->SetEnabled(transformable);
    if (!transformable && RadioGroup->ItemIndex() != 0) {
        RadioGroup->SetItemIndex(0);
        Notebook->SetPageIndex(TransformPageForKind(tmFill, kind, ShownPage()) - 1);
    }
}

void TColumnTransformForm::ComboEdit1Change(TObject* Sender) { RadioGroupClick(Sender); }

void TColumnTransformForm::RadioGroup1Click(TObject*)
{
    // RowCount is the span of a progression. For "Выделенные" it is the selected rows while the
    // window's edit-mode button is down, else the one current row; otherwise it is every station
    // of the active traverse or every point of the active survey. It stays 0 without a window or
    // an active item.
    RowCount = 0;
    if (Form && RadioGroup1->ItemIndex() == 1) {
        if (Form->EditModeButton->Down())
            RowCount = int(OnStationsPage() ? Form->SelectedStationRows.size() : Form->SelectedSurveyPointRows.size());
        else
            RowCount = 1;
    } else if (Form && OnStationsPage()) {
        if (const TFieldTraverse* traverse = Form->GetActiveFieldTraverse())
            RowCount = traverse->GetStationCount();
    } else if (Form) {
        if (const TSurvey* survey = Form->GetActiveSurvey())
            RowCount = survey->GetSurveyPointCount();
    }
    // The end is recomputed for the new row count, keeping start and step.
    FloatEdit3Modify(FloatEdit3, TModifyReason{});
}

void TColumnTransformForm::FloatEdit3Modify(TObject*, TModifyReason)
{
    FloatEdit4->SetValue(ProgressionEnd(double(FloatEdit2->Value()), double(FloatEdit3->Value()), RowCount));
}

void TColumnTransformForm::FloatEdit4Modify(TObject*, TModifyReason)
{
    FloatEdit3->SetValue(ProgressionStep(double(FloatEdit2->Value()), double(FloatEdit4->Value()), RowCount));
}

void TColumnTransformForm::SpeedButton1Click(TObject*)
{
    // When the picker is cancelled, the edit and the code are left as they were.
    std::string text = Edit1->Text();
    if (!SelectPointCode(SelectedCode, text))
        return;
    // SettingCodeText keeps Edit1Change from resetting the code just picked when its text is
    // written into the edit.
    SettingCodeText = true;
    Edit1->SetText(text);
    SettingCodeText = false;
}

void TColumnTransformForm::Edit1Change(TObject*)
{
    if (!SettingCodeText)
        SelectedCode = -1;
}

void TColumnTransformForm::OKBtnClick(TObject*)
{
    const int kind = SelectedKind();
    // Without a bound window or a chosen column nothing happens.
    if (!Form || kind < 0)
        return;
    const bool stations = OnStationsPage();
    const bool degrees = IsDegreesKind(kind);
    TColumnTransform transform;
    transform.Kind = kind;
    transform.Mode = TTransformMode(RadioGroup->ItemIndex());
    transform.SelectedCode = SelectedCode;
    switch (ShownPage()) {
    case TextPage: transform.Value = Edit->Text(); break;
    case NumberPage: {
        // A text that is no number, or a negative distance to fill with,
        // changes nothing: the run ends before its first row with the
        // error, the book as it was.
        const std::string text = Trim(FloatEdit1->Text());
        bool error = false;
        // An empty text passes the check, and the edit's current value is used.
        if (!text.empty())
            ParseFloat(text, error);
        const bool distance = transform.Mode == tmFill && IsDistanceKind(kind);
        if (error || (distance && FloatEdit1->Value() < 0))
            throw EConvertError("\"" + text + "\" не является допустимым числом");
        transform.Value = double(FloatEdit1->Value());
        break;
    }
    // Angles go to the transform in radians.
    case AnglePage: transform.Value = double(AngleEdit1->GetRadians()); break;
    case ProgressionPage: {
        const double start = double(FloatEdit2->Value());
        const double step = double(FloatEdit3->Value());
        // For degree columns, start and step are entered in degrees and stored in radians; e.g. a
        // start of 90 becomes Pi / 2.
        transform.Value = degrees ? start * double(Pi) / 180 : start;
        transform.Step = degrees ? step * double(Pi) / 180 : step;
        break;
    }
    case ExpressionPage: transform.Expression = ColExspression->Text(); break;
    // The code page fills with the text; SelectedCode carries the code picked from the list, or -1
    // once the text was typed.
    default: transform.Value = Edit1->Text(); break;
    }

    TRowChoice choice;
    // Which rows take part: all or only the selected ones, under the window's edit mode, with the
    // current row for the single-row case.
    choice.SelectedOnly = RadioGroup1->ItemIndex() == 1;
    choice.SelectionMode = Form->EditModeButton->Down();
    TFieldTraverse* traverse = Form->GetActiveFieldTraverse();
    TSurvey* survey = Form->GetActiveSurvey();
    std::vector<TTransformRow> rows;
    if (stations) {
        choice.Selected = Form->SelectedStationRows;
        // Two grid rows make one station, so grid row 5 is station 2.
        choice.CurrentRow = Form->PointsRichGrid->Row() / 2;
        // Without an active traverse or survey the row list stays empty, and the refresh then
        // leaves the book unmodified.
        if (traverse)
            rows = StationTransformRows(*traverse, kind, choice);
    } else {
        choice.Selected = Form->SelectedSurveyPointRows;
        choice.CurrentRow = Form->SurveyPointRichGrid->Row();
        if (survey)
            rows = SurveyTransformRows(*survey, choice);
    }

    // The window shows what was done and the traverse is recalculated, also
    // when a row failed.
    const auto refresh = [&] {
        // Only the page the run worked on is redrawn.
        if (stations && traverse)
            Form->UpdateStationGrids(traverse, false);
        else if (!stations && survey)
            Form->ShowSurvey(survey, false);
        // The active traverse is recalculated from its begin point even when the survey page was
        // edited.
        if (traverse)
            traverse->Recalculate(traverse->BeginPoint.get());
        // What the run wrote is an edit of the book like any other.
        if (!rows.empty()) {
            Form->SetModified(true);
            Form->DataChanged();
        }
    };
    // A failing row still refreshes the window before the exception travels on to the caller, so
    // the window shows the book as the run left it.
    try {
        ApplyColumnTransform(rows, transform);
    } catch (...) {
        refresh();
        throw;
    }
    refresh();
}

void TransformColumn(TGeodesyBookForm& Form)
{
    // The dialog lives for this call only and is bound to the window before it shows.
    const auto form = std::make_unique<TColumnTransformForm>(nullptr);
    form->Setup(Form);
    form->ShowModal();
}
