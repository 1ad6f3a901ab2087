#pragma once
// TEndAimingPointSelectForm, "Импорт": the window of the end aiming point
// selection (end_aiming_point_select.h), over the dialog's fields. A hidden
// list takes its room with it: the window is shorter by the start list's
// top plus its height for each.

#include "platform/forms/forms.h"
#include "plugin-import/form_fields.h"

#include <string>

class TButton;
class TComboBox;
class TLabel;

class TEndAimingPointSelectForm : public TForm {
public:
    explicit TEndAimingPointSelectForm(TComponent* AOwner);

    // Shows the state of Fields; StoreFields writes the lists' selections.
    void LoadFields(const TFormFields& Fields);
    void StoreFields(TFormFields& Fields) const;

    bool FormHelp(uint16_t Command, uint32_t Data, bool& CallHelp);

    TLabel* Label2;
    TComboBox* ComboBox2;
    TLabel* Label1;
    TComboBox* ComboBox1;
    TButton* OKBtn;
    TButton* CancelBtn;
};

TModalResult RunEndAimingPointSelectForm(TFormFields& Fields);
