/*
 * Steers the window-free import engine through a wizard: page 1 picks the data format and the
 * first data line over a painted sample, page 2a the delimiters or page 2b the fixed widths, page
 * 3 each column's type through a combo box laid over the header row, and page 4 hosts an import
 * frame. Every handler writes the control's value into Engine and then calls ShowColumns, which
 * resizes and repaints all three sample grids from the engine's state. The syncing_ flag is raised
 * while code sets controls itself, so their change handlers do not write the value back.
 * ActionListUpdate runs on every action update and recomputes which buttons and edits are enabled.
 * FormShow enters step 1.
 */
#include "exchange/import_text_wizard.h"

#include "controls/edits/combo_edit.h"
#include "controls/edits/integer_edit.h"
#include "controls/edits/text_edit.h"
#include "controls/text/text_label.h"
#include "exchange/geo_import_options.h"
#include "exchange/geodesy_import_frame.h"
#include "exchange/sample_cell_text.h"
#include "foundation/storage/storage.h"
#include "platform/forms/actions.h"
#include "platform/widgets/buttons.h"
#include "platform/forms/control_canvas.h"
#include "platform/widgets/label.h"
#include "platform/widgets/check_box.h"
#include "platform/text/format.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/notebook.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/scroll_bars.h"
#include "platform/widgets/scroll_box.h"
#include "platform/widgets/string_grid.h"
#include "platform/text/text_fit.h"

#include <algorithm>
#include <cmath>

namespace {

// The names are page ids for SetActivePage, in the order Pages->Page(n) uses: index 0 is "1", 1
// "2a", 2 "2b", 3 "3", 4 "4".
constexpr int PageCount = 5;
const char* const PageNames[PageCount] = {"1", "2a", "2b", "3", "4"};

// The width of the step 3 sample's columns for a delimited file.
constexpr int SampleColWidth = 64;

// The font the samples are drawn in; only its name is set, and everything else keeps TFont's
// defaults.
TFont LucidaConsole()
{
    TFont font;
    font.Name = "Lucida Console";
    return font;
}

// The grid fills its group through alClient, so the bounds given are replaced. goColSizing lets
// the user drag column borders, which page 2b reads back in DrawGrid2bMouseUp.
TDrawGrid* MakeSampleGrid(TComponent* Owner, TWinControl* Parent, const std::string& Name)
{
    auto* grid = PlaceControl<TDrawGrid>(Owner, Parent, Name, 8, 16, 100, 100);
    grid->SetAlign(alClient);
    grid->SetFont(LucidaConsole());
    grid->SetFixedCols(0);
    grid->Options = goColSizing | goThumbTracking;
    grid->DefaultDrawing = true;
    return grid;
}

TGroupBox* MakeGroup(TComponent* Owner, TWinControl* Parent, const std::string& Caption, int Left, int Top,
                     int Width, int Height)
{
    auto* group = PlaceControl<TGroupBox>(Owner, Parent, "", Left, Top, Width, Height);
    group->SetCaption(Caption);
    return group;
}

// A button that runs Action and shows its caption and enabled state (the
// state is copied again after every action update).
void BindButton(TButton* Button, TAction* Action)
{
    Button->SetCaption(Action->Caption());
    Button->OnClick = [Action](TObject*) { Action->Execute(); };
}

// Buttons are not tied to actions by the framework, so ActionListUpdate calls this after each
// update to copy caption and enabled state.
void ShowActionState(TButton* Button, const TAction* Action)
{
    Button->SetCaption(Action->Caption());
    Button->SetEnabled(Action->Enabled());
}

// Text centred both ways in Rect, on one line.
void CentredText(TCanvas& Canvas, const TRect& Rect, const std::string& Text)
{
    // Example: a Rect from 0 to 100 and a 40-pixel text give x = 30. A text wider than Rect gets
    // an x left of Rect.Left and is clipped by TextRect.
    const int x = (Rect.Left + Rect.Right - Canvas.TextWidth(Text)) / 2;
    const int y = (Rect.Top + Rect.Bottom - Canvas.TextHeight(Text)) / 2;
    Canvas.TextRect(Rect, x, y, Text);
}

} // namespace

