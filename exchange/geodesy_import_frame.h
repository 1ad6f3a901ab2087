#pragma once
// The import frame on the wizard's last page: the survey options of a text
// import and, per column data type, an expression that transforms the cell
// before it is used, shown live on a sample of the typed columns. Its
// values live in TImportFrameState, which the controls mirror.

#include "exchange/import_frame_state.h"
#include "platform/forms/controls.h"

class TButton;
class TCheckBox;
class TComboEdit;
class TGroupPanel;
class TImportTextWizardWnd;
class TLabel;
class TListGrid;
class TPanel;
class TRadioButton;
class TRadioGroup;
class TRadioPanel;
class TStorage;
class TToolBar;
class TToolButton;

class TGeodesyImportFrame : public TWinControl, public TImportFrameState {
public:
    explicit TGeodesyImportFrame(TComponent* AOwner);
    ~TGeodesyImportFrame() override;

    // The wizard the frame serves (its engine becomes the state's).
    TImportTextWizardWnd* WizardWnd = nullptr;
    void SetWizard(TImportTextWizardWnd* Wizard);
    // The settings storage "Сохранить настройки..." saves through.
    TStorage* SettingsStorage = nullptr;

    // The controls from the state, after the state changed behind them.
    void ShowState();

    TGroupPanel* TraverseGroupBox;
    TRadioButton* NewFieldTraverseRadioButton;
    TRadioButton* AddTofieldTraverseRadioButton;
    TLabel* Label1;
    TToolBar* ToolBar6;
    TToolButton* KindButtons[TraverseKindCount];
    TCheckBox* BegAPCheckBox;
    TCheckBox* BegPCheckBox;
    TCheckBox* EndPCheckBox;
    TCheckBox* EndAPCheckBox;
    TRadioPanel* PicketsRadioPanel;
    TRadioGroup* VertAnglesRadioGroup;
    TRadioGroup* LeftRightAnglesRadioGroup;
    TRadioGroup* AngleFormatRadioGroup;
    TRadioGroup* PrecRadioGroup;
    TButton* Button;
    TGroupPanel* GroupBox4;
    TPanel* Panel1;
    TListGrid* DrawGrid;
    TComboEdit* ColExpression;

    void QueryCanFinish(TObject* Sender, bool& CanFinish);
    void NewFieldTraverseRadioButtonClick(TObject* Sender);
    void AngleFormatRadioGroupClick(TObject* Sender);
    void ColExpressionChange(TObject* Sender);
    // Places ColExpression over the expression row of column ACol; a call
    // of the grid (Sender set) for the current column does nothing.
    void DrawGridSelectCell(TObject* Sender, int ACol, int ARow);
    void DrawGridDrawCell(int ACol, int ARow, const TRect& Rect);
    void ButtonClick(TObject* Sender);
    // Widens each sample column to show its type's caption and every
    // sample cell, raw and transformed, whole.
    void FitSampleColumns();
    // The grid's texts: row 0 the type caption, row T the raw cell, row
    // T + 1 "=[expression]", the rest the evaluated cells.
    std::string SampleText(int ACol, int ARow);
    // The wheel moves the sample by one row a notch, so that every row
    // comes into view, down to LastTopRow.
    void DrawGridMouseWheel(int WheelDelta, bool& Handled);
    // The last top row at which the last sample row still shows whole, the
    // rows laid out as DrawGridSelectCell lays them.
    int LastTopRow() const;

private:
    void ReadControls();
    // The expression row's height: ColExpression with a pixel above and
    // below, so that the box covers none of the sample rows.
    int ExpressionRowHeight() const;
    bool showing_ = false;
};

// The wizard's page hook: on step 4 sizes the frame's sample grid and shows
// it only when some column carries a type (else Panel1's text shows).
void ImportWizardPageChanged(TImportTextWizardWnd* Wizard);
