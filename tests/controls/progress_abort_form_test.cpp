// The abort question: its labels show the operation's texts, "&Прервать
// все" only when offered, and once installed the progress facility asks
// through it.

#include "gui_application_environment.h"
#include "scripted_responder.h"
#include "test_folders.h"

#include "controls/windows/progress_abort_form.h"
#include "controls/text/text_label.h"
#include "platform/widgets/buttons.h"

#include <gtest/gtest.h>

namespace {

// Checks the fixed caption and client size, then that ShowTexts puts the first, third, fourth and
// fifth fields into their labels as given, an empty fifth field included. The boolean second field
// hides ButtonAll when false and shows it when true. Each button returns its own modal result.
TEST(ProgressAbortForm, ShowsTheTexts)
{
    TProgressAbortForm form(nullptr);
    EXPECT_EQ(form.Caption(), "Прерывание операции");
    EXPECT_EQ(form.ClientWidth(), 327);
    EXPECT_EQ(form.ClientHeight(), 196);
    form.ShowTexts({"Пересчёт хода", false, "40,0%", "0:01:23.4 с", ""});
    EXPECT_EQ(form.LabelProgressText->Caption(), "Пересчёт хода");
    EXPECT_EQ(form.LabelCompleteValue->Caption(), "40,0%");
    EXPECT_EQ(form.LabelTimeValue->Caption(), "0:01:23.4 с");
    EXPECT_EQ(form.LabelTimeRestValue->Caption(), "");
    EXPECT_EQ(form.LabelTimeValue->Font().Color, clNavy);
    EXPECT_FALSE(form.ButtonAll->Visible());
    EXPECT_EQ(form.ButtonYes->ModalResult, mrYes);
    EXPECT_EQ(form.ButtonAll->ModalResult, mrAll);
    EXPECT_EQ(form.ButtonNo->ModalResult, mrNo);
    form.ShowTexts({"Пересчёт хода $i1№ 3", true, "40,0%", "0:01:23.4 с", "0:02:05.1 с"});
    EXPECT_TRUE(form.ButtonAll->Visible());
    // The form is shown and events are processed before grab, so the saved picture is a laid-out,
    // painted form.
    form.show();
    QCoreApplication::processEvents();
    form.grab().save(PicturePath("progress_abort_form.png"));
}

// The responder records each modal request and answers it from its queue, here with a single
// mrYes. The hook is emptied first and the previous one is put back at the end, so no other test
// sees this installation.
TEST(ProgressAbortForm, InstalledAsTheQuestion)
{
    TScriptedResponder responder;
    responder.Answers.push_back({mrYes, {}});
    const TProgressAbortFormHook previous = SetProgressAbortFormHook({});
    InstallProgressAbortForm();
    // The scripted mrYes comes back as the result. The one recorded request is of kind Form and
    // carries the form's class name, so the question went through the installed form.
    EXPECT_EQ(ShowProgressAbortForm("Сохранение", false, 0, 50), mrYes);
    ASSERT_EQ(responder.Requests.size(), 1u);
    EXPECT_EQ(responder.Requests[0].Kind, TModalKind::Form);
    EXPECT_EQ(responder.Requests[0].Text, "TProgressAbortForm");
    SetProgressAbortFormHook(previous);
}

}  // namespace
