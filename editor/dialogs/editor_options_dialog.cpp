/*
 * Builds the editor settings dialog in code and moves values between its controls and the
 * editor-wide globals. The constructor only lays out the controls. LoadSettings copies the globals
 * in, and OKBtnClick copies them back out. EditEditorOptions calls these in that order around
 * ShowModal, so nothing is written unless the dialog ends with mrOk. The angle list starts at mode
 * FirstAngleMode, so a combo index is the mode minus 4.
 */
#include "editor/dialogs/editor_options_dialog.h"

#include "containers/custom_container.h"
#include "controls/colours/color_selector.h"
#include "controls/edits/integer_edit.h"
#include "editor/window/book_window_settings.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/label.h"
#include "platform/widgets/radio_group.h"
#include "platform/text/text_fit.h"

#include <memory>

// Item i stands for angle mode i + 4; for example, index 2, "до 1 секунды", is mode 6. The order
// must follow the modes, because LoadSettings and OKBtnClick convert between the two only by
// adding or subtracting FirstAngleMode.
const std::array<const char*, 6> AngleDigitsItems = {
    "0°01'00\" (до 1 минуты)",          "0°00'10\" (до 10 секунд)",
    "0°00'01\" (до 1 секунды)",         "0°00'00,1\" (до 100 миллисекунд)",
    "0°00'00,01\" (до 10 миллисекунд)", "0°00'00,001\" (до 1 миллисекунды)",
};

namespace {

// The first angle mode the dialog offers.
constexpr int FirstAngleMode = 4;

// The room RadioGroup1 takes at the bottom of the form, gap included.
constexpr int RadioGroupRoom = 40;

} // namespace

TGeoOptionForm::TGeoOptionForm(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Настройка редактора");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientSize(394, 288);

    GroupBox1 = PlaceControl<TCustomGroupBox>(this, this, "GroupBox1", 8, 4, 378, 86);
    GroupBox1->SetCaption("Точность измерений");
    Label1 = PlaceControl<TLabel>(this, GroupBox1, "Label1", 10, 20, 280, 13);
    Label1->SetCaption("Число знаков после запятой:");
    EditPrecision = PlaceControl<TIntegerEdit>(this, GroupBox1, "EditPrecision", 300, 16, 68, 21);
    EditPrecision->SetMinValue(0);
    EditPrecision->SetMaxValue(15);
    Label2 = PlaceControl<TLabel>(this, GroupBox1, "Label2", 10, 42, 358, 13);
    Label2->SetCaption("Округление и точность задания углов:");
    ComboBoxAngleDigits = PlaceControl<TComboBox>(this, GroupBox1, "ComboBoxAngleDigits", 10, 58, 220, 21);
    ComboBoxAngleDigits->SetStyle(csDropDownList);
    ComboBoxAngleDigits->SetItems({AngleDigitsItems.begin(), AngleDigitsItems.end()});

    GroupBox2 = PlaceControl<TCustomGroupBox>(this, this, "GroupBox2", 8, 94, 240, 104);
    GroupBox2->SetCaption("Цвета на плане");
    const char* colorCaptions[] = {"Ход:", "Увязанный ход:", "Точки пикетов:", "Проложения пикетов:"};
    // The four rows are 21 pixels apart. Row i's selector sits at 16 + 21 * i, and its label sits
    // 4 pixels lower so the texts line up; for example, the third row (i = 2) has its selector at
    // 58 and its label at 62.
    std::array<TColorSelector*, 4> selectors{};
    for (int i = 0; i < 4; ++i) {
        const std::string number = std::to_string(i + 1);
        const int top = 16 + 21 * i;
        ColorLabels[size_t(i)] = PlaceControl<TLabel>(this, GroupBox2, "ColorLabel" + number, 10, top + 4, 130, 13);
        ColorLabels[size_t(i)]->SetCaption(colorCaptions[i]);
        selectors[size_t(i)] = PlaceControl<TColorSelector>(this, GroupBox2, "ColorSelector" + number, 146, top, 84, 21);
    }
    // The selectors follow the captions' order: traverse, adjusted traverse, survey points, survey
    // lines. LoadSettings and OKBtnClick pair each one with its global by this order.
    ColorSelector1 = selectors[0];
    ColorSelector2 = selectors[1];
    ColorSelector3 = selectors[2];
    ColorSelector4 = selectors[3];

    GroupBox3 = PlaceControl<TCustomGroupBox>(this, this, "GroupBox3", 256, 94, 130, 104);
    GroupBox3->SetCaption("Подписи точек");
    CheckBox1 = PlaceControl<TCheckBox>(this, GroupBox3, "CheckBox1", 10, 20, 112, 17);
    CheckBox1->SetCaption("Номер");
    CheckBox2 = PlaceControl<TCheckBox>(this, GroupBox3, "CheckBox2", 10, 44, 112, 17);
    CheckBox2->SetCaption("Координаты");
    CheckBox3 = PlaceControl<TCheckBox>(this, GroupBox3, "CheckBox3", 10, 68, 112, 17);
    CheckBox3->SetCaption("Высота");

    GotoNextCellByVKReturnCheckBox =
        PlaceControl<TCheckBox>(this, this, "GotoNextCellByVKReturnCheckBox", 8, 202, 378, 17);
    GotoNextCellByVKReturnCheckBox->SetCaption("Перемещаться к следующей ячейке при нажатии клавиши \"Enter\"");

    RadioGroup1 = PlaceControl<TRadioGroup>(this, this, "RadioGroup1", 8, 222, 378, 36);
    RadioGroup1->SetCaption("При вводе фигур показывать меню");
    RadioGroup1->SetItems({"По правой кнопке мыши", "По правой кнопке мыши + Shift"});
    RadioGroup1->SetColumns(2);

    OKBtn = PlaceControl<TButton>(this, this, "OKBtn", 230, 262, 75, 25);
    OKBtn->SetCaption("OK");
    // OK only closes the dialog with mrOk, because the constructor wires no OnClick. The globals
    // are written afterwards, when EditEditorOptions calls OKBtnClick.
    OKBtn->ModalResult = mrOk;
    OKBtn->Default = true;
    CancelBtn = PlaceControl<TButton>(this, this, "CancelBtn", 311, 262, 75, 25);
    CancelBtn->SetCaption("Отмена");
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;
    for (TButton* button : {OKBtn, CancelBtn})
        button->SetAnchors(akRight | akBottom);
    GrowAllToFitText(*this);
}

