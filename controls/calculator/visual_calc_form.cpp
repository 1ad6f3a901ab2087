/*
 * Builds and runs the modal calculator dialog. The constructor lays out all controls in code: a
 * history combo edit for the expression, a result edit, a list of fields and functions, a keypad
 * generated from Keys, the OK and Cancel buttons and a status bar. Keypad clicks, double-clicks in
 * the list and drops from the list all go through InsertText, which uses InsertCalculatorText to
 * splice text at the caret. ButtonCalcClick evaluates the expression with the embedded calculator,
 * enforces ResultMode, enables OK and records history. CloseQuery re-evaluates when needed and
 * checks the result text before closing with OK. CalculatorDialogFloat and CalculatorDialogInteger
 * run the form with stored history and raise EAbort on cancel.
 */
#include "controls/calculator/visual_calc_form.h"

#include "controls/calculator/calculator_function_list.h"
#include "controls/calculator/calculator_functions.h"
#include "controls/calculator/calculator_history.h"
#include "controls/text/ex_status_bar.h"
#include "controls/edits/text_edit.h"
#include "foundation/numbers/number_format.h"
#include "foundation/storage/storage_manager.h"
#include "platform/widgets/buttons.h"
#include "platform/drawing/fonts.h"
#include "platform/widgets/edit.h"
#include "platform/system/exceptions.h"
#include "platform/text/integer_text.h"
#include "platform/widgets/label.h"
#include "platform/widgets/list_view.h"
#include "platform/text/locale_format.h"
#include "platform/widgets/speed_button.h"
#include "platform/text/utf32_text.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr const char* NotCalculated = "Выражение не вычислено";
constexpr const char* ErrorText = "Ошибка";
constexpr const char* MustBeInteger = "Результат выражения должен быть целочисленным";
constexpr const char* MustBeNumeric = "Результат выражения должен быть числовым";

// One key of the keypad: its caption, the text it inserts and whether it
// is a digit key (navy bold) rather than an operator (maroon). Word
// operators insert blanks around them, so that they never run into the
// numbers and names beside them.
struct TCalcKey {
    const char* Caption;
    const char* Insert;
    bool Digit;
};

// The 28 keys fill 5 per row, so the grid has six rows with three keys in the last.
constexpr int KeyColumns = 5;
constexpr TCalcKey Keys[] = {
    {"7", "7", true},   {"8", "8", true},   {"9", "9", true},   {"/", "/", false},  {"div", " div ", false},
    {"4", "4", true},   {"5", "5", true},   {"6", "6", true},   {"*", "*", false},  {"mod", " mod ", false},
    {"1", "1", true},   {"2", "2", true},   {"3", "3", true},   {"-", "-", false},  {"and", " and ", false},
    {"0", "0", true},   {".", ".", true},   {"^", "^", false},  {"+", "+", false},  {"or", " or ", false},
    {"<", "<", false},  {">", ">", false},  {"≠", "<>", false}, {"≤", "<=", false}, {"≥", ">=", false},
    {"shl", " shl ", false}, {"shr", " shr ", false}, {"xor", " xor ", false},
};

// Layout of the dialog's client area, in pixels.
constexpr int Margin = 8;
constexpr int EditWidth = 330;
constexpr int KeyLeft = 290;
constexpr int KeyTop = 114;
constexpr int KeyWidth = 29;
constexpr int KeyHeight = 26;
constexpr int KeyStep = 30;
constexpr int ButtonsTop = 285;
constexpr int FormWidth = 448;
constexpr int StatusHeight = 19;

TLabel* PlaceLabel(TVisualCalcForm* Form, const char* Name, const char* Text, int Top)
{
    auto* label = PlaceControl<TLabel>(Form, Form, Name, Margin, Top, 200, 13);
    label->SetCaption(Text);
    return label;
}

