/*
 * Tests modal forms and components. TPointForm is a small dialog: its OK button is Default and
 * yields mrOk, and its Cancel button is Cancel and yields mrCancel. The ModalForms fixture creates
 * a new one for each test. Most tests queue work with PostCall before ShowModal, so the queued
 * lambdas run inside the modal loop and end it. Others construct a TScriptedResponder, which
 * answers ShowModal itself, records each request and fills named fields. The last test covers
 * ownership, case-insensitive names, Loaded and removal notifications.
 */
#include "gui_application_environment.h"
#include "scripted_responder.h"

#include "platform/widgets/buttons.h"
#include "platform/system/exceptions.h"
#include "platform/forms/forms.h"
#include "platform/widgets/mask_edit.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

class TPointForm : public TForm {
public:
    explicit TPointForm(TComponent* owner) : TForm(owner)
    {
        SetCaption("Пункт");
        SetClientSize(300, 120);
        NameEdit = new TEdit(this);
        NameEdit->SetName("NameEdit");
        NameEdit->SetParent(this);
        NameEdit->SetBounds(10, 10, 200, 21);
        OkButton = new TButton(this);
        OkButton->SetName("OkButton");
        OkButton->SetParent(this);
        OkButton->SetCaption("OK");
        OkButton->SetBounds(10, 80, 75, 25);
        // Default lets Return reach this button, and its ModalResult is what ShowModal returns
        // when it is clicked.
        OkButton->Default = true;
        OkButton->ModalResult = mrOk;
        CancelButton = new TButton(this);
        CancelButton->SetParent(this);
        CancelButton->SetCaption("Отмена");
        CancelButton->SetBounds(100, 80, 75, 25);
        CancelButton->Cancel = true;
        CancelButton->ModalResult = mrCancel;
        // The edit is the active control, so the keys the tests send to its native widget reach
        // the form from the focused control.
        SetActiveControl(NameEdit);
    }

    TEdit* NameEdit;
    TButton* OkButton;
    TButton* CancelButton;
};