// The order matters: the actions must exist before BindButton, the pages before Storage and the
// row heights, and ColTypeCB (made in BuildPage3) before DrawGrid3's caption row is sized. Engine
// has loaded the file's sample before any control is made.
TImportTextWizardWnd::TImportTextWizardWnd(TComponent* AOwner, const std::string& FileName)
    : TForm(AOwner), Engine(FileName)
{
    SetName("ImportTextWizardWnd");
    SetCaption("Мaстер импорта текстового файла");
    SetFormStyle(fsStayOnTop);
    SetPosition(poOwnerFormCenter);
    SetConstraints({500, 380, 0, 0});
    SetClientSize(500, 380);
    KeyPreview = true;

    ActionList = new TActionList(this);
    // Each action's OnExecute calls the member function passed in Run on this window.
    const auto action = [this](const std::string& Name, const std::string& Caption, void (TImportTextWizardWnd::*Run)(TObject*)) {
        auto* a = new TAction(this);
        a->SetName(Name);
        a->SetCaption(Caption);
        a->SetActionList(ActionList);
        a->OnExecute = [this, Run](TObject* sender) { (this->*Run)(sender); };
        return a;
    };
    BackAct = action("BackAct", "&<< Назад", &TImportTextWizardWnd::BackActExecute);
    NextAct = action("NextAct", "Далее &>>", &TImportTextWizardWnd::NextActExecute);
    AddColAct = action("AddColAct", "Добавить", &TImportTextWizardWnd::AddColActExecute);
    DelColAct = action("DelColAct", "Удалить", &TImportTextWizardWnd::DelColActExecute);
    // handled is set, so every update of the list goes through ActionListUpdate.
    ActionList->OnUpdate = [this](TAction*, bool& handled) {
        ActionListUpdate();
        handled = true;
    };
    // The caption is kept because ActionListUpdate replaces it with "Готово" on the last step and
    // must restore it when going back.
    NextCaption = NextAct->Caption();

    BottomPanel = PlaceControl<TPanel>(this, this, "BottomPanel", 0, 340, 500, 40);
    BottomPanel->SetAlign(alBottom);
    BottomPanel->SetBevelOuter(bvNone);
    CancelBtn = PlaceControl<TButton>(this, BottomPanel, "CancelBtn", 8, 8, 75, 25);
    CancelBtn->SetCaption("Отмена");
    CancelBtn->Cancel = true;
    CancelBtn->ModalResult = mrCancel;
    BackBtn = PlaceControl<TButton>(this, BottomPanel, "BackBtn", 256, 8, 75, 25);
    BindButton(BackBtn, BackAct);
    NextBtn = PlaceControl<TButton>(this, BottomPanel, "NextBtn", 336, 8, 75, 25);
    BindButton(NextBtn, NextAct);
    NextBtn->Default = true;
    for (TButton* b : {BackBtn, NextBtn})
        b->SetAnchors(akRight | akTop);
    // Right-anchored buttons placed from the 500-pixel client width with 8-pixel gaps: Next starts
    // at 417, Back at 334.
    BackBtn->SetLeft(500 - 8 - 75 - 8 - 75);
    NextBtn->SetLeft(500 - 8 - 75);

    Pages = PlaceControl<TNotebook>(this, this, "Pages", 0, 0, 500, 340);
    Pages->SetAlign(alClient);
    for (const char* name : PageNames)
        Pages->AddPage(name);
    BuildPage1();
    BuildPage2a();
    BuildPage2b();
    BuildPage3();
    // Page 4's caption is set once here; FormatStepLabels does not change it.
    Page4Label = PageHeader(4, "Шаг 4 из 4. $i1Задание дополнительных настроек.");
    Page4Label->SetName("Page4Label");

    // The storage keeps only the data format's radio index between sessions; FormShow reads the
    // restored value.
    Storage = new TStorage(this);
    Storage->SetName("Storage");
    Storage->Options = 0;
    Storage->StoredProps = {{"DataTypeRG.ItemIndex", nullptr}};

    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnMouseWheel = [this](TObject* sender, TShiftState shift, int delta, TPoint pos, bool& handled) {
        FormMouseWheel(sender, shift, delta, pos, handled);
    };

    // The canvas gets the grid's font first, so the measured height matches the text the cells
    // draw.
    DrawGrid3->Canvas()->Font = DrawGrid3->Font();
    // Qt's text height is tighter than the rows need: a little room is added.
    const int lineHeight = DrawGrid3->Canvas()->TextHeight("M") + 2;
    for (TDrawGrid* grid : {DrawGrid2a, DrawGrid2b, DrawGrid3})
        grid->SetDefaultRowHeight(lineHeight);
    // The type box over the caption row is as high as that row: it covers
    // no sample text below it.
    DrawGrid3->SetRowHeights(0, ColTypeCB->Height());

    // Until FormShow, the engine's format follows the radio group's default, delimited.
    Engine.DataType = DataTypeRG->ItemIndex();
    ColTypeCB->SetItems(Engine.TypeCaptions());
    ColTypeCB->SetItemIndex(0);
    Pages->SetActivePage("1");
    ShowColumns();
    GrowAllToFitText(*this);
}

TImportTextWizardWnd::~TImportTextWizardWnd() = default;

// Adds a white 41-pixel band at the top of page Page and returns its label, so the caller can set
// the caption later.
TTextLabel* TImportTextWizardWnd::PageHeader(int Page, const std::string& Text)
{
    TPage* page = Pages->Page(Page);
    auto* header = PlaceControl<TPanel>(this, page, "", 0, 0, 500, 41);
    header->SetAlign(alTop);
    header->SetColor(clWhite);
    header->SetBevelOuter(bvNone);
    auto* label = PlaceControl<TTextLabel>(this, header, "", 12, 12, 470, 17);
    label->SetAutoSize(false);
    label->SetCaption(Text);
    return label;
}

