#pragma once
// The text import wizard: a modal window that shows a sample of a text
// file and lets the user say how it is cut into columns (step 1 the data
// format and first data line, step 2 the delimiters or the fixed widths,
// step 3 the data type of each column, step 4 a frame of the caller's).
// After it closed with OK the caller uses the same object as the line
// reader of the file. The state and the cutting live in TImportTextEngine;
// the window mirrors it in its controls.

#include "exchange/import_text_engine.h"
#include "platform/forms/forms.h"

#include <functional>
#include <string>

class TAction;
class TActionList;
class TButton;
class TCheckBox;
class TComboEdit;
class TDrawGrid;
class TGeoImportOptions;
class TGeodesyImportFrame;
class TIntegerEdit;
class TNotebook;
class TPaintBox;
class TPanel;
class TRadioGroup;
class TScrollBox;
class TStorage;
class TTextEdit;
class TTextLabel;

class TImportTextWizardWnd : public TForm {
public:
    using TPageChangedEvent = std::function<void(TImportTextWizardWnd* Sender)>;
    using TQueryFinishEvent = std::function<void(TImportTextWizardWnd* Sender, bool& CanFinish)>;

    TImportTextWizardWnd(TComponent* AOwner, const std::string& FileName);
    ~TImportTextWizardWnd() override;

    // The cutting state; change it through the members below, which keep
    // the controls in step.
    TImportTextEngine Engine;

    // --- Wizard side ---
    TColumnType AddColumnType(const std::string& Caption, bool AssignToNewColumn);
    int GetColCount() const { return Engine.GetColCount(); }
    void SetColCount(int Value);
    TColumnType GetColType(int Index) const { return Engine.GetColType(Index); }
    void SetColType(int Index, TColumnType Type);
    int GetColWidth(int Index) const { return Engine.GetColWidth(Index); }
    std::string GetPreviewCell(int Col, int Row) const { return Engine.GetPreviewCell(Col, Row); }
    void SetImportFrame(TGeodesyImportFrame* Frame);
    TGeodesyImportFrame* ImportFrame() const { return importFrame_; }
    // Puts a saved setting into the wizard and its frame; its data format
    // then wins over the one the window remembers.
    void ApplyOptions(const TGeoImportOptions& Options);
    TPageChangedEvent OnPageChanged;
    TQueryFinishEvent OnQueryFinish;
    int Step = 1;
    int StepCount() const { return importFrame_ ? 4 : 3; }

    // --- Line reader ---
    int OpenImportFile() { return Engine.OpenImportFile(); }
    bool ImportEof() { return Engine.ImportEof(); }
    void ReadNextLine() { Engine.ReadNextLine(); }
    std::string GetFieldText(TColumnType ColType) const { return Engine.GetFieldText(ColType); }
    void CloseImportFile() { Engine.CloseImportFile(); }

    // --- Controls ---
    TPanel* BottomPanel;
    TButton* CancelBtn;
    TButton* BackBtn;
    TButton* NextBtn;
    TNotebook* Pages;
    TTextLabel* Page1Label;
    TTextLabel* Page2aLabel;
    TTextLabel* Page2bLabel;
    TTextLabel* Page3Label;
    TTextLabel* Page4Label;
    TRadioGroup* DataTypeRG;
    TIntegerEdit* FirstLineSe;
    TScrollBox* ScrollBox;
    TPaintBox* PaintBox;
    TCheckBox* CheckBox1;  // blanks
    TCheckBox* CheckBox2;  // TABs
    TCheckBox* CheckBox3;  // ";"
    TCheckBox* CheckBox4;  // ","
    TCheckBox* CheckBox6;  // other
    TTextEdit* OtherSepEdt;
    TDrawGrid* DrawGrid2a;
    TIntegerEdit* WidthSE;
    TButton* AddColBtn;
    TButton* DelColBtn;
    TDrawGrid* DrawGrid2b;
    TDrawGrid* DrawGrid3;
    TComboEdit* ColTypeCB;
    TActionList* ActionList;
    TAction* BackAct;
    TAction* NextAct;
    TAction* AddColAct;
    TAction* DelColAct;
    TStorage* Storage;
    std::string NextCaption;

    // --- Handlers ---
    void BackActExecute(TObject* Sender);
    void NextActExecute(TObject* Sender);
    void ActionListUpdate();
    void FormShow(TObject* Sender);
    void FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled);
    void DataTypeRGClick(TObject* Sender);
    void FirstLineSeChange(TObject* Sender);
    void PaintBoxPaint(TObject* Sender);
    void CheckBoxClick(TObject* Sender);
    void OtherSepEdtChange(TObject* Sender);
    void WidthSEChange(TObject* Sender);
    void AddColActExecute(TObject* Sender);
    void DelColActExecute(TObject* Sender);
    void DrawGrid2bMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void DrawGrid3MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ColTypeCBChange(TObject* Sender);
    // Enters step N (the rules of going forward and back included).
    void EnterStep(int N);
    // The bounds ColTypeCB takes over the header of DrawGrid3's current column.
    TRect ColTypeCBBounds() const;
    // The text a cell of a sample grid (DrawGrid2a, DrawGrid2b, DrawGrid3)
    // holds below the header row, and how far into the cell it is drawn.
    std::string SampleCellText(const TDrawGrid* Grid, int ACol, int ARow) const;
    int SampleCellIndent(const TDrawGrid* Grid) const { return Grid == DrawGrid2b ? 0 : 2; }
    // The cell's text as the grid shows it: whole, or cut and ended by "…".
    std::string ShownSampleCell(TDrawGrid* Grid, int ACol, int ARow);

private:
    void BuildPage1();
    void BuildPage2a();
    void BuildPage2b();
    void BuildPage3();
    TTextLabel* PageHeader(int Page, const std::string& Text);
    void DrawGrid2aDrawCell(int ACol, int ARow, const TRect& Rect);
    void DrawGrid2bDrawCell(int ACol, int ARow, const TRect& Rect);
    void DrawGrid3DrawCell(int ACol, int ARow, const TRect& Rect);
    // The grids' column counts and pixel widths from the engine.
    void ShowColumns();
    void ShowSample();
    void ShowDelimiters();
    void FormatStepLabels();
    int TextWidthM() const;
    // The width of a column of the step 3 sample that shows Type's caption
    // whole in the combo box over its header.
    int TypeHeaderWidth(TColumnType Type) const;
    // The width of a delimited sample column that shows each of its fields
    // whole, and never narrower than the grids' default.
    int DelimitedColWidth(int Col) const;

    TGeodesyImportFrame* importFrame_ = nullptr;
    bool optionsApplied_ = false;
    int appliedDataType_ = 1;
    bool syncing_ = false;  // controls being set from the engine: their handlers stay quiet
};
