// The progress window driven through the progress facility: its width and
// bar place for the text, the Escape hint, one window per operation, and
// out of the way of the operation's modal windows.

#include "gui_application_environment.h"
#include "test_folders.h"

#include "editor/dialogs/progress_window.h"
#include "foundation/progress.h"
#include "platform/forms/message_dialogs.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/label.h"
#include "platform/widgets/progress_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

class ProgressWindow : public testing::Test {
protected:
    void SetUp() override
    {
        Saved = ProgressHooks();
        InstallProgressHooks();
    }
    void TearDown() override
    {
        while (GeodesyProgressForm)
            EndProgress();
        SetProgressAbortEnabled(false);
        ProgressHooks() = Saved;
    }

    TProgressHooks Saved;
};

TEST_F(ProgressWindow, FitsTheTextAndShowsTheHintOnlyWhileEscapeMayInterrupt)
{
    struct TCase {
        const char* Caption;
        bool Abort;
    };
    const TCase cases[] = {
        {"Импорт из файла...", true},
        {"Импорт из файла...", false},
        {"Экспорт точек съёмки в файл формата DXF, подождите немного...", true},
    };
    int shortWidth = 0;
    for (const TCase& c : cases) {
        SetProgressAbortEnabled(c.Abort);
        BeginProgress(100, c.Caption, 0);
        TGeodesyProgressForm* form = GeodesyProgressForm;
        ASSERT_NE(form, nullptr);
        const int text = form->Label1->Width();
        // The hint adds its width (70 in the designed font) and one more
        // margin.
        const int hint = c.Abort ? form->Label2->Width() + 8 : 0;
        EXPECT_EQ(form->Label2->Width(), form->Label2->TextWidth("(Esc - отмена)"));
        EXPECT_EQ(form->Label1->Caption(), c.Caption);
        EXPECT_GT(text, 50);
        // 8 + text + 8 + bar 329 + 8, and the hint with its margin.
        EXPECT_EQ(form->ClientWidth(), 353 + text + hint) << c.Caption;
        EXPECT_EQ(form->ProgressBar1->Left(), 16 + text);
        EXPECT_EQ(form->Label2->Visible(), c.Abort);
        // The hint keeps its 9 pixels to the right edge.
        if (c.Abort) {
            EXPECT_EQ(form->Label2->Left() + form->Label2->Width(), form->ClientWidth() - 9);
        }
        if (c.Abort && shortWidth == 0) {
            shortWidth = text;
            form->grab().save(PicturePath("progress_window.png"));
        } else {
            EXPECT_EQ(text > shortWidth, c.Abort);
        }
        EndProgress();
    }
}

TEST_F(ProgressWindow, TheBarFollowsTheOperationsPositions)
{
    BeginProgress(200, "Пересчёт", 0);
    SetProgress(50);
    EXPECT_EQ(GeodesyProgressForm->ProgressBar1->Max(), 200);
    EXPECT_EQ(GeodesyProgressForm->ProgressBar1->Position(), 50);
    // A nested operation keeps the outer one's window.
    TGeodesyProgressForm* outer = GeodesyProgressForm;
    BeginProgress(10, "Шаг", 0);
    EXPECT_EQ(GeodesyProgressForm, outer);
    EndProgress();
    EXPECT_EQ(GeodesyProgressForm, outer);
    EndProgress();
    EXPECT_EQ(GeodesyProgressForm, nullptr);
}

TEST_F(ProgressWindow, EachOperationHasAWindowOfItsOwn)
{
    BeginProgress(10, "Первая", 0);
    QPointer<TGeodesyProgressForm> first = GeodesyProgressForm;
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EndProgress();
    EXPECT_EQ(GeodesyProgressForm, nullptr);
    EXPECT_TRUE(first.isNull());

    BeginProgress(10, "Вторая", 0);
    QPointer<TGeodesyProgressForm> second = GeodesyProgressForm;
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second->Label1->Caption(), "Вторая");
    EndProgress();
    EXPECT_EQ(GeodesyProgressForm, nullptr);
    EXPECT_TRUE(second.isNull());
}

// A modal window the operation shows (a dialog that waits for the user, a
// question) is not covered by the progress window: the window hides while
// it is up and is back once the user answered it with Escape and the
// operation goes on.
TEST_F(ProgressWindow, HidesWhileAModalWindowOfTheOperationIsUp)
{
    BeginProgress(100, "Импорт из файла...", 0);
    TGeodesyProgressForm* window = GeodesyProgressForm;
    ASSERT_TRUE(window->isVisible());
    TForm dialog(nullptr);
    dialog.SetCaption("Выбор станций для импорта");
    auto* cancel = PlaceControl<TButton>(&dialog, &dialog, "CancelBtn", 8, 8, 75, 25);
    cancel->SetCaption("Отмена");
    cancel->ModalResult = mrCancel;
    cancel->Cancel = true;
    const std::pair<const char*, std::function<void()>> modals[] = {
        {"a dialog", [&] { dialog.ShowModal(); }},
        {"a question", [] { MessageDlg("Продолжить?", mtConfirmation, mbOK | mbCancel); }},
    };
    for (const auto& [name, show] : modals) {
        SCOPED_TRACE(name);
        bool hidden = false;
        QTimer::singleShot(0, [&] {
            hidden = !window->isVisible();
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(modal, &escape);
        });
        show();
        EXPECT_TRUE(hidden);
        EXPECT_TRUE(window->isVisible());
        StepProgress(10);
        EXPECT_EQ(GeodesyProgressForm, window);
        EXPECT_TRUE(window->isVisible());
    }
    EndProgress();
}

TEST_F(ProgressWindow, CallsWithoutAWindowDoNothing)
{
    SetProgressWindowPosition(5);
    SetProgressCaption("Нет окна");
    EndProgressWindow();
    EXPECT_EQ(GeodesyProgressForm, nullptr);
}

TEST_F(ProgressWindow, LeavesTheEscapeQuestionAlone)
{
    ProgressHooks() = Saved;
    bool asked = false;
    ProgressHooks().OnAbortQuery = [&] { asked = true; };
    InstallProgressHooks();
    ProgressHooks().OnAbortQuery();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(ProgressHooks().OnAbortEnabledChange && ProgressHooks().OnIdle && ProgressHooks().OnCaption);
}

} // namespace
