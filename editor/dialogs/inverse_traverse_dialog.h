#pragma once
// The dialog "Инверсия хода": before a traverse is reversed, how the
// reversed traverse is computed (from the back or the forward measurements,
// preferring coordinates or angles and lengths) and the vane height at its
// new last station. The two choices are kept between runs.

#include "platform/forms/forms.h"

class TButton;
class TFloatEdit;
class TLabel;
class TRadioGroup;
class TStorage;

class TInverseFieldTraverseForm : public TForm {
public:
    explicit TInverseFieldTraverseForm(TComponent* AOwner);

    TRadioGroup* RadioGroup1;  // "Вычислять"
    TRadioGroup* RadioGroup;   // "Предпочтение по точности"
    TLabel* Label1;
    TFloatEdit* FloatEdit;     // Tag 1: kept disabled for the whole run
    TLabel* Label2;
    TButton* OKBtn;
    TButton* CancelBtn;
    TStorage* Storage;

    // The accuracy preference and the vane height count only for the
    // forward measurements.
    void RadioGroup1Click(TObject* Sender);
};

// Runs the dialog with VaneHeight proposed (the edit shows |VaneHeight|,
// 1.6 for NaN, and may be changed only when VaneHeight >= 0). True on OK
// with the three choices written; False on Cancel, the arguments kept.
bool InverseFieldTraverseDialog(bool& FromBackMeasurements, bool& PreferCoordinates, double& VaneHeight);
