/*
 * Builds the begin and end aiming point dialog at fixed pixel positions and fills it from the
 * dialog's fields. LoadFields loads both lists and then hides any list whose Visible field reads
 * 0. When only the start list goes, the end pair moves up into its place. StoreFields hands back
 * only the two selected indices, since the entries come from the fields and are not edited here.
 */
#include "plugin-import/end_aiming_point_form.h"

#include "platform/widgets/buttons.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/label.h"
#include "plugin-import/end_aiming_point_select.h"
#include "plugin-import/import_form.h"
#include "plugin-import/plugin_help.h"
#include "platform/text/text_fit.h"

#include <algorithm>

namespace {

namespace f = aiming_point_fields;

TLabel* MakeLabel(TForm* Form, const std::string& Name, const std::string& Caption, int Top)
{
    auto* label = PlaceControl<TLabel>(Form, Form, Name, 8, Top, 177, 13);
    label->SetCaption(Caption);
    return label;
}

// Sets the outer height so that the client area gets Height, by adding back the caption and
// borders, Height() - ClientHeight(). A window 150 tall with a 119 client area, asked for 78,
// becomes 109 tall.
void SetClientHeight(TForm& Form, int Height)
{
    Form.SetHeight(Height + Form.Height() - Form.ClientHeight());
}

// The list's entries and selection from Fields. The list grows, with the
// labels and the other list above and below it and the form around them,
// until its widest entry, a known point with both coordinates, shows whole.
void LoadList(TComboBox& List, const TFormFields& Fields, const std::string& Items, const std::string& Index)
{
    List.SetItems(FieldList(Fields, Items, {"(нет)"}));
    // An index that is absent, unreadable or beyond the entries selects the first entry, "(нет)";
    // it is not clamped.
    List.SetItemIndex(FieldInt(Fields, Index, 0, 0, List.Count() - 1));
    int widest = 0;
    for (const std::string& item : List.Items())
        widest = std::max(widest, List.TextFitWidth(item));
    if (widest > List.Width())
        GrowWidthBy(List, widest - List.Width());
}

} // namespace

TEndAimingPointSelectForm::TEndAimingPointSelectForm(TComponent* owner) : TForm(owner)
{
    SetName("EndAimingPointSelectForm");
    SetCaption("Импорт");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 191, 119);
    // SetBounds fixes the outer size, so the client area is set to 119 afterwards to hold the
    // layout whatever the border style adds.
    SetClientHeight(*this, 119);

    Label2 = MakeLabel(this, "Label2", "Начальная точка наведения:", 4);
    ComboBox2 = PlaceControl<TComboBox>(this, this, "ComboBox2", 8, 20, 177, 21);
    Label1 = MakeLabel(this, "Label1", "Конечная точка наведения:", 44);
    ComboBox1 = PlaceControl<TComboBox>(this, this, "ComboBox1", 8, 60, 177, 21);
    OKBtn = MakeDialogButton(this, "OKBtn", "OK", 29, 88, mrOk);
    CancelBtn = MakeDialogButton(this, "CancelBtn", "Отмена", 109, 88, mrCancel);
    OnHelp = [this](uint16_t command, uint32_t data, bool& callHelp) { return FormHelp(command, data, callHelp); };
}

void TEndAimingPointSelectForm::LoadFields(const TFormFields& fields)
{
    LoadList(*ComboBox2, fields, f::StartItems, f::StartIndex);
    LoadList(*ComboBox1, fields, f::EndItems, f::EndIndex);
    // With the constructor's layout this is 20 + 21 = 41 pixels, the band from the top down to the
    // start list's lower edge, taken off once per hidden list.
    const int room = ComboBox2->Top() + ComboBox2->Height();
    // An absent or unreadable flag counts as 1, so the list stays shown.
    if (FieldInt(fields, f::StartVisible, 1, 0, 1) == 0) {
        SetClientHeight(*this, ClientHeight() - room);
        Label2->Hide();
        ComboBox2->Hide();
        Label1->SetTop(Label2->Top());
        ComboBox1->SetTop(ComboBox2->Top());
    }
    if (FieldInt(fields, f::EndVisible, 1, 0, 1) == 0) {
        SetClientHeight(*this, ClientHeight() - room);
        Label1->Hide();
        ComboBox1->Hide();
    }
}

void TEndAimingPointSelectForm::StoreFields(TFormFields& fields) const
{
    SetFieldInt(fields, f::StartIndex, ComboBox2->ItemIndex());
    SetFieldInt(fields, f::EndIndex, ComboBox1->ItemIndex());
}

bool TEndAimingPointSelectForm::FormHelp(uint16_t command, uint32_t data, bool& callHelp)
{
    return PluginFormHelp(command, data, "KelvoSurvey.chm::/Chapter3-3.htm#select_point", callHelp);
}

TModalResult RunEndAimingPointSelectForm(TFormFields& fields)
{
    return RunImportForm<TEndAimingPointSelectForm>(fields);
}