void TImportTextWizardWnd::BuildPage1()
{
    TPage* page = Pages->Page(0);
    Page1Label = PageHeader(0, "");
    Page1Label->SetName("Page1Label");
    DataTypeRG = PlaceControl<TRadioGroup>(this, page, "DataTypeRG", 8, 48, 250, 65);
    DataTypeRG->SetCaption("Формат данных");
    DataTypeRG->SetItems({"Фиксированная ширина столбцов", "Столбцы отделяются разделителями"});
    DataTypeRG->SetItemIndex(1);
    DataTypeRG->OnClick = [this](TObject* sender) { DataTypeRGClick(sender); };
    TGroupBox* data = MakeGroup(this, page, "Импортируемые данные", 264, 48, 228, 65);
    PlaceControl<TLabel>(this, data, "", 8, 20, 200, 13)->SetCaption("Номер первой строки с данными:");
    // The maximum is a placeholder; FormShow lowers it to the number of sample lines.
    FirstLineSe = PlaceControl<TIntegerEdit>(this, data, "FirstLineSe", 8, 36, 90, 21);
    FirstLineSe->SetMinValue(1);
    FirstLineSe->SetMaxValue(1000000000);
    FirstLineSe->SetValue(1);
    FirstLineSe->OnChange = [this](TObject* sender) { FirstLineSeChange(sender); };
    // Anchored on all sides, the preview grows and shrinks with the form.
    TGroupBox* preview = MakeGroup(this, page, "Предварительный просмотр файла", 8, 116, 484, 220);
    preview->SetAnchors(akLeft | akTop | akRight | akBottom);
    ScrollBox = PlaceControl<TScrollBox>(this, preview, "ScrollBox", 8, 16, 468, 196);
    ScrollBox->SetAlign(alClient);
    ScrollBox->SetColor(clWindow);
    // ShowSample later sizes the paint box to the whole sample, and the scroll box scrolls over
    // it.
    PaintBox = PlaceControl<TPaintBox>(this, ScrollBox, "PaintBox", 0, 0, 460, 190);
    PaintBox->SetFont(LucidaConsole());
    PaintBox->OnPaint = [this](TObject* sender) { PaintBoxPaint(sender); };
}

void TImportTextWizardWnd::BuildPage2a()
{
    TPage* page = Pages->Page(1);
    Page2aLabel = PageHeader(1, "");
    Page2aLabel->SetName("Page2aLabel");
    TGroupBox* boxes = MakeGroup(this, page, "Используемые в файле символы-разделители", 8, 48, 484, 65);
    // All five boxes share CheckBoxClick, which tells them apart by the sender.
    const auto box = [&](const std::string& Name, const std::string& Caption, int Left, int Top, bool Checked) {
        auto* b = PlaceControl<TCheckBox>(this, boxes, Name, Left, Top, 130, 17);
        b->SetCaption(Caption);
        b->SetChecked(Checked);
        b->OnClick = [this](TObject* sender) { CheckBoxClick(sender); };
        return b;
    };
    CheckBox1 = box("CheckBox1", "Пробелы", 8, 18, true);
    CheckBox2 = box("CheckBox2", "Табуляции", 8, 40, true);
    CheckBox4 = box("CheckBox4", "Запятые", 150, 18, false);
    CheckBox3 = box("CheckBox3", "Точки с запятой", 150, 40, false);
    CheckBox6 = box("CheckBox6", "Другие:", 300, 18, false);
    CheckBox6->SetWidth(70);
    OtherSepEdt = PlaceControl<TTextEdit>(this, boxes, "OtherSepEdt", 372, 16, 40, 21);
    // The edit holds one character, and OtherSepEdtChange selects it so the next keystroke
    // replaces it.
    OtherSepEdt->SetMaxLength(1);
    // Enabled only while the "other" box is checked, by CheckBoxClick and ShowDelimiters.
    OtherSepEdt->SetEnabled(false);
    OtherSepEdt->OnChange = [this](TObject* sender) { OtherSepEdtChange(sender); };
    TGroupBox* sample = MakeGroup(this, page, "Образец разбора данных", 8, 116, 484, 220);
    sample->SetAnchors(akLeft | akTop | akRight | akBottom);
    DrawGrid2a = MakeSampleGrid(this, sample, "DrawGrid2a");
    // ShowColumns replaces this count with the engine's column count (at least 1).
    DrawGrid2a->SetColCount(20);
    DrawGrid2a->OnDrawCell = [this](TObject*, int c, int r, const TRect& rect, TGridDrawState) {
        DrawGrid2aDrawCell(c, r, rect);
    };
}

void TImportTextWizardWnd::BuildPage2b()
{
    TPage* page = Pages->Page(2);
    Page2bLabel = PageHeader(2, "");
    Page2bLabel->SetName("Page2bLabel");
    TGroupBox* column = MakeGroup(this, page, "Столбец", 8, 48, 484, 50);
    PlaceControl<TLabel>(this, column, "", 8, 22, 110, 13)->SetCaption("Ширина, символов:");
    WidthSE = PlaceControl<TIntegerEdit>(this, column, "WidthSE", 120, 18, 70, 21);
    WidthSE->SetMinValue(TImportTextEngine::MinColWidth);
    WidthSE->SetMaxValue(TImportTextEngine::MaxColWidth);
    WidthSE->OnChange = [this](TObject* sender) { WidthSEChange(sender); };
    AddColBtn = PlaceControl<TButton>(this, column, "AddColBtn", 210, 16, 75, 25);
    BindButton(AddColBtn, AddColAct);
    DelColBtn = PlaceControl<TButton>(this, column, "DelColBtn", 290, 16, 75, 25);
    BindButton(DelColBtn, DelColAct);
    TGroupBox* sample = MakeGroup(this, page, "Образец разбора данных", 8, 102, 484, 234);
    sample->SetAnchors(akLeft | akTop | akRight | akBottom);
    DrawGrid2b = MakeSampleGrid(this, sample, "DrawGrid2b");
    DrawGrid2b->SetDefaultColWidth(100);
    DrawGrid2b->OnDrawCell = [this](TObject*, int c, int r, const TRect& rect, TGridDrawState) {
        DrawGrid2bDrawCell(c, r, rect);
    };
    // Selecting a column shows its width in characters. syncing_ keeps WidthSEChange from resizing
    // the column with that value.
    DrawGrid2b->OnSelectCell = [this](TObject*, int c, int, bool&) {
        syncing_ = true;
        WidthSE->SetValue(GetColWidth(c));
        syncing_ = false;
    };
    // Runs after a column border is dragged, to turn pixel widths back into character widths.
    DrawGrid2b->OnMouseUp = [this](TObject* sender, TMouseButton b, TShiftState s, int x, int y) {
        DrawGrid2bMouseUp(sender, b, s, x, y);
    };
}

