/*
 * Builds the measurement parameters window in code and moves its state to and from the dialog's
 * field set. The constructor lays out three radio groups, a tool bar of five type buttons whose
 * index equals the traverse type, the north list and the station check list. LoadFields sets the
 * controls from the fields and StoreFields writes them back. Both the type buttons' clicks and
 * LoadFields end in ToolButton49Click, which enables the north list only while the "Без примычных
 * углов" button is up.
 */
#include "plugin-import/import_params_form.h"

#include "platform/widgets/buttons.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/combo_box.h"
#include "platform/drawing/image_list.h"
#include "platform/widgets/label.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_button.h"
#include "plugin-import/import_form.h"
#include "plugin-import/import_params_dialog.h"
#include "plugin-import/plugin_help.h"
#include "plugin-import/traverse_type_pictures.h"
#include "typelib/enums.h"

namespace {

namespace f = import_params_fields;

// Every group starts on its first item, so a form whose fields give no index shows item 0.
TRadioGroup* MakeRadioGroup(TForm* Form, const std::string& Name, const std::string& Caption,
                            const std::vector<std::string>& Items, int Left, int Top, int Width, int Height)
{
    auto* group = PlaceControl<TRadioGroup>(Form, Form, Name, Left, Top, Width, Height);
    group->SetCaption(Caption);
    group->SetItems(Items);
    group->SetItemIndex(0);
    return group;
}

} // namespace

TImportParamsForm::TImportParamsForm(TComponent* owner) : TForm(owner)
{
    SetName("ImportParamsForm");
    SetCaption("Параметры измерений");
    SetPosition(poScreenCenter);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    SetBounds(0, 0, 380, 297);
    SetConstraints({300, 297, 0, 0});
    SetShowHint(true);

    DirHorAnglesRadioGroup = MakeRadioGroup(this, "DirHorAnglesRadioGroup", "Горизонтальные углы хода ",
                                            {"Дирекционные", "Правые", "Левые"}, 8, 4, 177, 81);
    PicketHorAnglesRadioGroup = MakeRadioGroup(this, "PicketHorAnglesRadioGroup", "Гор. углы съёмок (пикетов) ",
                                               {"Правые", "Левые"}, 8, 89, 177, 61);
    VertAnglesRadioGroup = MakeRadioGroup(this, "VertAnglesRadioGroup", "Вертикальные углы ",
                                          {"От горизонта", "От зенита"}, 193, 4, 179, 61);

    GroupPanel3 = PlaceControl<TCustomGroupBox>(this, this, "GroupPanel3", 193, 69, 179, 81);
    GroupPanel3->SetCaption("Тип хода ");
    ToolBar = PlaceControl<TToolBar>(this, GroupPanel3, "ToolBar", 8, 22, 163, 24);
    ToolBar->SetFlat(true);
    // The form's image list holds the five pictures; the buttons show them.
    TBitmap pictures;
    pictures.SetImage(TraverseTypePictures());
    ImageList1.AddMasked(pictures, clDefault);
    ToolBar->SetImages(&ImageList1);
    const char* hints[] = {"Разомкнутый", "Замкнутый", "Сомкнутый", "Без примычных углов", "Висячий"};
    // The loop uses type both as the index into hints and as the image index, and adds the buttons
    // in type order. So ToolBar->Buttons(type) and FirstDown map straight to traverse types 0 to
    // 4.
    for (int type = FieldTraverseOpened; type <= FieldTraverseHanging; ++type) {
        auto* button = new TToolButton(this);
        // Names run from ToolButton49 for type 0 to ToolButton53 for type 4.
        button->SetName("ToolButton" + std::to_string(49 + type));
        button->SetHint(hints[type]);
        button->SetStyle(tbsCheck);
        // Grouped check buttons act as one choice, so at most one type is down at a time.
        button->Grouped = true;
        button->SetImageIndex(type);
        // The captured type is passed on, but ToolButton49Click ignores it and reads the tool bar.
        button->OnClick = [this, type](TObject*) { ToolButton49Click(type); };
        button->SetParent(ToolBar);
        button->Show();
    }

    Label1 = PlaceControl<TLabel>(this, this, "Label1", 8, 156, 364, 13);
    Label1->SetCaption("Направление на север:");
    ComboBox = PlaceControl<TComboBox>(this, this, "ComboBox", 8, 172, 364, 21);
    ComboBox->SetAnchors(akLeft | akTop | akRight);
    Label2 = PlaceControl<TLabel>(this, this, "Label2", 8, 198, 364, 13);
    Label2->SetCaption("Станции основного хода:");
    CheckListBox = PlaceControl<TCheckListBox>(this, this, "CheckListBox", 8, 214, 364, 44);
    // Only the station list is anchored to the bottom, so it is the control that grows when the
    // form is made taller.
    CheckListBox->SetAnchors(akLeft | akTop | akRight | akBottom);

    OKBtn = MakeDialogButton(this, "OKBtn", "OK", 216, 264, mrOk);
    CancelBtn = MakeDialogButton(this, "CancelBtn", "Отмена", 297, 264, mrCancel);
    OnHelp = [this](uint16_t command, uint32_t data, bool& callHelp) { return FormHelp(command, data, callHelp); };
}

