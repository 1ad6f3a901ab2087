#pragma once
// The dialog "Преобразование столбца": fills or transforms one column of
// the stations grid (active traverse) or of the survey points grid (active
// survey) in one go, for all rows or the selected ones: a value, an
// increment, an arithmetic progression or an expression of the old value.
// "Заполнить" runs it and leaves the dialog open; "Закрыть" ends it. The
// dialog's choices live in its settings storage between runs.

#include "platform/forms/forms.h"

#include <string>

class TAngleEdit;
class TButton;
class TComboBox;
class TComboEdit;
class TEdit;
class TFloatEdit;
class TGeodesyBookForm;
class TGroupBox;
class TLabel;
class TNotebook;
class TRadioGroup;
class TSpeedButton;
class TStorage;
enum TModifyReason : uint8_t;

class TColumnTransformForm : public TForm {
public:
    explicit TColumnTransformForm(TComponent* AOwner);

    TGroupBox* GroupBox2;      // "Столбец"
    TComboEdit* ComboEdit1;    // the columns; each item's object is its column kind
    TRadioGroup* RadioGroup;   // "Тип преобразования"
    TGroupBox* GroupBox1;      // "Параметры"
    TNotebook* Notebook;       // pages 1 to 6 at indices 0 to 5
    TEdit* Edit;               // page 1: a text
    TFloatEdit* FloatEdit1;    // page 2: a number
    TAngleEdit* AngleEdit1;    // page 3: an angle
    TLabel* Label1;
    TFloatEdit* FloatEdit2;    // page 4: "Начало:"
    TLabel* Label2;
    TFloatEdit* FloatEdit3;    // "Шаг:"
    TLabel* Label3;
    TFloatEdit* FloatEdit4;    // "Конец:"
    TComboBox* ColExspression; // page 5: the expression
    TEdit* Edit1;              // page 6: the point code's description
    TSpeedButton* SpeedButton1;
    TRadioGroup* RadioGroup1;  // "Преобразовать строки": "Все", "Выделенные"
    TButton* OKBtn;            // "Заполнить"
    TButton* CancelBtn;        // "Закрыть"
    TStorage* Storage1;

    TGeodesyBookForm* Form = nullptr;
    int RowCount = 0;       // the rows a run touches
    int SelectedCode = -1;  // the point code chosen with "..."; -1 for none

    // Fills the column list from the active page's layout and the
    // expression list.
    void Setup(TGeodesyBookForm& Window);
    // The column kind chosen; -1 when the list is empty.
    int SelectedKind() const;
    // The parameter page shown, as the pages are numbered (1 to 6).
    int ShownPage() const;

    void RadioGroupClick(TObject* Sender);
    void ComboEdit1Change(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);
    void FloatEdit3Modify(TObject* Sender, TModifyReason Reason);
    void FloatEdit4Modify(TObject* Sender, TModifyReason Reason);
    void OKBtnClick(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void Edit1Change(TObject* Sender);

private:
    bool OnStationsPage() const;
    bool SettingCodeText = false;  // Edit1 shows a chosen code's description
};

// Runs the dialog for Window's active page.
void TransformColumn(TGeodesyBookForm& Form);