void TImportTextWizardWnd::BuildPage3()
{
    TPage* page = Pages->Page(3);
    Page3Label = PageHeader(3, "");
    Page3Label->SetName("Page3Label");
    TGroupBox* sample = MakeGroup(this, page, "Образец разбора данных", 8, 48, 484, 288);
    sample->SetAnchors(akLeft | akTop | akRight | akBottom);
    DrawGrid3 = MakeSampleGrid(this, sample, "DrawGrid3");
    DrawGrid3->SetColCount(20);
    DrawGrid3->SetDefaultColWidth(SampleColWidth);
    DrawGrid3->OnDrawCell = [this](TObject*, int c, int r, const TRect& rect, TGridDrawState) {
        DrawGrid3DrawCell(c, r, rect);
    };
    DrawGrid3->OnMouseDown = [this](TObject* sender, TMouseButton b, TShiftState s, int x, int y) {
        DrawGrid3MouseDown(sender, b, s, x, y);
    };
    // The combo box lies over DrawGrid3's caption row. ColTypeCBBounds moves it over the current
    // column.
    ColTypeCB = PlaceControl<TComboEdit>(this, sample, "ColTypeCB", 8, 16, 100, 21);
    ColTypeCB->SetStyle(csDropDownList);
    ColTypeCB->SetAutoDroppedWidth(true);
    ColTypeCB->OnChange = [this](TObject* sender) { ColTypeCBChange(sender); };
}

// A fixed-width column is shown as its width in characters times this value. It is at least 1, so
// DrawGrid2bMouseUp's division by it never divides by zero.
int TImportTextWizardWnd::TextWidthM() const
{
    TCanvas& canvas = *DrawGrid2b->Canvas();
    canvas.Font = DrawGrid2b->Font();
    return std::max(canvas.TextWidth("M"), 1);
}

// --- Columns ---

TColumnType TImportTextWizardWnd::AddColumnType(const std::string& Caption, bool AssignToNewColumn)
{
    // After the engine adds a type and a column, the combo box gets the new caption list and
    // selects the current column's type again. ShowColumns then sizes the grids for the extra
    // column.
    const TColumnType type = Engine.AddColumnType(Caption, AssignToNewColumn);
    ColTypeCB->SetItems(Engine.TypeCaptions());
    ColTypeCB->SetItemIndex(GetColType(DrawGrid3->Col()));
    ShowColumns();
    return type;
}

void TImportTextWizardWnd::SetColCount(int Value)
{
    Engine.SetColCount(Value);
    ShowColumns();
}

// The column may only widen, so that the new type's caption fits; a width above the caption's is
// kept.
void TImportTextWizardWnd::SetColType(int Index, TColumnType Type)
{
    Engine.SetColType(Index, Type);
    if (Index >= 0 && Index < DrawGrid3->ColCount())
        DrawGrid3->SetColWidths(Index, std::max(DrawGrid3->ColWidths(Index), TypeHeaderWidth(Type)));
    DrawGrid3->Invalidate();
}

int TImportTextWizardWnd::TypeHeaderWidth(TColumnType Type) const
{
    // The header cell shows the type's caption centred in the combo box's
    // font, with a frame's room on both sides; the combo box over the
    // column, one pixel wider than the column (ColTypeCBBounds), shows it
    // as the box itself is drawn.
    const std::vector<std::string>& captions = Engine.TypeCaptions();
    // An unknown type gives 0, so every std::max that uses the result keeps the width it had.
    if (Type < 0 || Type >= int(captions.size()))
        return 0;
    const std::string& caption = captions[size_t(Type)];
    TCanvas& canvas = *DrawGrid3->Canvas();
    canvas.Font = ColTypeCB->Font();
    constexpr int frame = 4;
    // Example: a caption 50 pixels wide needs 58 here, unless the combo box needs more for it.
    return std::max(canvas.TextWidth(caption) + 2 * frame, ColTypeCB->TextFitWidth(caption) - 1);
}

// Rows 0 to GetPreviewRowCount() - 2 are read, because the count includes the header row: a count
// of 4 reads rows 0, 1 and 2. The result is never below SampleColWidth.
int TImportTextWizardWnd::DelimitedColWidth(int Col) const
{
    std::vector<std::string> fields;
    for (int r = 0; r + 1 < Engine.GetPreviewRowCount(); ++r)
        fields.push_back(Engine.DelimitedCell(r, Col));
    return std::max(SampleColWidth, SampleColumnWidth(*DrawGrid2a->Canvas(), DrawGrid2a->Font(), fields));
}