TButton* Button(TVisualCalcForm* Form, const char* Name, const char* Text, int Left, int Top, int Width)
{
    auto* button = PlaceControl<TButton>(Form, Form, Name, Left, Top, Width, 25);
    button->SetCaption(Text);
    return button;
}

std::string WithSystemSeparator(std::string Text)
{
    const std::string separator = DecimalSeparator();
    std::string out;
    for (char c : Text)
        out += c == '.' ? separator : std::string(1, c);
    return out;
}

} // namespace

TCalcInsertion InsertCalculatorText(const std::string& Text, int SelStart, int SelLength, const std::string& Insert)
{
    // The work is done on UTF-32 so that the selection offsets count characters, matching the
    // edit's caret positions.
    std::u32string text = ToUtf32(Text);
    // The selection is clamped to the text, so out-of-range values from the edit cannot make
    // substr or replace throw.
    SelStart = std::clamp(SelStart, 0, int(text.size()));
    SelLength = std::clamp(SelLength, 0, int(text.size()) - SelStart);
    const std::u32string selected = text.substr(SelStart, SelLength);
    std::u32string insert = ToUtf32(Insert);
    int place = int(insert.size());
    // Only the first '$' marks where the caret goes and is removed; without one, the caret ends
    // after the inserted text, as with " div ".
    if (const auto dollar = insert.find(U'$'); dollar != std::u32string::npos) {
        insert.erase(dollar, 1);
        place = int(dollar);
    }
    int caret = SelStart + place;
    // An insert containing '(' wraps the selected text at the caret mark. For text "2+x" with "x"
    // selected (start 2, length 1) and the insert "sqrt($)", the insert becomes "sqrt(x)", the
    // text becomes "2+sqrt(x)" and the caret is 2 + 5 + 1 = 8, just before ')'.
    if (Insert.find('(') != std::string::npos) {
        insert.insert(place, selected);
        caret += int(selected.size());
    }
    text.replace(SelStart, SelLength, insert);
    return {ToUtf8(text), ToUtf8(insert), caret};
}

std::string CalculatorStartText(long double Value)
{
    // A non-finite start value opens the dialog with an empty expression.
    return std::isfinite(Value) ? CalcFloatText(double(Value)) : std::string();
}

