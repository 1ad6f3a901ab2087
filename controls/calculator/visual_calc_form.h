#pragma once
// TVisualCalcForm ("Калькулятор"): the calculator dialog of the numeric and
// angle edits. The user types or assembles a formula (keypad, list of
// functions and constants, the fields of an attached record source),
// calculates it, and takes the result with OK; the formulas calculated
// stay in a history kept in the user's settings.

#include "controls/calculator/dataset_calculator.h"
#include "platform/forms/forms.h"

#include <cstdint>
#include <string>
#include <vector>

class TButton;
class TCustomListView;
class TEdit;
class TExStatusBar;
class TLabel;
class TSpeedButton;
class TTextEdit;

// The text and caret after inserting Insert into Text over the selection
// of SelLength characters from SelStart: the first "$" of Insert is
// dropped and marks the caret (else the caret goes behind the insertion),
// and an Insert holding "(" puts the selected text back at the caret.
// Positions count characters.
struct TCalcInsertion {
    std::string Text;         // the whole text after the insertion
    std::string Replacement;  // what took the selection's place
    int Caret = 0;
};
TCalcInsertion InsertCalculatorText(const std::string& Text, int SelStart, int SelLength, const std::string& Insert);

// The start formula of the float dialog: Value with up to 15 significant
// digits, "." as the decimal point; empty for a value that is none.
std::string CalculatorStartText(long double Value);

// What results the dialog accepts.
enum TCalcResultMode : uint8_t { crmAny = 0, crmInteger = 1, crmNumeric = 2 };

class TVisualCalcForm : public TForm {
public:
    explicit TVisualCalcForm(TComponent* AOwner);

    TLabel* LabelMain;
    TTextEdit* EditExpression;
    TButton* ButtonCalc;
    TLabel* Label2;
    TEdit* EditResult;
    TLabel* LabelUvailable;
    TCustomListView* ListView;
    TButton* ButtonOk;
    TButton* ButtonCancel;
    TExStatusBar* StatusBar;
    TDatasetCalculator Calculator;

    TCalcResultMode ResultMode = crmAny;
    // Keeps OK enabled while the formula is edited.
    bool KeepOkOnEdit = false;

    // The formulas calculated, newest first; the expression's drop-down list.
    const std::vector<std::string>& History() const { return HistoryItems; }
    void SetHistory(const std::vector<std::string>& Value);

    // Puts Text into the formula over the selection (see InsertCalculatorText).
    void InsertText(const std::string& Text);

    // Fills the list: the fields and aggregates of an open record source,
    // then the functions and constants.
    void FillFunctionList();

    void ButtonCalcClick(TObject* Sender);
    void EditExpressionChange(TObject* Sender);
    void ListViewDblClick(TObject* Sender);

    // Closing with OK takes a formula edited since its last calculation
    // through the calculation first; in integer and numeric mode the result
    // text must read as a number (EConvertError otherwise).
    bool CloseQuery() override;

private:
    void ShowError(const std::string& Text, int Position);
    void ListViewMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void EditExpressionDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void EditExpressionDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    std::string SelectedInsertText() const;

    std::vector<std::string> HistoryItems;
    std::vector<std::string> InsertTexts;  // by list row
    bool Calculated = false;  // the formula is unchanged since its last calculation
};

// The dialog started on Value: returns the value of the formula the user
// accepts; raises the silent EAbort when cancelled. An empty HistoryKey
// keeps the history under the application's key, "Calculator".
long double CalculatorDialogFloat(long double Value, const std::string& HistoryKey = "");
int32_t CalculatorDialogInteger(int32_t Value, const std::string& HistoryKey = "");