void TGeoOptionForm::LoadSettings()
{
    EditPrecision->SetValue(DefaultNumberPrecision);
    // A mode the dialog does not offer (set through automation) selects
    // nothing.
    const int item = DefaultAngleMode - FirstAngleMode;
    // For example, DefaultAngleMode 6 gives item 2. Mode 3 gives -1 and mode 10 gives 6, and both
    // leave the list with no selection.
    ComboBoxAngleDigits->SetItemIndex(item >= 0 && item < int(AngleDigitsItems.size()) ? item : -1);
    // Item 0 is the right mouse button alone; item 1 is the right button with Shift.
    RadioGroup1->SetItemIndex(ConstructionMenuOnRightClick ? 0 : 1);
    ColorSelector1->SetColor(TraverseColor);
    ColorSelector2->SetColor(CorrectTraverseColor);
    ColorSelector3->SetColor(SurveyPointColor);
    ColorSelector4->SetColor(SurveyLinesColor);
    // Each box shows one bit of the LabelParams mask.
    CheckBox1->SetChecked(LabelParams & LabelNumber);
    CheckBox2->SetChecked(LabelParams & LabelCoordinates);
    CheckBox3->SetChecked(LabelParams & LabelHeight);
    GotoNextCellByVKReturnCheckBox->SetChecked(GotoNextCellByVKReturn);
}

void TGeoOptionForm::HideConstructionMenuOption()
{
    RadioGroup1->Hide();
    // Only the height shrinks. The client height of 288 becomes 248, and the bottom-anchored
    // buttons move from top 262 to 222, where RadioGroup1 began.
    SetClientSize(ClientWidth(), ClientHeight() - RadioGroupRoom);
}

void TGeoOptionForm::OKBtnClick(TObject*)
{
    // EditPrecision is limited to 0 to 15, so the value fits the byte.
    DefaultNumberPrecision = uint8_t(EditPrecision->Value());
    // With no item selected the mode stays: item -1 would make mode 3.
    if (const int item = ComboBoxAngleDigits->ItemIndex(); item >= 0)
        DefaultAngleMode = int8_t(item + FirstAngleMode);
    ConstructionMenuOnRightClick = RadioGroup1->ItemIndex() == 0;
    TraverseColor = ColorSelector1->Color();
    CorrectTraverseColor = ColorSelector2->Color();
    SurveyPointColor = ColorSelector3->Color();
    SurveyLinesColor = ColorSelector4->Color();
    // The mask is rebuilt from the three boxes alone, so any other bit it held before is cleared.
    LabelParams = uint8_t((CheckBox1->Checked() ? LabelNumber : 0) | (CheckBox2->Checked() ? LabelCoordinates : 0) |
                          (CheckBox3->Checked() ? LabelHeight : 0));
    GotoNextCellByVKReturn = GotoNextCellByVKReturnCheckBox->Checked();
    SetModalResult(mrOk);
}

bool EditEditorOptions(bool HideConstructionMenuOption)
{
    // With no owner, the form belongs only to the unique_ptr and is destroyed when the function
    // returns, on either path.
    const auto form = std::make_unique<TGeoOptionForm>(nullptr);
    form->LoadSettings();
    if (HideConstructionMenuOption)
        form->HideConstructionMenuOption();
    // OK, pressed or answered, writes the settings.
    if (form->ShowModal() != mrOk)
        return false;
    // The sender is ignored by the handler; this call is what writes the globals after the dialog
    // has closed.
    form->OKBtnClick(form->OKBtn);
    return true;
}
