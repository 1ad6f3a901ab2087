#pragma once
// The dialog "Настройка редактора": the editor-wide settings kept in global
// variables (number and angle precision, plan colours, point labels, the
// Return key in the grids, and for a host the way the track menu opens).
// OK writes them; the book window's settings storage keeps them between
// runs.

#include "platform/forms/forms.h"

#include <array>

class TButton;
class TCheckBox;
class TColorSelector;
class TComboBox;
class TCustomGroupBox;
class TIntegerEdit;
class TLabel;
class TRadioGroup;

// The texts of the angle modes 4 to 9 the dialog offers, in mode order.
extern const std::array<const char*, 6> AngleDigitsItems;

class TGeoOptionForm : public TForm {
public:
    explicit TGeoOptionForm(TComponent* AOwner);

    TCustomGroupBox* GroupBox1;
    TLabel* Label1;
    TIntegerEdit* EditPrecision;
    TLabel* Label2;
    TComboBox* ComboBoxAngleDigits;
    TCustomGroupBox* GroupBox2;
    std::array<TLabel*, 4> ColorLabels{};
    TColorSelector* ColorSelector1;
    TColorSelector* ColorSelector2;
    TColorSelector* ColorSelector3;
    TColorSelector* ColorSelector4;
    TCustomGroupBox* GroupBox3;
    TCheckBox* CheckBox1;
    TCheckBox* CheckBox2;
    TCheckBox* CheckBox3;
    TCheckBox* GotoNextCellByVKReturnCheckBox;
    TRadioGroup* RadioGroup1;
    TButton* OKBtn;
    TButton* CancelBtn;

    // Shows the globals' current values.
    void LoadSettings();
    // Hides RadioGroup1 and takes its room off the form.
    void HideConstructionMenuOption();
    // Writes the controls into the globals.
    void OKBtnClick(TObject* Sender);
};

// Runs the dialog; True when the user confirmed with OK, the globals then
// holding the new settings. HideConstructionMenuOption leaves out the
// choice of how the track menu opens (the stand-alone program).
bool EditEditorOptions(bool HideConstructionMenuOption);
