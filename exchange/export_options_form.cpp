/*
 * Builds the export options dialog in code. It has a radio panel for the current or all traverses,
 * a group of three point-kind check boxes, a coordinate-order radio group, and OK and Cancel
 * buttons. The defaults set here are the current traverse, pickets and additional points, and
 * geodetic order. They are the same as TPointExportChoice's defaults. The storage component lists
 * the control properties to keep between runs, by component name.
 */
#include "exchange/export_options_form.h"

#include "controls/text/group_panels.h"
#include "foundation/storage/storage.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/text/text_fit.h"

TExportToTextOptionsForm::TExportToTextOptionsForm(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Экспорт точек");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    // Sizes and positions are fixed pixel values in client coordinates.
    SetClientSize(177, 258);

    RadioPanel = PlaceControl<TRadioPanel>(this, this, "RadioPanel", 4, 4, 169, 62);
    RadioPanel->SetCaption("Экспортировать");
    RadioPanel->SetItems({"Точки текущего хода", "Точки всех ходов"});
    // Item 0, the current traverse, is the default before any stored choice applies.
    RadioPanel->SetItemIndex(0);

    GroupPanel1 = PlaceControl<TGroupPanel>(this, this, "GroupPanel1", 4, 70, 169, 82);
    GroupPanel1->SetCaption("Типы точек");
    CheckBox1 = PlaceControl<TCheckBox>(this, GroupPanel1, "CheckBox1", 4, 18, 164, 17);
    CheckBox1->SetCaption("Станции хода");
    CheckBox2 = PlaceControl<TCheckBox>(this, GroupPanel1, "CheckBox2", 4, 38, 164, 17);
    CheckBox2->SetCaption("Точки пикетов");
    CheckBox2->SetChecked(true);
    CheckBox3 = PlaceControl<TCheckBox>(this, GroupPanel1, "CheckBox3", 4, 58, 164, 17);
    CheckBox3->SetCaption("Дополнительные точки");
    CheckBox3->SetChecked(true);

    CoordSysRadioGroup = PlaceControl<TRadioGroup>(this, this, "CoordSysRadioGroup", 4, 156, 169, 64);
    CoordSysRadioGroup->SetCaption("Система координат ");
    CoordSysRadioGroup->SetItems({"Геодезическая", "Математическая"});
    CoordSysRadioGroup->SetItemIndex(0);

    OKBtn = PlaceControl<TButton>(this, this, "OKBtn", 8, 227, 75, 25);
    OKBtn->SetCaption("OK");
    // ModalResult makes each button close the modal form with mrOk or mrCancel, which
    // AskPointExportChoice tests.
    OKBtn->ModalResult = mrOk;
    OKBtn->Default = true;
    CancelBtn = PlaceControl<TButton>(this, this, "CancelBtn", 94, 227, 75, 25);
    CancelBtn->SetCaption("Отмена");
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;

    Storage = new TStorage(this);
    Storage->SetName("Storage");
    Storage->Options = 0;
    // Each entry names a component by the name given to PlaceControl, then its property, so
    // renaming a control here requires changing its entry too.
    Storage->StoredProps = {{"CheckBox1.Checked", nullptr},
                            {"CheckBox2.Checked", nullptr},
                            {"CheckBox3.Checked", nullptr},
                            {"RadioPanel.ItemIndex", nullptr},
                            {"CoordSysRadioGroup.ItemIndex", nullptr}};
    // Runs last, so it sees every caption set above.
    GrowAllToFitText(*this);
}