// At least one column is kept so that no grid is left with zero columns.
void TImportTextWizardWnd::ShowColumns()
{
    const int count = std::max(GetColCount(), 1);
    for (TDrawGrid* grid : {DrawGrid2a, DrawGrid2b, DrawGrid3})
        grid->SetColCount(count);
    const int m = TextWidthM();
    for (int c = 0; c < GetColCount(); ++c) {
        // Example: a width of 5 characters with an "M" of 8 pixels gives 40 pixels.
        DrawGrid2b->SetColWidths(c, GetColWidth(c) * m);
        // Fixed-width columns show their proportions, delimited ones their
        // widest field whole; either is wide enough for the type shown over it.
        const int width = Engine.DataType == 0 ? std::clamp(GetColWidth(c) * m, 40, 120) : DelimitedColWidth(c);
        // DrawGrid2a's columns are resized only for a delimited file.
        if (Engine.DataType == 1)
            DrawGrid2a->SetColWidths(c, width);
        DrawGrid3->SetColWidths(c, std::max(width, TypeHeaderWidth(GetColType(c))));
    }
    // At least two rows, the header and one body row, are kept even when the sample is empty.
    const int rows = std::max(Engine.GetPreviewRowCount(), 2);
    for (TDrawGrid* grid : {DrawGrid2a, DrawGrid2b, DrawGrid3})
        grid->SetRowCount(rows);
    for (TDrawGrid* grid : {DrawGrid2a, DrawGrid2b, DrawGrid3})
        grid->Invalidate();
}

// The frame's size is read before it is reparented and aligned, because alClient then fits it to
// the page. Example: a 520-pixel frame on a page that gives 480 widens the client by 40, and a
// larger page adds nothing.
void TImportTextWizardWnd::SetImportFrame(TGeodesyImportFrame* Frame)
{
    importFrame_ = Frame;
    // The frame keeps the room it was laid out in: the wizard grows where
    // its page gives less.
    const int width = Frame->Width();
    const int height = Frame->Height();
    Frame->SetParent(Pages->Page(4));
    Frame->SetAlign(alClient);
    SetClientSize(ClientWidth() + std::max(width - Frame->Width(), 0),
                  ClientHeight() + std::max(height - Frame->Height(), 0));
    Frame->SetWizard(this);
}

// The options write straight into the engine and the frame. The format is remembered so that
// FormShow puts it above the value the storage restores. ShowDelimiters and ShowColumns then bring
// the controls and grids in line with the engine.
void TImportTextWizardWnd::ApplyOptions(const TGeoImportOptions& Options)
{
    Options.ApplyToWizard(Engine, importFrame_);
    optionsApplied_ = true;
    appliedDataType_ = Engine.DataType;
    ShowDelimiters();
    ShowColumns();
    if (importFrame_)
        importFrame_->ShowState();
}

// Under syncing_, the handlers of these controls return early, so for example CheckBoxClick does
// not call CheckDelimiter and recut the sample for each box set here.
void TImportTextWizardWnd::ShowDelimiters()
{
    syncing_ = true;
    DataTypeRG->SetItemIndex(Engine.DataType);
    FirstLineSe->SetValue(Engine.GetFirstLine());
    CheckBox1->SetChecked(Engine.HasDelimiter(' '));
    CheckBox2->SetChecked(Engine.HasDelimiter('\t'));
    CheckBox3->SetChecked(Engine.HasDelimiter(';'));
    CheckBox4->SetChecked(Engine.HasDelimiter(','));
    CheckBox6->SetChecked(Engine.OtherChecked());
    OtherSepEdt->SetEnabled(Engine.OtherChecked());
    OtherSepEdt->SetText(Engine.OtherText());
    syncing_ = false;
}

// --- Showing and steps ---

void TImportTextWizardWnd::FormatStepLabels()
{
    // The step count goes into each caption. The "$i1" marker in each caption is passed on as it
    // stands.
    const std::string n = std::to_string(StepCount());
    Page1Label->SetCaption(Format("Шаг 1 из %s. $i1Выбор формата данных и первой строки с данными.", {n}));
    Page2aLabel->SetCaption(Format("Шаг 2 из %s. $i1Выбор символа, разделяющий столбцы данных в файле.", {n}));
    Page2bLabel->SetCaption(Format("Шаг 2 из %s. $i1Выбор ширины столбцов данных в файле.", {n}));
    Page3Label->SetCaption(Format("Шаг 3 из %s. $i1Выбор назначения столбцов данных.", {n}));
}

// The paint box is as wide as the widest sample line plus 2, and no narrower than the scroll box.
// It is as high as all the lines (at least two), so the scroll box can scroll over the whole
// sample. Example: 300 lines of 12 pixels make 3600 pixels.
void TImportTextWizardWnd::ShowSample()
{
    TCanvas& canvas = *PaintBox->Canvas();
    canvas.Font = PaintBox->Font();
    const int h = canvas.TextHeight("Gg");
    int widest = 0;
    for (int i = 0; i < Engine.SampleLineCount(); ++i)
        widest = std::max(widest, canvas.TextWidth(Engine.SampleLine(i)));
    PaintBox->SetBounds(0, 0, std::max(widest + 2, ScrollBox->ClientWidth()),
                        h * std::max(Engine.SampleLineCount(), 2));
    // The arrows of the bars move the sample by a line or a character.
    ScrollBox->SetLineStep(SB_VERT, h);
    ScrollBox->SetLineStep(SB_HORZ, canvas.TextWidth("M"));
    ScrollBox->UpdateScrollBars();
}