TVisualCalcForm::TVisualCalcForm(TComponent* owner) : TForm(owner)
{
    SetName("VisualCalcForm");
    SetCaption("Калькулятор");
    SetBorderStyle(bsDialog);
    SetPosition(poOwnerFormCenter);

    LabelMain = PlaceLabel(this, "LabelMain", "Выражение:", 8);
    EditExpression = PlaceControl<TTextEdit>(this, this, "EditExpression", Margin, 24, EditWidth, 21);
    // Combo mode lets the edit offer the expression history that SetHistory and ButtonCalcClick
    // supply.
    EditExpression->ComboMode = true;
    EditExpression->SetButtonShow(true);
    EditExpression->OnChange = [this](TObject* sender) { EditExpressionChange(sender); };
    EditExpression->OnDragOver = [this](TObject* sender, TObject* source, int x, int y, TDragState state,
                                        bool& accept) { EditExpressionDragOver(sender, source, x, y, state, accept); };
    EditExpression->OnDragDrop = [this](TObject* sender, TObject* source, int x, int y) {
        EditExpressionDragDrop(sender, source, x, y);
    };
    ButtonCalc = Button(this, "ButtonCalc", "Вычислить", KeyLeft + 56, 22, 94);
    // Enter evaluates until a result is ready; ButtonCalcClick then moves the default to OK, and
    // any edit moves it back.
    ButtonCalc->Default = true;
    ButtonCalc->OnClick = [this](TObject* sender) { ButtonCalcClick(sender); };

    Label2 = PlaceLabel(this, "Label2", "Значение:", 52);
    EditResult = PlaceControl<TEdit>(this, this, "EditResult", Margin, 68, EditWidth, 21);

    LabelUvailable = PlaceLabel(this, "LabelUvailable", "Доступные функции и константы:", 98);
    ListView = PlaceControl<TCustomListView>(this, this, "ListView", Margin, KeyTop, 274, 196);
    ListView->SetRowSelect(true);
    TListColumn* name = ListView->Columns().Add();
    name->SetCaption("Название");
    name->SetWidth(84);
    TListColumn* description = ListView->Columns().Add();
    description->SetCaption("Описание");
    description->SetWidth(170);
    ListView->OnDblClick = [this](TObject* sender) { ListViewDblClick(sender); };
    ListView->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        ListViewMouseDown(sender, button, shift, x, y);
    };

    int index = 0;
    for (const TCalcKey& key : Keys) {
        // The index gives the column and row: key 9 ("mod") sits in column 4, row 1, at left 290 +
        // 120 = 410 and top 114 + 30 = 144.
        const int left = KeyLeft + (index % KeyColumns) * KeyStep;
        const int top = KeyTop + (index / KeyColumns) * KeyStep;
        auto* button = new TSpeedButton(this);
        button->SetParent(this);
        button->SetBounds(left, top, KeyWidth, KeyHeight);
        button->SetCaption(key.Caption);
        TFont font = button->Font();
        font.Name = DefaultFontName();
        font.Color = key.Digit ? clNavy : clMaroon;
        if (key.Digit)
            font.Style |= fsBold;
        button->SetFont(font);
        const std::string insert = key.Insert;
        // Each handler keeps its own copy of the insert text, since key points into the table only
        // for the loop's duration.
        button->OnClick = [this, insert](TObject*) { InsertText(insert); };
        ++index;
    }

    ButtonOk = Button(this, "ButtonOk", "ОК", KeyLeft, ButtonsTop, 72);
    ButtonOk->ModalResult = mrOk;
    // OK stays disabled until an expression evaluates successfully.
    ButtonOk->SetEnabled(false);
    ButtonCancel = Button(this, "ButtonCancel", "Отмена", KeyLeft + 78, ButtonsTop, 72);
    ButtonCancel->Cancel = true;
    ButtonCancel->ModalResult = mrCancel;

    StatusBar = new TExStatusBar(this);
    StatusBar->SetName("StatusBar");
    StatusBar->SetParent(this);
    StatusBar->SetSimplePanel(true);
    StatusBar->SetSizeGrip(false);
    StatusBar->SetSimpleText(NotCalculated);
    StatusBar->SetBounds(0, ButtonsTop + 25 + Margin, FormWidth, StatusHeight);
    StatusBar->SetAlign(alBottom);

    SetClientSize(FormWidth, ButtonsTop + 25 + Margin + StatusHeight);
    SetActiveControl(EditExpression);
    // The list is rebuilt on every show, so it reflects whether the calculator's source is open at
    // that moment.
    OnShow = [this](TObject*) { FillFunctionList(); };
}

void TVisualCalcForm::SetHistory(const std::vector<std::string>& value)
{
    // A copy is kept because ButtonCalcClick adds new expressions to it and SaveCalculatorHistory
    // stores it through History.
    HistoryItems = value;
    EditExpression->SetComboItems(HistoryItems);
}

void TVisualCalcForm::InsertText(const std::string& text)
{
    const TCalcInsertion insertion =
        InsertCalculatorText(EditExpression->Text(), EditExpression->SelStart(), EditExpression->SelLength(), text);
    // Replacing the current selection with Replacement gives the same text that
    // InsertCalculatorText built, because both act on the same range.
    EditExpression->SetSelText(insertion.Replacement);
    EditExpression->SetSelStart(insertion.Caret);
}

