// The two import dialogs as windows: made from a dialog state, driven
// through their controls and read back; each grabbed once to a PNG in the
// build folder for a look.

#include "gui_application_environment.h"
#include "test_folders.h"

#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/label.h"
#include "platform/forms/modal_responder.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_button.h"
#include "plugin-import/end_aiming_point_form.h"
#include "plugin-import/end_aiming_point_select.h"
#include "plugin-import/import_params_dialog.h"
#include "plugin-import/import_params_form.h"
#include "typelib/enums.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

namespace p = import_params_fields;
namespace a = aiming_point_fields;

using TNames = std::vector<std::string>;

// The state ShowImportParamsDialog hands over for stations A, B, A with
// targets P1 (from A) and P2 (from B), right angles, no zenith angles.
TFormFields ParamsState(int TraverseType)
{
    // Radio group values are stored as decimal text, so 1 here is read back later as "1".
    TFormFields fields;
    SetFieldInt(fields, p::DirHorAngles, 1);
    SetFieldInt(fields, p::VertAngles, 0);
    SetFieldInt(fields, p::TypeButton, TraverseType);
    // The north list and its index go together: index 0 picks the first entry, "(нет)", and 2
    // would pick P2.
    SetFieldList(fields, p::NorthItems, {"(нет)", "P1 (ст. № A)", "P2 (ст. № B)"});
    SetFieldInt(fields, p::NorthIndex, 0);
    SetFieldList(fields, p::StationItems, {"A", "B", "A"});
    // One check per entry of StationItems, in the same order; the second test unchecks entry 1 and
    // expects {"1", "0", "1"}.
    SetFieldList(fields, p::StationChecks, {"1", "1", "1"});
    SetFieldInt(fields, p::PicketHorAngles, 1);
    return fields;
}

// Both lists start with "(нет)". The start index 0 points there, while the end index 3 picks
// "ST2", which the layout test reads back as the end list's ItemIndex.
TFormFields AimingState(bool StartVisible, bool EndVisible)
{
    TFormFields fields;
    SetFieldList(fields, a::StartItems, {"(нет)", "K1 (x: 10.5; y: 20)", "P1"});
    SetFieldInt(fields, a::StartIndex, 0);
    SetFieldBool(fields, a::StartVisible, StartVisible);
    SetFieldList(fields, a::EndItems, {"(нет)", "K1 (x: 10.5; y: 20)", "P1", "ST2"});
    SetFieldInt(fields, a::EndIndex, 3);
    SetFieldBool(fields, a::EndVisible, EndVisible);
    return fields;
}

// The traverse type is shown by which toolbar button is down. The tests use the FieldTraverse
// constants directly as button indexes.
TEST(ImportParamsWindow, ShowsTheStateAndFollowsTheTypeButtons)
{
    TImportParamsForm form(nullptr);
    form.LoadFields(ParamsState(FieldTraverseWithoutAdjoining));
    EXPECT_EQ(form.Caption(), "Параметры измерений");
    EXPECT_EQ(form.Constraints().MinWidth, 300);
    EXPECT_EQ(form.Constraints().MinHeight, 297);
    EXPECT_EQ(form.DirHorAnglesRadioGroup->ItemIndex(), 1);
    EXPECT_EQ(form.VertAnglesRadioGroup->ItemIndex(), 0);
    EXPECT_EQ(form.PicketHorAnglesRadioGroup->ItemIndex(), 1);
    // This is an ASSERT because the next lines index buttons 0 and 3, which would be out of range
    // on a shorter toolbar.
    ASSERT_EQ(form.ToolBar->ButtonCount(), 5);
    EXPECT_EQ(form.ToolBar->Buttons(0)->Name(), "ToolButton49");
    EXPECT_EQ(form.ToolBar->Buttons(3)->Hint(), "Без примычных углов");
    // FirstDown gives the index of the first button that is down, so matching the loaded type
    // shows that LoadFields pressed that button.
    EXPECT_EQ(form.ToolBar->FirstDown(), FieldTraverseWithoutAdjoining);
    EXPECT_EQ(form.ComboBox->Items(), (TNames{"(нет)", "P1 (ст. № A)", "P2 (ст. № B)"}));
    EXPECT_EQ(form.CheckListBox->Items(), (TNames{"A", "B", "A"}));
    EXPECT_TRUE(form.CheckListBox->Checked(1));
    // Without adjoining angles no north target can be chosen.
    EXPECT_FALSE(form.ComboBox->Enabled());
    EXPECT_FALSE(form.Label1->Enabled());

    form.show();
    // The picture is taken before any click, so it shows the loaded state with the north list
    // disabled.
    form.grab().save(PicturePath("import_params_form.png"));
    // Clicking a second type releases the first, because only one type is down at a time. It also
    // enables the north list and its label again.
    form.ToolBar->Buttons(FieldTraverseLocked)->Click();
    EXPECT_EQ(form.ToolBar->FirstDown(), FieldTraverseLocked);
    EXPECT_FALSE(form.ToolBar->Buttons(FieldTraverseWithoutAdjoining)->Down());
    EXPECT_TRUE(form.ComboBox->Enabled());
    EXPECT_TRUE(form.Label1->Enabled());
    form.ToolBar->Buttons(FieldTraverseWithoutAdjoining)->Click();
    EXPECT_FALSE(form.ComboBox->Enabled());
}

