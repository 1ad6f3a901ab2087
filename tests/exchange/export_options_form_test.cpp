/*
 * Checks the point export options dialog: its captions and size, and the choice it returns when
 * accepted untouched. It also checks that a choice accepted with OK becomes the starting state of
 * the next AskPointExportChoice, while a Cancel makes that call return false. Each test scripts
 * the modal answers through the fixture's Responder, whose BeforeAnswer hook edits the shown form
 * before the queued answer closes it.
 */
#include "export_test_host.h"
#include "test_folders.h"

#include "controls/text/group_panels.h"
#include "exchange/export_options_form.h"
#include "exchange/export_points.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/radio_group.h"

#include <QPixmap>

namespace {

using ExportOptionsForm = ExportFixture;

TEST_F(ExportOptionsForm, ItOffersTheCurrentTraversesPicketsAndAdditionalPointsGeodetically)
{
    // Built directly with a null owner and never shown, so only its texts and size are read here.
    TExportToTextOptionsForm form(nullptr);
    EXPECT_EQ(form.Caption(), "Экспорт точек");
    // 177 pixels, or wider where the texts need it in this machine's fonts.
    EXPECT_GE(form.ClientWidth(), 177);
    EXPECT_EQ(form.ClientHeight(), 258);
    EXPECT_EQ(form.RadioPanel->Caption(), "Экспортировать");
    EXPECT_EQ(form.RadioPanel->Items(), (std::vector<std::string>{"Точки текущего хода", "Точки всех ходов"}));
    EXPECT_EQ(form.GroupPanel1->Caption(), "Типы точек");
    EXPECT_EQ(form.CheckBox1->Caption(), "Станции хода");
    EXPECT_EQ(form.CoordSysRadioGroup->Caption(), "Система координат ");
    EXPECT_EQ(form.CancelBtn->Caption(), "Отмена");

    // One OK for the dialog AskPointExportChoice shows; no BeforeAnswer is set, so the controls
    // keep their start state.
    Responder.Answers.push_back({mrOk, {}});
    TPointExportChoice choice;
    // Stations is set true, yet it comes back false: the dialog's controls, not the value passed
    // in, decide every field.
    choice.Stations = true;
    ASSERT_TRUE(AskPointExportChoice(choice));
    EXPECT_FALSE(choice.AllTraverses);
    EXPECT_FALSE(choice.Stations);
    EXPECT_TRUE(choice.Pickets);
    EXPECT_TRUE(choice.AdditionalPoints);
    EXPECT_TRUE(choice.Geodetic);
}

// The choice of one run is the next run's start; Cancel ends the command.
TEST_F(ExportOptionsForm, TheStorageKeepsTheChoice)
{
    // Runs while the form is shown, before the queued OK closes it, so these edits are what that
    // OK accepts.
    Responder.BeforeAnswer = [](const TModalRequest&) {
        auto& form = *ShownForm<TExportToTextOptionsForm>();
        form.RadioPanel->SetItemIndex(1);
        form.CheckBox1->SetChecked(true);
        form.CheckBox2->SetChecked(false);
        form.CoordSysRadioGroup->SetItemIndex(1);
    };
    Responder.Answers.push_back({mrOk, {}});
    TPointExportChoice choice;
    ASSERT_TRUE(AskPointExportChoice(choice));

    // This hook stays set for both later runs; it only saves a picture of the form and touches no
    // control.
    Responder.BeforeAnswer = [](const TModalRequest&) {
        ShownForm<TExportToTextOptionsForm>()->grab().save(PicturePath("export_options_form.png"));
    };
    Responder.Answers.push_back({mrCancel, {}});
    TPointExportChoice again;
    // Cancel gives false, and the following OK still sees the first run's choice, so the cancelled
    // run left the stored choice as it was.
    EXPECT_FALSE(AskPointExportChoice(again));
    Responder.Answers.push_back({mrOk, {}});
    ASSERT_TRUE(AskPointExportChoice(again));
    // Each field follows a control set in the first run: item 1 of RadioPanel gives AllTraverses,
    // CheckBox1 gives Stations and item 1 of CoordSysRadioGroup turns Geodetic off.
    EXPECT_TRUE(again.AllTraverses);
    EXPECT_TRUE(again.Stations);
    EXPECT_FALSE(again.Pickets);
    EXPECT_TRUE(again.AdditionalPoints);
    EXPECT_FALSE(again.Geodetic);
}

} // namespace
