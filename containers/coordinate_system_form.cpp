/*
 * Builds and runs the modal dialog that sets a container's base axes orientation and its
 * counter-clockwise rotation. The constructor lays out eight icon and radio-button pairs in two
 * columns of four, then the angle edit and the OK and Cancel buttons. CheckAxes and CheckedAxes
 * map between TSystemAxes values and button indices. EditCoordinateSystem reads the container's
 * settings and the model point at the view centre, and shows the form. On OK it writes both
 * settings back and recentres the view on that model point when either setting changed.
 */
#include "containers/coordinate_system_form.h"

#include "containers/custom_container.h"
#include "controls/edits/angle_edit.h"
#include "controls/images/image_list_box.h"
#include "controls/images/kelvo_image_list.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/label.h"

#include <memory>

namespace {

// RadioButton1..8 in their order: the left column first, from the top.
constexpr const char* AxesCaptions[8] = {
    "X - вправо, Y - вверх", "X - вправо, Y - вниз",   "X - влево, Y - вверх",  "X - влево, Y - вниз",
    "X - вверх, Y - вправо", "X - вниз, Y - вправо",   "X - вверх, Y - влево",  "X - вниз, Y - влево",
};

} // namespace

TCoordinateSystemForm::TCoordinateSystemForm(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Настройка системы координат");
    SetBorderStyle(bsDialog);
    SetPosition(poOwnerFormCenter);
    SetClientSize(376, 184);

    GroupBoxSystemType = PlaceControl<TCustomGroupBox>(this, this, "GroupBoxSystemType", 8, 4, 360, 106);
    GroupBoxSystemType->SetCaption("Базовый тип системы координат");
    // Buttons 0 to 3 fill the left column and 4 to 7 the right, rows 21 pixels apart. For example,
    // i = 5 gives left 182 and top 20 + 21 = 41, and its radio button sits 20 pixels right of the
    // icon and one pixel higher.
    for (int i = 0; i < 8; ++i) {
        const int left = i < 4 ? 8 : 182;
        const int top = 20 + 21 * (i % 4);
        const std::string number = std::to_string(i + 1);
        Icons[size_t(i)] =
            PlaceControl<TImageListBox>(this, GroupBoxSystemType, "ImageListBox" + number, left, top, 16, 16);
        Icons[size_t(i)]->SetImages(ImageResources()->ImageList.get());
        Icons[size_t(i)]->SetImageIndex(SystemAxesImageIndex(TSystemAxes(i)));
        RadioButtons[size_t(i)] =
            PlaceControl<TRadioButton>(this, GroupBoxSystemType, "RadioButton" + number, left + 20, top - 1, 152, 17);
        RadioButtons[size_t(i)]->SetCaption(AxesCaptions[i]);
    }
    // The first orientation starts checked, so the form has a checked button even when CheckAxes
    // is never called.
    RadioButtons[0]->SetChecked(true);

    Label15 = PlaceControl<TLabel>(this, this, "Label15", 8, 120, 300, 13);
    Label15->SetCaption("Угол поворота системы координат против часовой стрелки:");
    AngleEditSystemAxes = PlaceControl<TAngleEdit>(this, this, "AngleEditSystemAxes", 8, 152, 130, 21);
    AngleEditSystemAxes->SetAllowNone(false);
    AngleEditSystemAxes->SetButtonShow(true);

    OKBtn = PlaceControl<TButton>(this, this, "OKBtn", 212, 151, 75, 25);
    OKBtn->SetCaption("OK");
    OKBtn->ModalResult = mrOk;
    OKBtn->Default = true;
    CancelBtn = PlaceControl<TButton>(this, this, "CancelBtn", 293, 151, 75, 25);
    CancelBtn->SetCaption("Отмена");
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;
}

TSystemAxes TCoordinateSystemForm::CheckedAxes() const
{
    // A button's index is its TSystemAxes value, so the button order must follow the enum order
    // saXright_Yup..saXdown_Yleft.
    for (size_t i = 0; i < RadioButtons.size(); ++i)
        if (RadioButtons[i]->Checked())
            return TSystemAxes(i);
    return saXright_Yup;
}

void TCoordinateSystemForm::CheckAxes(TSystemAxes Axes)
{
    // Values past saXdown_Yleft check button 0, so the index stays within the eight buttons.
    RadioButtons[Axes <= saXdown_Yleft ? Axes : 0]->SetChecked(true);
}

bool EditCoordinateSystem(TCustomContainer* Container)
{
    // The centre is taken in model coordinates before anything changes, because the flat position
    // of that model point moves when the axes or the rotation change.
    const TModelPoint center = Container->GetTransformator(0).FlatPointToModel(Container->GetViewCenter());
    const TSystemAxes axes = Container->SystemAxes();
    const double rotation = Container->SystemAxesRotation();

    const auto form = std::make_unique<TCoordinateSystemForm>(nullptr);
    form->CheckAxes(axes);
    form->AngleEditSystemAxes->SetRadians(rotation);
    if (form->ShowModal() != mrOk)
        return false;
    Container->SetSystemAxes(form->CheckedAxes());
    Container->SetSystemAxesRotation(double(form->AngleEditSystemAxes->GetRadians()));
    // The transformator now maps the saved model point through the new axes and rotation, and that
    // flat point becomes the view centre. The rotation is compared exactly, so any change in
    // radians counts.
    if (Container->SystemAxes() != axes || Container->SystemAxesRotation() != rotation)
        Container->SetViewCenter(Container->GetTransformator(0).ModelPointToFlat(center));
    return true;
}
