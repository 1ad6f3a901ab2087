#pragma once
// The dialog "Поиск точки": finds a point of the open book by its name and
// shows it in the book window (its traverse, the page that lists it, its
// row or item). "Найти еще" goes on after the last hit, through all the
// traverses; the name is typed, chosen from the book's names or taken from
// a point picked on the plan.

#include "editor/dialogs/point_search.h"
#include "platform/forms/forms.h"

#include <string>

class TButton;
class TCheckBox;
class TComboBox;
class TGeodesyBookForm;
class TLabel;
class TSpeedButton;

class TGetSearchNumberDlg : public TForm {
public:
    explicit TGetSearchNumberDlg(TComponent* AOwner);

    TLabel* Label1;
    TComboBox* ComboBox;
    TSpeedButton* SpeedButton1;
    TCheckBox* CheckBox1;  // "С учетом регистра"
    TCheckBox* CheckBox2;  // "Поиск подстроки"
    TButton* OKBtn;        // "Найти", then "Найти еще"
    TButton* CancelBtn;    // "Закрыть"

    TGeodesyBookForm* Form = nullptr;
    TPointSearch Search;

    // Lists the names of Window's book.
    void Setup(TGeodesyBookForm& Window);

    void OKBtnClick(TObject* Sender);
    void ComboBoxChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
};

// Moves Window to Hit: the traverse selected, the page that lists the
// point shown and its row or item selected and focused.
void ShowSearchHit(TGeodesyBookForm& Window, const TSearchHit& Hit);

// Runs the dialog over Form's book; Name is the text searched for when the
// dialog ends with OK (its own buttons only close it).
void FindBookPoint(TGeodesyBookForm& Form, std::string& Name);