// Sends the press synchronously and sends no release, so only KeyPress handling is exercised.
void PressKey(QWidget* target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

class ModalForms : public ::testing::Test {
protected:
    // Owned by Application() but deleted in TearDown, so each test starts from a fresh form.
    void SetUp() override { Form = new TPointForm(Application()); }
    void TearDown() override { delete Form; }
    TPointForm* Form = nullptr;
};

TEST_F(ModalForms, ReturnAndEscapeReachTheDefaultAndCancelButtons)
{
    struct Row {
        Qt::Key Key;
        TModalResult Result;
    };
    // The same form is shown modally once per row, so it must be able to end and then run the
    // modal loop again.
    for (Row row : {Row{Qt::Key_Return, mrOk}, Row{Qt::Key_Escape, mrCancel}}) {
        // PostCall defers the key until ShowModal's loop is running; the lambda captures the row
        // by reference, which is still alive when it runs.
        Application()->PostCall([&] { PressKey(Form->NameEdit->NativeWidget(), row.Key); });
        EXPECT_EQ(Form->ShowModal(), row.Result);
        // Ending the modal loop also hides the form.
        EXPECT_FALSE(Form->isVisible());
    }
}

TEST_F(ModalForms, TheLoopSurvivesHideAndShow)
{
    // The nested PostCalls order the steps as hide, then show, then click, each in a later turn of
    // the loop; hiding must not end the loop.
    Application()->PostCall([&] {
        Form->Hide();
        Application()->PostCall([&] {
            Form->Show();
            Application()->PostCall([&] { Form->OkButton->Click(); });
        });
    });
    EXPECT_EQ(Form->ShowModal(), mrOk);
}

TEST_F(ModalForms, AnExceptionInOnCloseQueryCancelsTheClose)
{
    std::vector<std::string> errors;
    // Collects what the application catches; it is cleared after ShowModal because the application
    // outlives this test.
    Application()->OnException = [&](TObject*, const std::exception& error) { errors.push_back(error.what()); };
    int asked = 0;
    // Only the first query throws, so the second lets the close go through and asked ends at 2.
    Form->OnCloseQuery = [&](TObject*, bool&) {
        if (++asked == 1)
            throw Exception("Значение не сохранено");
    };
    // The first click's close query throws, the error goes to OnException and the form stays open;
    // the click queued from inside then closes it with mrOk.
    Application()->PostCall([&] {
        Form->OkButton->Click();
        Application()->PostCall([&] { Form->OkButton->Click(); });
    });
    EXPECT_EQ(Form->ShowModal(), mrOk);
    Application()->OnException = nullptr;
    EXPECT_EQ(errors, std::vector<std::string>{"Значение не сохранено"});
    EXPECT_EQ(asked, 2);
}

TEST_F(ModalForms, TheResponderAnswersByClassNameWithFields)
{
    // Constructing the responder is enough for ShowModal to ask it, so this test queues no
    // PostCall.
    TScriptedResponder responder;
    // The field is looked up by component name, which is why NameEdit is given one in the
    // constructor.
    responder.Answers.push_back({mrOk, {{"NameEdit", "Пункт 5"}}});
    bool shown = false;
    Form->OnShow = [&](TObject*) { shown = true; };
    bool shownWhenAsked = false;
    // BeforeAnswer runs before the answer is applied, so copying shown here proves OnShow fired
    // before the responder was asked.
    responder.BeforeAnswer = [&](const TModalRequest&) { shownWhenAsked = shown; };
    EXPECT_EQ(Form->ShowModal(), mrOk);
    EXPECT_TRUE(shownWhenAsked);
    ASSERT_EQ(responder.Requests.size(), 1u);
    EXPECT_EQ(responder.Requests[0].Kind, TModalKind::Form);
    // A form request carries the class name, not the caption.
    EXPECT_EQ(responder.Requests[0].Text, "TPointForm");
    EXPECT_EQ(Form->NameEdit->Text(), "Пункт 5");
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(ModalForms, AFailingCloseQueryUnderTheResponderIsShownAndClosesNothing)
{
    TScriptedResponder responder;
    responder.Answers.push_back({mrOk, {}});
    responder.Answers.push_back({mrOk, {}});
    // Every close query throws, so no answer can close the form.
    Form->OnCloseQuery = [](TObject*, bool&) { throw Exception("Значение не сохранено"); };
    // The first answer clicks OK on the form; the failing close query comes back as a message box
    // that takes the second answer, and ShowModal returns mrNone because the form never closed.
    EXPECT_EQ(Form->ShowModal(), mrNone);
    ASSERT_EQ(responder.Requests.size(), 2u);
    EXPECT_EQ(responder.Requests[1].Kind, TModalKind::MessageBox);
    EXPECT_EQ(responder.Requests[1].Text, "Значение не сохранено");
}

TEST_F(ModalForms, AnUnknownFieldIsAnError)
{
    TScriptedResponder responder;
    // A field name that matches no component makes ShowModal throw instead of skipping it.
    responder.Answers.push_back({mrOk, {{"NoSuchEdit", "1"}}});
    EXPECT_THROW(Form->ShowModal(), Exception);
}

TEST(Components, OwnershipNamesAndNotification)
{
    // TWatcher counts Loaded calls and remembers the last component reported with opRemove.
    class TWatcher : public TComponent {
    public:
        using TComponent::TComponent;
        TComponent* Gone = nullptr;
        int LoadedCount = 0;

    protected:
        void Notification(TComponent* component, TOperation operation) override
        {
            // The base class runs first so its own bookkeeping is kept.
            TComponent::Notification(component, operation);
            if (operation == opRemove)
                Gone = component;
        }
        void Loaded() override
        {
            TComponent::Loaded();
            ++LoadedCount;
        }
    };
    TWatcher owner(nullptr);
    auto* first = new TComponent(&owner);
    first->SetName("First");
    first->Tag = 7;
    auto* watcher = new TWatcher(&owner);
    // Lookup ignores case: "FIRST" finds "First".
    EXPECT_EQ(owner.FindComponent("FIRST"), first);
    EXPECT_EQ(owner.FindComponent("Second"), nullptr);
    auto* clash = new TComponent(&owner);
    // Names are unique per owner regardless of case, so "first" clashes with "First".
    EXPECT_THROW(clash->SetName("first"), Exception);
    owner.FinishLoading();
    // A second FinishLoading must not repeat Loaded; the owner and the owned watcher each count
    // one call.
    owner.FinishLoading();
    EXPECT_EQ(owner.LoadedCount, 1);
    EXPECT_EQ(watcher->LoadedCount, 1);
    // Deleting an owned component sends opRemove to the owner and its remaining components and
    // drops it from the owner, leaving watcher and clash: 2.
    delete first;
    EXPECT_EQ(owner.Gone, first);
    EXPECT_EQ(watcher->Gone, first);
    EXPECT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(watcher->ClassName(), "TWatcher");
    // ClassName reports the dynamic class, including a local one.
    EXPECT_EQ(TForm(nullptr).ClassName(), "TForm");
}

} // namespace
