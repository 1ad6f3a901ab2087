#pragma once
// TImportParamsForm, "Параметры измерений": the window of the measurement
// parameters dialog (import_params_dialog.h), over the dialog's fields.

#include "platform/drawing/image_list.h"
#include "platform/forms/forms.h"
#include "plugin-import/form_fields.h"

#include <string>

class TButton;
class TCheckListBox;
class TComboBox;
class TCustomGroupBox;
class TLabel;
class TRadioGroup;
class TToolBar;

class TImportParamsForm : public TForm {
public:
    explicit TImportParamsForm(TComponent* AOwner);

    // Shows the state of Fields; StoreFields writes the controls' state.
    void LoadFields(const TFormFields& Fields);
    void StoreFields(TFormFields& Fields) const;

    // Every type button's click: a north target can be chosen unless the
    // traverse has no adjoining angles.
    void ToolButton49Click(int Index);
    bool FormHelp(uint16_t Command, uint32_t Data, bool& CallHelp);

    TRadioGroup* DirHorAnglesRadioGroup;
    TRadioGroup* PicketHorAnglesRadioGroup;
    TRadioGroup* VertAnglesRadioGroup;
    TCustomGroupBox* GroupPanel3;
    TToolBar* ToolBar;
    TLabel* Label1;
    TComboBox* ComboBox;
    TLabel* Label2;
    TCheckListBox* CheckListBox;
    TButton* OKBtn;
    TButton* CancelBtn;
    TCustomImageList ImageList1;
};

// Runs the form over Fields; ShowFormModal's window when no responder
// answers.
TModalResult RunImportParamsForm(TFormFields& Fields);