// Each of OK and Cancel is run against a fresh copy of the same state. Before the button is
// clicked, the same edits are made to every control.
TEST(ImportParamsWindow, WritesBackOnlyOnOk)
{
    for (const TModalResult result : {mrOk, mrCancel}) {
        TFormFields fields = ParamsState(FieldTraverseHanging);
        const TFormFields before = fields;
        TImportParamsForm* shown = nullptr;
        // The window runs as the dialog runs it, edited by the user first.
        QTimer::singleShot(0, [&] {
            // The zero timer fires only once RunImportParamsForm's modal loop is spinning, so the
            // form is visible by then and can be found among the top-level widgets.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = dynamic_cast<TImportParamsForm*>(w); form && form->isVisible())
                    shown = form;
            ASSERT_NE(shown, nullptr);
            shown->DirHorAnglesRadioGroup->Button(2)->SetChecked(true);
            shown->VertAnglesRadioGroup->Button(1)->SetChecked(true);
            shown->PicketHorAnglesRadioGroup->Button(0)->SetChecked(true);
            // The TypeButton value of "0" expected below is the index of the button clicked here.
            shown->ToolBar->Buttons(FieldTraverseOpened)->Click();
            shown->ComboBox->SetItemIndex(2);
            shown->CheckListBox->SetChecked(1, false);
            (result == mrOk ? shown->OKBtn : shown->CancelBtn)->Click();
        });
        // This blocks until the timer callback clicks OK or Cancel, and returns that button's
        // result.
        ASSERT_EQ(RunImportParamsForm(fields), result);
        if (result == mrCancel) {
            // Cancel leaves every field as it was, even though every control was changed.
            EXPECT_EQ(fields, before);
            continue;
        }
        EXPECT_EQ(fields.at(p::DirHorAngles), "2");
        EXPECT_EQ(fields.at(p::VertAngles), "1");
        EXPECT_EQ(fields.at(p::PicketHorAngles), "0");
        EXPECT_EQ(fields.at(p::TypeButton), "0");
        EXPECT_EQ(fields.at(p::NorthIndex), "2");
        EXPECT_EQ(FieldList(fields, p::StationChecks, {}), (TNames{"1", "0", "1"}));
    }
}

TEST(ImportParamsWindow, TheDialogShowsTheWindowWhenNoResponderAnswers)
{
    // This fixture installs no TDialogAnswers, so with no responder set the real window is shown
    // and the timer has to answer it.
    ASSERT_FALSE(ModalResponder());
    TStationList stations;
    for (const char* name : {"A", "B", "A"})
        stations.Add(name);
    TTargetList targets;
    uint8_t kind = 1;
    bool zenith = false;
    // Both outputs start at -1, so the checks below can tell whether the dialog wrote them.
    int type = -1;
    int north = -1;
    bool left = false;
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<TImportParamsForm*>(w); form && form->isVisible()) {
                // Only station 0 is unchecked. Stations 1 and 2 keep the check the dialog gave
                // them.
                form->CheckListBox->SetChecked(0, false);
                form->OKBtn->Click();
            }
    });
    ASSERT_TRUE(ShowImportParamsDialog(kind, zenith, type, targets, stations, north, left));
    EXPECT_EQ(type, FieldTraverseWithoutAdjoining);
    // With an empty target list no north target exists, and north keeps its -1.
    EXPECT_EQ(north, -1);
    // Each station's check comes back as its list object: 0 for the unchecked station 0 and 1 for
    // the checked station 1.
    EXPECT_EQ(stations.Object(0), 0);
    EXPECT_EQ(stations.Object(1), 1);
}

