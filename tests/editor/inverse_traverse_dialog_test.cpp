// The dialog "Инверсия хода" driven through the modal responder: the
// proposed vane height, the choices that grey out the others, what OK and
// Cancel give back, the choices kept for the next run, and the traverse's
// inversion reaching it through the editor hooks.

#include "editor/window/book_window_hooks.h"
#include "editor/dialogs/inverse_traverse_dialog.h"

#include "controls/edits/float_edit.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/label.h"
#include "platform/widgets/radio_group.h"
#include "platform/system/registry.h"
#include "survey/editor_hooks.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include "gui_application_environment.h"
#include "scratch_folder.h"
#include "scripted_responder.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

class InverseTraverseDialog : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user.ini"));
        SetRegistryFileOverride(TRegistryHive::LocalMachine, Path("machine.ini"));
    }
    void TearDown() override
    {
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        SetRegistryFileOverride(TRegistryHive::LocalMachine, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // Runs the dialog; Act plays the user on the shown form, which is then
    // answered with Result.
    bool Run(const std::function<void(TInverseFieldTraverseForm&)>& Act, TModalResult Result)
    {
        TScriptedResponder responder;
        responder.Answers.push_back({Result, {}});
        responder.BeforeAnswer = [&](const TModalRequest& request) {
            EXPECT_EQ(request.Text, "TInverseFieldTraverseForm");
            EXPECT_EQ(request.Caption, "Инверсия хода");
            auto* form = ShownForm<TInverseFieldTraverseForm>();
            ASSERT_NE(form, nullptr);
            if (Act)
                Act(*form);
        };
        const bool ok = InverseFieldTraverseDialog(Back, Coordinates, Vane);
        EXPECT_EQ(responder.Requests.size(), 1u);
        return ok;
    }

    bool Back = true;
    bool Coordinates = false;
    double Vane = 0;
};

TEST_F(InverseTraverseDialog, TheProposalIsShownAndEditableOnlyWhenItIsAHeight)
{
    struct ProposalCase {
        double Proposed;
        double Shown;
        bool Editable;
    };
    for (const ProposalCase c : {ProposalCase{-1.5, 1.5, false}, ProposalCase{NAN, 1.6, false},
                                 ProposalCase{1.4, 1.4, true}, ProposalCase{0, 0, true}}) {
        Vane = c.Proposed;
        EXPECT_TRUE(Run(
            [&](TInverseFieldTraverseForm& f) {
                EXPECT_DOUBLE_EQ(double(f.FloatEdit->Value()), c.Shown) << c.Proposed;
                EXPECT_EQ(f.FloatEdit->GetEnabled(), c.Editable) << c.Proposed;
            },
            mrOk));
        EXPECT_DOUBLE_EQ(Vane, c.Shown);
        // The defaults: forward measurements, coordinates preferred.
        EXPECT_FALSE(Back);
        EXPECT_TRUE(Coordinates);
    }
}

TEST_F(InverseTraverseDialog, BackMeasurementsGreyOutTheOtherChoices)
{
    Vane = 1.4;
    Run(
        [](TInverseFieldTraverseForm& f) {
            f.RadioGroup1->SetItemIndex(0);
            f.RadioGroup1Click(f.RadioGroup1);
            EXPECT_FALSE(f.RadioGroup->GetEnabled());
            EXPECT_FALSE(f.Label1->GetEnabled());
            EXPECT_FALSE(f.FloatEdit->GetEnabled());
            f.grab().save(PicturePath("inverse_traverse_dialog_back.png"));
            f.RadioGroup1->SetItemIndex(1);
            f.RadioGroup1Click(f.RadioGroup1);
            EXPECT_TRUE(f.RadioGroup->GetEnabled());
            EXPECT_TRUE(f.FloatEdit->GetEnabled());
        },
        mrCancel);
}

TEST_F(InverseTraverseDialog, OkWritesTheChoicesAndTheyAreKept)
{
    Vane = 1.4;
    EXPECT_TRUE(Run(
        [](TInverseFieldTraverseForm& f) {
            f.RadioGroup1->SetItemIndex(0);
            f.RadioGroup->SetItemIndex(1);
        },
        mrOk));
    EXPECT_TRUE(Back);
    EXPECT_FALSE(Coordinates);
    EXPECT_DOUBLE_EQ(Vane, 1.4);
    Run(
        [](TInverseFieldTraverseForm& f) {
            EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
            EXPECT_EQ(f.RadioGroup->ItemIndex(), 1);
        },
        mrCancel);
}

TEST_F(InverseTraverseDialog, CancelKeepsTheArguments)
{
    Vane = -2.5;
    EXPECT_FALSE(Run([](TInverseFieldTraverseForm& f) { f.RadioGroup1->SetItemIndex(0); }, mrCancel));
    EXPECT_TRUE(Back);
    EXPECT_FALSE(Coordinates);
    EXPECT_EQ(Vane, -2.5);
}

TEST_F(InverseTraverseDialog, TheTraverseAsksThroughTheEditorHooks)
{
    InstallSurveyEditorHooks(&BookWindowHooks());
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->BeginPoint->SetNumber("A");
    t->EndPoint->SetNumber("B");
    TScriptedResponder responder;
    t->Inverse();
    InstallSurveyEditorHooks(nullptr);
    ASSERT_EQ(responder.Requests.size(), 1u);
    EXPECT_EQ(responder.Requests[0].Text, "TInverseFieldTraverseForm");
    // Cancelled: the traverse runs as it did.
    EXPECT_EQ(t->BeginPoint->Number, "A");
}

} // namespace

// The vane height's label reads in the dialog's own font, stands at the
// groups' left margin and has room for its one line; the dialog's right
// margin is kept beside the groups and the buttons.
TEST_F(InverseTraverseDialog, TheVaneHeightLabelReadsLikeTheRest)
{
    TInverseFieldTraverseForm form(nullptr);
    form.Show();
    const TLabel& label = *form.Label1;
    EXPECT_EQ(label.Font().Height, form.Font().Height);
    EXPECT_EQ(label.Left(), form.RadioGroup1->Left());
    EXPECT_GE(label.Width(), label.TextWidth(label.Caption()));
    for (const TControl* control : {static_cast<const TControl*>(&label), static_cast<const TControl*>(form.RadioGroup),
                                    static_cast<const TControl*>(form.CancelBtn)})
        EXPECT_LE(control->Left() + control->Width(), form.ClientWidth() - 8) << control->Name();
    form.grab().save(PicturePath("inverse_traverse_dialog.png"));
}