void TImportTextWizardWnd::FormShow(TObject*)
{
    // A setting chosen for this import decides the data format; without
    // one the remembered format stays as the storage restored it.
    if (optionsApplied_) {
        syncing_ = true;
        DataTypeRG->SetItemIndex(appliedDataType_);
        syncing_ = false;
    }
    // Any index but 0 counts as delimited, -1 included.
    Engine.DataType = DataTypeRG->ItemIndex() == 0 ? 0 : 1;
    ShowSample();
    // The first data line cannot be set past the sample, and an empty sample still allows 1.
    FirstLineSe->SetMaxValue(std::max(Engine.SampleLineCount(), 1));
    EnterStep(1);
    FormatStepLabels();
}

// forward is decided before Step changes. Going forward into step 2 cuts the sample again or
// refits the widths. Coming back from step 3 only drops the typed cells and keeps the cut and the
// widths.
void TImportTextWizardWnd::EnterStep(int N)
{
    const bool forward = N > Step;
    switch (N) {
    case 1:
        Pages->SetActivePage("1");
        break;
    case 2:
        if (Engine.DataType == 1) {
            if (forward)
                Engine.CutSampleByDelimiters();
            else
                Engine.ClearPreviewCells();
            Pages->SetActivePage("2a");
        } else {
            if (forward)
                Engine.RefitFixedWidths(false);
            else
                Engine.ClearPreviewCells();
            Pages->SetActivePage("2b");
        }
        ShowColumns();
        break;
    case 3:
        Engine.BuildPreviewCells();
        ShowColumns();
        // The focus goes to the first body row when there is one, so the current column, and the
        // combo box over it, start at column 0.
        DrawGrid3->FocusCell(0, std::min(1, DrawGrid3->RowCount() - 1));
        ColTypeCB->SetBoundsRect(ColTypeCBBounds());
        syncing_ = true;
        ColTypeCB->SetItemIndex(GetColType(0));
        syncing_ = false;
        Pages->SetActivePage("3");
        break;
    case 4:
        Pages->SetActivePage("4");
        break;
    // Step 0 or a step past 4 leaves the page, Step and the actions unchanged.
    default:
        return;
    }
    Step = N;
    if (OnPageChanged)
        OnPageChanged(this);
    ActionListUpdate();
}

void TImportTextWizardWnd::BackActExecute(TObject*)
{
    EnterStep(Step - 1);
}

// On the last step the button closes the wizard with mrOk instead of moving on.
void TImportTextWizardWnd::NextActExecute(TObject*)
{
    if (Step < StepCount())
        EnterStep(Step + 1);
    else
        SetModalResult(mrOk);
}

// The cell rectangle is in the grid's coordinates; the grid's Left and Top move it into the sample
// group's coordinates, where the combo box lies. Example: a cell from 64 to 128 on a grid at Left
// 8, not in the leftmost visible column, gives Left 73 and Right 139.
TRect TImportTextWizardWnd::ColTypeCBBounds() const
{
    const int col = DrawGrid3->Col();
    const TRect cell = DrawGrid3->CellRect(col, 0);
    TRect r;
    r.Left = cell.Left + DrawGrid3->Left() + (col == DrawGrid3->LeftCol() ? 0 : 1);
    r.Right = cell.Right + DrawGrid3->Left() + 3;
    r.Top = cell.Top + DrawGrid3->Top();
    r.Bottom = r.Top + DrawGrid3->RowHeights(0);
    return r;
}

// Before the last step, Next needs a non-empty sample. On the last step OnQueryFinish may refuse
// the finish.
void TImportTextWizardWnd::ActionListUpdate()
{
    BackAct->SetEnabled(Step > 1);
    if (Step < StepCount()) {
        NextAct->SetCaption(NextCaption);
        NextAct->SetEnabled(Engine.SampleLineCount() > 0);
    } else {
        NextAct->SetCaption("Готово");
        bool canFinish = true;
        if (OnQueryFinish)
            OnQueryFinish(this, canFinish);
        NextAct->SetEnabled(canFinish);
    }
    // On page 2b, deleting needs at least two columns, and the width edit needs a current column
    // that exists. Adding splits the last column, so that column must be wider than one character.
    if (Pages->ActivePage() == "2b") {
        const bool current = DrawGrid2b->Col() >= 0 && DrawGrid2b->Col() < GetColCount();
        DelColAct->SetEnabled(GetColCount() >= 2 && current);
        WidthSE->SetEnabled(GetColCount() >= 1 && current);
        // The width edit follows the current column's width, and syncing_ keeps that from changing
        // the width again.
        if (current && WidthSE->Value() != GetColWidth(DrawGrid2b->Col())) {
            syncing_ = true;
            WidthSE->SetValue(GetColWidth(DrawGrid2b->Col()));
            syncing_ = false;
        }
        AddColAct->SetEnabled(GetColCount() > 0 && GetColWidth(GetColCount() - 1) > 1);
    }
    ShowActionState(BackBtn, BackAct);
    ShowActionState(NextBtn, NextAct);
    ShowActionState(AddColBtn, AddColAct);
    ShowActionState(DelColBtn, DelColAct);
    // On page 3 the combo box is moved after the grid scrolls or resizes, and it shows the current
    // column's type. syncing_ keeps ColTypeCBChange from assigning that type a second time.
    if (Pages->ActivePage() == "3") {
        const TRect bounds = ColTypeCBBounds();
        if (bounds != ColTypeCB->BoundsRect())
            ColTypeCB->SetBoundsRect(bounds);
        const TColumnType type = GetColType(DrawGrid3->Col());
        if (ColTypeCB->ItemIndex() != type) {
            syncing_ = true;
            ColTypeCB->SetItemIndex(type);
            syncing_ = false;
        }
    }
}