void TVisualCalcForm::FillFunctionList()
{
    ListView->Items().Clear();
    // InsertTexts runs parallel to the list items by index, which is what SelectedInsertText
    // relies on.
    InsertTexts.clear();
    auto add = [this](const std::string& caption, const std::string& insert, const std::string& description) {
        TListItem* item = ListView->Items().Add();
        item->SetCaption(caption);
        item->AddSubItem(description);
        InsertTexts.push_back(insert);
    };
    TRecordSource* source = Calculator.Dataset();
    const bool open = source && source->Active();
    if (open)
        for (int i = 0; i < source->FieldCount(); ++i) {
            const TRecordField* field = source->Field(i);
            // A field inserts its plain FieldName, while the list shows its display name in the
            // description.
            add(field->FieldName(), field->FieldName(), "Поле \"" + field->DisplayName() + "\"");
        }
    // The CalculatorFunctionList rows before DatasetAggregateRows are listed only while the source
    // is open.
    for (std::size_t i = open ? 0 : DatasetAggregateRows; i < CalculatorFunctionList.size(); ++i) {
        const TCalculatorFunction& row = CalculatorFunctionList[i];
        add(std::string(row.Caption), std::string(row.Insert), std::string(row.Description));
    }
}

void TVisualCalcForm::ShowError(const std::string& text, int position)
{
    EditResult->SetText(ErrorText);
    StatusBar->SetSimpleText(text);
    // ErrorPos is 1-based and SelStart 0-based, so the caret lands on the failing character; 0
    // leaves the caret where it is.
    if (position > 0)
        EditExpression->SetSelStart(position - 1);
    // OK stays enabled only if KeepOkOnEdit is set and it was already enabled.
    ButtonOk->SetEnabled(KeepOkOnEdit && ButtonOk->Enabled());
    // Clearing Calculated makes CloseQuery evaluate again before an OK close.
    Calculated = false;
}

void TVisualCalcForm::ButtonCalcClick(TObject*)
{
    const std::string expression = EditExpression->Text();
    Calculator.Expression = expression;
    Calculator.Calculate();
    const TExpResult& result = Calculator.Result();
    if (result.Kind == erkError)
        ShowError(result.ErrorText, result.ErrorPos);
    else if (ResultMode == crmInteger && result.Kind != erkInteger)
        ShowError(MustBeInteger, 0);
    else if (ResultMode == crmNumeric && !IsNumeric(result))
        ShowError(MustBeNumeric, 0);
    else {
        EditResult->SetText(Calculator.ResultAsText());
        StatusBar->SetSimpleText("");
        ButtonOk->SetEnabled(true);
        ButtonOk->Default = true;
        ButtonCalc->Default = false;
        Calculated = true;
    }
    // History grows with every expression that evaluated, including one that failed the ResultMode
    // check.
    if (result.Kind != erkError && !expression.empty()) {
        RememberCalculatorExpression(HistoryItems, expression);
        EditExpression->SetComboItems(HistoryItems);
    }
    // CloseQuery also calls this method, so focus is moved only when the edit is showing.
    if (EditExpression->Showing())
        EditExpression->SetFocus();
}

void TVisualCalcForm::EditExpressionChange(TObject*)
{
    StatusBar->SetSimpleText("");
    // Any edit makes the shown result stale: Enter goes back to evaluating, and OK is disabled
    // unless KeepOkOnEdit is set.
    ButtonCalc->Default = true;
    ButtonOk->Default = false;
    if (!KeepOkOnEdit)
        ButtonOk->SetEnabled(false);
    Calculated = false;
}

std::string TVisualCalcForm::SelectedInsertText() const
{
    const TListItem* item = ListView->Selected();
    // Returns empty text when nothing is selected or the index has no matching entry in
    // InsertTexts.
    if (!item || item->Index() >= int(InsertTexts.size()))
        return {};
    return InsertTexts[std::size_t(item->Index())];
}

void TVisualCalcForm::ListViewDblClick(TObject*)
{
    const std::string text = SelectedInsertText();
    if (text.empty())
        return;
    InsertText(text);
    EditExpression->SetFocus();
}

