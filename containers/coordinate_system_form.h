#pragma once
// The dialog "Настройка системы координат": the base orientation of a
// container's axes (eight radio buttons) and the counter-clockwise rotation.
// The model point at the centre of the view stays at the centre.

#include "controls/images/kelvo_image_indices.h"
#include "foundation/geometry/system_axes.h"
#include "platform/forms/forms.h"

#include <array>

class TAngleEdit;
class TButton;
class TCustomContainer;
class TCustomGroupBox;
class TImageListBox;
class TLabel;
class TRadioButton;

// The icon of each orientation in the shared image list.
inline constexpr int SystemAxesImageIndex(TSystemAxes Axes)
{
    constexpr int index[] = {kiAxesXright_Yup, kiAxesXright_Ydown, kiAxesXleft_Yup, kiAxesXleft_Ydown,
                             kiAxesXup_Yright, kiAxesXdown_Yright, kiAxesXup_Yleft,  kiAxesXdown_Yleft};
    return Axes <= saXdown_Yleft ? index[Axes] : index[0];
}

class TCoordinateSystemForm : public TForm {
public:
    explicit TCoordinateSystemForm(TComponent* AOwner);

    // RadioButton1..8 stand for saXright_Yup..saXdown_Yleft.
    TCustomGroupBox* GroupBoxSystemType;
    std::array<TRadioButton*, 8> RadioButtons{};
    std::array<TImageListBox*, 8> Icons{};
    TLabel* Label15;
    TAngleEdit* AngleEditSystemAxes;
    TButton* OKBtn;
    TButton* CancelBtn;

    // The checked button's axes, the first one checked in button order;
    // saXright_Yup when none is.
    TSystemAxes CheckedAxes() const;
    void CheckAxes(TSystemAxes Axes);
};

// Runs the dialog on Container (a TContainer in the program); True when the
// user pressed OK, whether or not anything changed.
bool EditCoordinateSystem(TCustomContainer* Container);