// --- Page 1 ---

void TImportTextWizardWnd::DataTypeRGClick(TObject*)
{
    if (syncing_)
        return;
    // Only the painted sample is redrawn here. Columns are cut or fitted to the new format on
    // entering step 2.
    Engine.DataType = DataTypeRG->ItemIndex() == 0 ? 0 : 1;
    PaintBox->Invalidate();
}

void TImportTextWizardWnd::FirstLineSeChange(TObject*)
{
    if (syncing_)
        return;
    // The engine keeps the number within the sample. Sample lines before it are painted gray.
    Engine.SetFirstLine(FirstLineSe->Value());
    PaintBox->Invalidate();
}

void TImportTextWizardWnd::PaintBoxPaint(TObject*)
{
    TCanvas& canvas = *PaintBox->Canvas();
    canvas.Font = PaintBox->Font();
    canvas.Brush.Color = clWindow;
    canvas.FillRect({0, 0, PaintBox->Width(), PaintBox->Height()});
    if (Engine.SampleLineCount() == 0) {
        canvas.Font.SetSize(10);
        canvas.Font.Color = clWindowText;
        canvas.TextOut(4, 4, "Файл пуст!");
        return;
    }
    const int h = std::max(canvas.TextHeight("Gg"), 1);
    const int top = ScrollBox->VertScrollPosition();
    const int bottom = top + ScrollBox->ClientHeight();
    for (int i = std::max(top / h, 0); i < Engine.SampleLineCount() && i * h <= bottom; ++i) {
        canvas.Font.Color = i + 1 < Engine.GetFirstLine() ? clGrayText : clBlack;
        canvas.TextOut(1, i * h + 1, Engine.SampleLine(i));
    }
}

void TImportTextWizardWnd::FormMouseWheel(TObject*, TShiftState Shift, int WheelDelta, TPoint MousePos,
                                          bool& Handled)
{
    // The wheel is handled only on page 1, and only while the pointer is over the scroll box.
    if (Pages->ActivePage() != "1")
        return;
    const TPoint local = ScrollBox->ScreenToClient(ClientToScreen(MousePos));
    if (local.X < 0 || local.Y < 0 || local.X >= ScrollBox->Width() || local.Y >= ScrollBox->Height())
        return;
    TCanvas& canvas = *PaintBox->Canvas();
    canvas.Font = PaintBox->Font();
    // Without Shift, one notch (120 units) scrolls one text line. With any Shift state the sample
    // scrolls sideways, one notch being a third of an "M", rounded: 3 pixels for a 9-pixel "M".
    if (Shift == 0)
        ScrollBox->SetVertScrollPosition(ScrollBox->VertScrollPosition() -
                                         int(std::lround(canvas.TextHeight("M") * WheelDelta / 120.0)));
    else
        ScrollBox->SetHorzScrollPosition(ScrollBox->HorzScrollPosition() -
                                         int(std::lround(canvas.TextWidth("M") * WheelDelta / 360.0)));
    Handled = true;
}

// --- Page 2a ---

void TImportTextWizardWnd::CheckBoxClick(TObject* Sender)
{
    if (syncing_)
        return;
    // Only the five delimiter boxes have this handler, which makes the cast hold.
    const auto* box = static_cast<TCheckBox*>(Sender);
    if (box == CheckBox6) {
        OtherSepEdt->SetEnabled(box->Checked());
        // The text goes in before the box's state, so the engine takes the delimiter from the
        // edit's current character.
        Engine.SetOtherText(OtherSepEdt->Text());
        Engine.CheckOther(box->Checked());
    } else {
        // Any box not matched earlier is CheckBox4, the comma.
        const unsigned char byte = box == CheckBox1 ? ' ' : box == CheckBox2 ? '\t' : box == CheckBox3 ? ';' : ',';
        Engine.CheckDelimiter(byte, box->Checked());
    }
    // A new cut may change the number of columns, so all the grids are resized.
    ShowColumns();
}

void TImportTextWizardWnd::OtherSepEdtChange(TObject*)
{
    if (syncing_)
        return;
    Engine.SetOtherText(OtherSepEdt->Text());
    OtherSepEdt->SelectAll();
    ShowColumns();
}