void TVisualCalcForm::ListViewMouseDown(TObject*, TMouseButton button, TShiftState shift, int x, int y)
{
    // A drag starts only on a single left press over an item, so a double-click still reaches
    // ListViewDblClick.
    if (button == mbLeft && !(shift & ssDouble) && ListView->GetItemAt(x, y))
        ListView->BeginDrag(false);
}

void TVisualCalcForm::EditExpressionDragOver(TObject*, TObject* source, int x, int y, TDragState, bool& accept)
{
    accept = source == ListView && !SelectedInsertText().empty();
    // While dragging, the caret follows the character under the mouse, so the drop inserts there.
    if (accept)
        EditExpression->SetSelStart(EditExpression->CharIndexAt(x, y));
}

void TVisualCalcForm::EditExpressionDragDrop(TObject*, TObject* source, int, int)
{
    if (source != ListView)
        return;
    InsertText(SelectedInsertText());
    EditExpression->SetFocus();
}

bool TVisualCalcForm::CloseQuery()
{
    if (ModalResult() == mrOk) {
        // An OK press without a current result evaluates first; if that fails, the dialog stays
        // open with the error shown.
        if (!Calculated) {
            ButtonCalcClick(this);
            if (!Calculated)
                return false;
        }
        if (ResultMode != crmAny) {
            // StrToInt and the EConvertError below raise before TForm::CloseQuery runs, so text
            // that does not convert keeps the dialog from closing.
            const std::string text = WithSystemSeparator(EditResult->Text());
            if (ResultMode == crmInteger)
                StrToInt(text);
            else {
                bool error = false;
                ParseFloat(text, error);
                if (error)
                    throw EConvertError("\"" + text + "\" не является допустимым числом");
            }
        }
    }
    return TForm::CloseQuery();
}

namespace {

std::string HistoryKeyOf(const std::string& key)
{
    // An empty key falls back to the application's registry key followed by "Calculator".
    return key.empty() ? ApplicationRegistryKey() + "Calculator" : key;
}

// Runs Form on Start with its history under Key; the accepted result, or
// EAbort once the history is saved.
const TExpResult& RunCalculator(TVisualCalcForm& form, const std::string& start, const std::string& key)
{
    form.EditExpression->SetText(start);
    // The start text is selected, so the first keystroke replaces it.
    form.EditExpression->SelectAll();
    std::vector<std::string> history;
    LoadCalculatorHistory(key, &history);
    form.SetHistory(history);
    const TModalResult result = form.ShowModal();
    // The history is saved whether the dialog ends with OK or not, before EAbort is raised.
    SaveCalculatorHistory(key, &form.History());
    if (result != mrOk)
        throw EAbort();
    // The reference points into the form's calculator, so callers read it while their form still
    // exists.
    return form.Calculator.Result();
}

} // namespace

long double CalculatorDialogFloat(long double Value, const std::string& HistoryKey)
{
    const auto form = std::make_unique<TVisualCalcForm>(nullptr);
    form->ResultMode = crmNumeric;
    const TExpResult& result = RunCalculator(*form, CalculatorStartText(Value), HistoryKeyOf(HistoryKey));
    // Numeric mode lets only integer and float results through; an integer is widened here.
    if (result.Kind == erkFloat)
        return result.FloatValue;
    return result.Kind == erkInteger ? result.IntValue : 0;
}

int32_t CalculatorDialogInteger(int32_t Value, const std::string& HistoryKey)
{
    const auto form = std::make_unique<TVisualCalcForm>(nullptr);
    form->ResultMode = crmInteger;
    // std::to_string gives plain digits with a leading '-', which the scanner reads as a minus
    // operator followed by an integer.
    const TExpResult& result = RunCalculator(*form, std::to_string(Value), HistoryKeyOf(HistoryKey));
    return result.Kind == erkInteger ? result.IntValue : 0;
}