void TImportParamsForm::LoadFields(const TFormFields& fields)
{
    // Each index is read with a default and the range of its control, so no group gets an index
    // past its items.
    DirHorAnglesRadioGroup->SetItemIndex(FieldInt(fields, f::DirHorAngles, 0, 0, 2));
    PicketHorAnglesRadioGroup->SetItemIndex(FieldInt(fields, f::PicketHorAngles, 0, 0, 1));
    VertAnglesRadioGroup->SetItemIndex(FieldInt(fields, f::VertAngles, 0, 0, 1));
    // Without a type field the "Висячий" button is pressed.
    ToolBar->Buttons(FieldInt(fields, f::TypeButton, FieldTraverseHanging, FieldTraverseOpened, FieldTraverseHanging))
        ->SetDown(true);
    ComboBox->SetItems(FieldList(fields, f::NorthItems, {}));
    // The items are set first, so Count() bounds the chosen north entry.
    ComboBox->SetItemIndex(FieldInt(fields, f::NorthIndex, 0, 0, ComboBox->Count() - 1));
    const std::vector<std::string> stations = FieldList(fields, f::StationItems, {});
    const std::vector<std::string> checks = FieldList(fields, f::StationChecks, {});
    CheckListBox->SetItems(stations);
    for (size_t i = 0; i < stations.size(); ++i)
        CheckListBox->SetChecked(int(i), i >= checks.size() || checks[i] == "1");
    // Pressing the button here fires no click, so the north list's enabled state is brought in
    // line afterwards.
    ToolButton49Click(ToolBar->FirstDown());
}

void TImportParamsForm::StoreFields(TFormFields& fields) const
{
    SetFieldInt(fields, f::DirHorAngles, DirHorAnglesRadioGroup->ItemIndex());
    SetFieldInt(fields, f::PicketHorAngles, PicketHorAnglesRadioGroup->ItemIndex());
    SetFieldInt(fields, f::VertAngles, VertAnglesRadioGroup->ItemIndex());
    // FirstDown is the pressed button's index, which is the traverse type.
    SetFieldInt(fields, f::TypeButton, ToolBar->FirstDown());
    SetFieldInt(fields, f::NorthIndex, ComboBox->ItemIndex());
    // The enabled state is written next to the index, so the caller can tell whether the north
    // choice applies.
    SetFieldBool(fields, f::NorthEnabled, ComboBox->Enabled());
    // The checks are written as "1"/"0" in station order, the form LoadFields reads. The station
    // names are not written back.
    std::vector<std::string> checks;
    for (int i = 0; i < CheckListBox->Count(); ++i)
        checks.push_back(CheckListBox->Checked(i) ? "1" : "0");
    SetFieldList(fields, f::StationChecks, checks);
}

void TImportParamsForm::ToolButton49Click(int)
{
    // Only the tool bar's state counts, so the result is the same whichever button was clicked.
    const bool enabled = !ToolBar->Buttons(FieldTraverseWithoutAdjoining)->Down();
    ComboBox->SetEnabled(enabled);
    Label1->SetEnabled(enabled);
}

bool TImportParamsForm::FormHelp(uint16_t command, uint32_t data, bool& callHelp)
{
    return PluginFormHelp(command, data, "KelvoSurvey.chm::/Chapter3-3.htm", callHelp);
}

TModalResult RunImportParamsForm(TFormFields& fields) { return RunImportForm<TImportParamsForm>(fields); }