TEST(EndAimingPointWindow, HidingAListTakesItsRoom)
{
    struct TCase {
        bool Start, End;
        int ClientHeight;
        int EndTop;
    };
    // The start list's top plus height is 20 + 21 = 41 pixels.
    const TCase cases[] = {{true, true, 119, 60}, {false, true, 78, 20}, {true, false, 78, 60}};
    // Hiding either list takes 41 pixels off the client height: 119 - 41 = 78. Hiding the start
    // list also moves the end list up from 60 to the start list's top of 20, while hiding the end
    // list leaves it at 60.
    for (const TCase& c : cases) {
        TEndAimingPointSelectForm form(nullptr);
        form.LoadFields(AimingState(c.Start, c.End));
        form.show();
        EXPECT_EQ(form.Caption(), "Импорт");
        EXPECT_EQ(form.ClientWidth(), 191);
        EXPECT_EQ(form.ClientHeight(), c.ClientHeight);
        EXPECT_EQ(form.ComboBox2->Visible(), c.Start);
        EXPECT_EQ(form.Label2->Visible(), c.Start);
        EXPECT_EQ(form.ComboBox1->Visible(), c.End);
        EXPECT_EQ(form.Label1->Visible(), c.End);
        EXPECT_EQ(form.ComboBox1->Top(), c.EndTop);
        // The label sits 16 pixels above its list, at 44 or at 4.
        EXPECT_EQ(form.Label1->Top(), c.EndTop - 16);
        // The buttons keep their distance to the bottom edge.
        EXPECT_EQ(form.OKBtn->Top(), c.ClientHeight - 31);
        // Cancel keeps its horizontal place in every case. Only vertical positions follow the
        // hidden list.
        EXPECT_EQ(form.CancelBtn->Left(), 109);
        // Only the layout with both lists is saved as a picture.
        if (c.Start && c.End) {
            EXPECT_EQ(form.ComboBox1->ItemIndex(), 3);
            form.grab().save(PicturePath("end_aiming_point_select_form.png"));
        }
    }
}

// A known point's entry names both its coordinates: each list is wide
// enough for its widest entry, whatever the font, inside the form grown
// along.
TEST(EndAimingPointWindow, ShowsEachEntryWhole)
{
    // The same checks run for a short and a long coordinate pair. The test fixes no width; it only
    // requires at least 191.
    for (const std::string known : {"BS0 (x: 6110; y: 11844.1)", "BS0 (x: 6105412.34567; y: 7412600.99123)"}) {
        SCOPED_TRACE(known);
        TFormFields fields = AimingState(true, true);
        // The entry is placed at index 1 in one list and at index 2 in the other, so the fit
        // cannot depend on where the entry stands.
        SetFieldList(fields, a::StartItems, {"(нет)", known, "P1"});
        SetFieldList(fields, a::EndItems, {"(нет)", "P1", known});
        TEndAimingPointSelectForm form(nullptr);
        form.LoadFields(fields);
        form.show();
        // ComboBox2 is the start list and ComboBox1 the end list, as the visibility test pairs
        // them with StartVisible and EndVisible.
        for (TComboBox* list : {form.ComboBox2, form.ComboBox1}) {
            EXPECT_GE(list->Width(), list->TextFitWidth(known));
            // Each widened list must still end inside the client area, so the form has to grow
            // along with it.
            EXPECT_LE(list->Left() + list->Width(), form.ClientWidth());
        }
        EXPECT_GE(form.ClientWidth(), 191);
        // Both entries save to the same file name, so the picture left behind is the one for the
        // long coordinates.
        form.grab().save(PicturePath("end_aiming_point_select_known_point.png"));
    }
}

TEST(EndAimingPointWindow, WritesTheSelectionsBackOnlyOnOk)
{
    for (const TModalResult result : {mrOk, mrCancel}) {
        TFormFields fields = AimingState(true, true);
        const TFormFields before = fields;
        // The dialog runs inside RunEndAimingPointSelectForm, so the timer callback does the
        // choosing and clicks the button.
        QTimer::singleShot(0, [result] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = dynamic_cast<TEndAimingPointSelectForm*>(w); form && form->isVisible()) {
                    // The indexes chosen here are the ones expected in StartIndex and EndIndex
                    // after OK.
                    form->ComboBox2->SetItemIndex(1);
                    form->ComboBox1->SetItemIndex(2);
                    (result == mrOk ? form->OKBtn : form->CancelBtn)->Click();
                }
        });
        ASSERT_EQ(RunEndAimingPointSelectForm(fields), result);
        if (result == mrCancel) {
            EXPECT_EQ(fields, before);
            continue;
        }
        EXPECT_EQ(fields.at(a::StartIndex), "1");
        EXPECT_EQ(fields.at(a::EndIndex), "2");
    }
}

} // namespace
