/*
 * Builds the traverse reversal dialog and runs it. RadioGroup1Click ties the accuracy choice, the
 * labels and the vane height edit to item 1, "По прямым измерениям". InverseFieldTraverseDialog
 * sets the edit's value and Tag and then calls RadioGroup1Click once, so the first view matches
 * the proposal. Only the two radio groups are named for the storage; the vane height is not among
 * the stored properties.
 */
#include "editor/dialogs/inverse_traverse_dialog.h"

#include "controls/edits/float_edit.h"
#include "foundation/storage/storage.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/label.h"
#include "platform/widgets/radio_group.h"
#include "platform/text/text_fit.h"

#include <cmath>
#include <initializer_list>
#include <memory>

namespace {

// The vane height shown when none is proposed.
constexpr double DefaultVaneHeight = 1.6;

} // namespace

TInverseFieldTraverseForm::TInverseFieldTraverseForm(TComponent* AOwner) : TForm(AOwner)
{
    SetName("InverseFieldTraverseForm");
    SetCaption("Инверсия хода");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientSize(243, 231);

    RadioGroup1 = PlaceControl<TRadioGroup>(this, this, "RadioGroup1", 8, 4, 227, 58);
    RadioGroup1->SetCaption("Вычислять");
    RadioGroup1->SetItems({"По обратным измерениям", "По прямым измерениям"});
    // By default the traverse is computed from the forward measurements.
    RadioGroup1->SetItemIndex(1);
    RadioGroup1->OnClick = [this](TObject* s) { RadioGroup1Click(s); };
    RadioGroup = PlaceControl<TRadioGroup>(this, this, "RadioGroup", 8, 66, 227, 58);
    RadioGroup->SetCaption("Предпочтение по точности");
    RadioGroup->SetItems({"Координаты", "Углы и расстояния"});
    RadioGroup->SetItemIndex(0);
    Label1 = PlaceControl<TLabel>(this, this, "Label1", 8, 134, 227, 16);
    Label1->SetCaption("Высота рейки (визира) в последней станции:");
    FloatEdit = PlaceControl<TFloatEdit>(this, this, "FloatEdit", 8, 156, 90, 21);
    FloatEdit->SetStep(0.1);
    FloatEdit->SetValue(DefaultVaneHeight);
    Label2 = PlaceControl<TLabel>(this, this, "Label2", 104, 160, 30, 13);
    Label2->SetCaption("м.");

    OKBtn = PlaceControl<TButton>(this, this, "OKBtn", 79, 198, 75, 25);
    OKBtn->SetCaption("OK");
    OKBtn->ModalResult = mrOk;
    OKBtn->Default = true;
    CancelBtn = PlaceControl<TButton>(this, this, "CancelBtn", 160, 198, 75, 25);
    CancelBtn->SetCaption("Отмена");
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;

    // Where the font needs more room for the label's one line than the
    // dialog was drawn with, the dialog grows: the groups span it and the
    // buttons keep to its right edge.
    for (TControl* group : std::initializer_list<TControl*>{RadioGroup1, RadioGroup})
        group->SetAnchors(akLeft | akTop | akRight);
    for (TControl* button : std::initializer_list<TControl*>{OKBtn, CancelBtn})
        button->SetAnchors(akTop | akRight);
    const int margin = Label1->Left();
    // For example, with the label at left 8, a fitted text width of 260 and a client width of 243,
    // more is 8 + 260 + 8 − 243 = 33, and the width becomes 276.
    if (const int more = margin + TextFitWidth(*Label1) + margin - ClientWidth(); more > 0)
        SetClientSize(ClientWidth() + more, ClientHeight());

    Storage = new TStorage(this);
    Storage->SetName("Storage");
    Storage->StoredProps = {{"RadioGroup1.ItemIndex", nullptr}, {"RadioGroup.ItemIndex", nullptr}};
}

void TInverseFieldTraverseForm::RadioGroup1Click(TObject*)
{
    // Item 1 means the forward measurements.
    const bool forward = RadioGroup1->ItemIndex() == 1;
    RadioGroup->SetEnabled(forward);
    Label1->SetEnabled(forward);
    Label2->SetEnabled(forward);
    // Tag 1 keeps the edit disabled even while the forward measurements are chosen.
    FloatEdit->SetEnabled(forward && FloatEdit->Tag != 1);
}

bool InverseFieldTraverseDialog(bool& FromBackMeasurements, bool& PreferCoordinates, double& VaneHeight)
{
    const auto form = std::make_unique<TInverseFieldTraverseForm>(nullptr);
    // For example, -1.4 is shown as 1.4 and NaN is shown as 1.6.
    form->FloatEdit->SetValue(std::isnan(VaneHeight) ? DefaultVaneHeight : std::fabs(VaneHeight));
    // A proposal that is no height of the vane itself (a negated back vane
    // height, or none) is shown but not changed.
    if (!(VaneHeight >= 0))
        form->FloatEdit->Tag = 1;
    // This call sets the enabled states once for the choices the form starts with.
    form->RadioGroup1Click(form->RadioGroup1);
    if (form->ShowModal() != mrOk)
        return false;
    PreferCoordinates = form->RadioGroup->ItemIndex() == 0;
    // The value is taken even from a disabled edit. A proposed -1.4 therefore comes back as 1.4,
    // and a proposed NaN comes back as 1.6.
    VaneHeight = double(form->FloatEdit->Value());
    FromBackMeasurements = form->RadioGroup1->ItemIndex() == 0;
    return true;
}