void TImportTextWizardWnd::DrawGrid2aDrawCell(int ACol, int ARow, const TRect& Rect)
{
    // Row 0 is the grids' header row and shows no sample text.
    if (ARow < 1)
        return;
    DrawSampleText(*DrawGrid2a->Canvas(), Rect, Rect.Left + SampleCellIndent(DrawGrid2a), Rect.Top + 1,
                   SampleCellText(DrawGrid2a, ACol, ARow));
}

// Grid row ARow shows engine row ARow - 1. The typed grid passes ARow unchanged, because
// GetPreviewCell counts the header row itself.
std::string TImportTextWizardWnd::SampleCellText(const TDrawGrid* Grid, int ACol, int ARow) const
{
    if (ARow < 1)
        return {};
    if (Grid == DrawGrid2a)
        return Engine.DelimitedCell(ARow - 1, ACol);
    if (Grid == DrawGrid2b)
        return Engine.FixedWidthSampleText(ARow - 1, ACol);
    return GetPreviewCell(ACol, ARow);
}

// The grid's font is put on the canvas first, so ShownSampleText measures the cell's text with the
// font it is drawn in, using the same indent as the draw handlers.
std::string TImportTextWizardWnd::ShownSampleCell(TDrawGrid* Grid, int ACol, int ARow)
{
    TCanvas& canvas = *Grid->Canvas();
    canvas.Font = Grid->Font();
    const TRect rect = Grid->CellRect(ACol, ARow);
    return ShownSampleText(canvas, rect, rect.Left + SampleCellIndent(Grid), SampleCellText(Grid, ACol, ARow));
}

// --- Page 2b ---

void TImportTextWizardWnd::WidthSEChange(TObject*)
{
    if (syncing_)
        return;
    const int col = DrawGrid2b->Col();
    if (col < 0 || col >= GetColCount())
        return;
    // After the refit the engine may give a different width, which is written back under syncing_
    // so this handler does not run again.
    const int width = Engine.ChangeColumnWidth(col, WidthSE->Value());
    ShowColumns();
    syncing_ = true;
    WidthSE->SetValue(width);
    syncing_ = false;
}

void TImportTextWizardWnd::AddColActExecute(TObject*)
{
    const int added = Engine.AddColumnSplit();
    ShowColumns();
    // The new column becomes current, so ActionListUpdate shows its width in the edit.
    DrawGrid2b->SetCol(added);
}

void TImportTextWizardWnd::DelColActExecute(TObject*)
{
    Engine.DeleteLastColumn();
    ShowColumns();
}

void TImportTextWizardWnd::DrawGrid2bMouseUp(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    // Pixel widths become characters by integer division after a 7-pixel minimum: 100 pixels with
    // an 8-pixel "M" give 12 characters.
    const int m = TextWidthM();
    for (int c = 0; c < GetColCount(); ++c) {
        if (DrawGrid2b->ColWidths(c) < 7)
            DrawGrid2b->SetColWidths(c, 7);
        Engine.SetColWidth(c, DrawGrid2b->ColWidths(c) / m);
    }
    int col = -1;
    int row = -1;
    // The point is taken 4 pixels left of the release point. The last column is stretched only
    // when the drag ended over it.
    DrawGrid2b->MouseToCell(X - 4, Y, col, row);
    Engine.RefitFixedWidths(col == GetColCount() - 1);
    ShowColumns();
}

void TImportTextWizardWnd::DrawGrid2bDrawCell(int ACol, int ARow, const TRect& Rect)
{
    if (ARow < 1)
        return;
    DrawSampleText(*DrawGrid2b->Canvas(), Rect, Rect.Left + SampleCellIndent(DrawGrid2b), Rect.Top + 1,
                   SampleCellText(DrawGrid2b, ACol, ARow));
}

// --- Page 3 ---

void TImportTextWizardWnd::DrawGrid3DrawCell(int ACol, int ARow, const TRect& Rect)
{
    TCanvas& canvas = *DrawGrid3->Canvas();
    // The caption row shows the type's caption centred. On the current column the combo box covers
    // it.
    if (ARow == 0) {
        const std::vector<std::string>& captions = Engine.TypeCaptions();
        const TColumnType type = GetColType(ACol);
        canvas.Font = ColTypeCB->Font();
        CentredText(canvas, Rect, type >= 0 && type < int(captions.size()) ? captions[type] : std::string());
        return;
    }
    // Cells of columns with no type (type 0) are drawn gray.
    canvas.Font.Color = GetColType(ACol) != 0 ? clBlack : clGrayText;
    DrawSampleText(canvas, Rect, Rect.Left + SampleCellIndent(DrawGrid3), Rect.Top + 1,
                   SampleCellText(DrawGrid3, ACol, ARow));
}

void TImportTextWizardWnd::DrawGrid3MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    int col = -1;
    int row = -1;
    DrawGrid3->MouseToCell(X, Y, col, row);
    // A click on the caption row makes row 1 of that column current, so DrawGrid3->Col() changes.
    // ActionListUpdate then moves the combo box there and shows that column's type.
    if (row == 0 && col >= 0 && DrawGrid3->RowCount() > 1)
        DrawGrid3->FocusCell(col, 1);
    ActionListUpdate();
}

void TImportTextWizardWnd::ColTypeCBChange(TObject*)
{
    if (syncing_)
        return;
    // A combo box with nothing selected (index -1) sets type 0, no type.
    SetColType(DrawGrid3->Col(), std::max(ColTypeCB->ItemIndex(), 0));
}
