/*
 * Tests of the geodesy book window, each opening it through the fixture and then driving its
 * actions and handlers as a user or as code would. After each step they check the book's
 * traverses, the traverse list, the caption, the modified flag and the pages. Responder records
 * every modal request the window makes and answers each one from its queue of scripted results.
 * This lets questions, file dialogs and their outcomes be checked without a person at the
 * keyboard.
 */
#include "book_window_fixture.h"
#include "keys_on_focus.h"

#include "controls/edits/angle_edit.h"
#include "controls/edits/float_edit.h"
#include "controls/grids/rich_grid.h"
#include "platform/forms/actions.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/edit.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/radio_group.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/image_list.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"
#include "survey/field_traverse.h"
#include "survey/traverse_point.h"

#include <functional>
#include <vector>

namespace {

using BookWindow = BookWindowTest;

// Returns the traverse list's item texts in order, so a test can compare the whole list in one
// check.
std::vector<std::string> ListLines(TGeodesyBookForm& Form) { return Form.FieldTraverseList->Items(); }

// True as soon as one page's tab is visible; false when the control has no pages or every tab is
// hidden.
bool AnyTabShown(TGeodesyBookForm& Form)
{
    for (int i = 0; i < Form.PageControl->PageCount(); ++i)
        if (Form.PageControl->Pages(i)->TabVisible())
            return true;
    return false;
}

TEST_F(BookWindow, ANewBookHasOneTraverseOfToday)
{
    OpenWindow();
    ASSERT_EQ(Book().GetFieldTraverseCount(), 1);
    EXPECT_EQ(Book().GetFieldTraverse(0)->Name, "Ход № 1");
    EXPECT_EQ(Book().GetFieldTraverse(0)->Date, 45000.0);
    EXPECT_FALSE(Window().GetModified());
    EXPECT_EQ(Window().Caption(), "Геодезический редактор [Безымянный]");
    EXPECT_EQ(ListLines(Window()), std::vector<std::string>{"Ход № 1"});
    EXPECT_EQ(Window().GetActiveFieldTraverse(), Book().GetFieldTraverse(0));
    EXPECT_EQ(Window().PageControl->ActivePage(), Window().FieldTraverseTabSheet);
    EXPECT_EQ(Window().NameEdit->Text(), "Ход № 1");
    EXPECT_EQ(Window().PageControl->PageCount(), 6);
    EXPECT_TRUE(AnyTabShown(Window()));
    // Opening a new book asks nothing and opens no dialog.
    EXPECT_TRUE(Responder.Requests.empty());
}

// The name counts the book's traverses, whatever they are called.
TEST_F(BookWindow, ANewTraverseIsNumberedAfterTheBooksCount)
{
    OpenWindow();
    Window().AddFieldTraverse->Execute();
    Window().AddFieldTraverse->Execute();
    // Renaming every traverse shows that the number comes from the count, not from the names:
    // three traverses exist before the third add, so the new one is "Ход № 4".
    for (const auto& traverse : Book().FieldTraverses)
        traverse->Name = "Магистраль";
    Window().AddFieldTraverse->Execute();
    ASSERT_EQ(Book().GetFieldTraverseCount(), 4);
    EXPECT_EQ(Book().GetFieldTraverse(3)->Name, "Ход № 4");
    // The new traverse becomes the selected row and is ticked.
    EXPECT_EQ(Window().FieldTraverseList->ItemIndex(), 3);
    EXPECT_TRUE(Window().FieldTraverseList->Checked(3));
    EXPECT_TRUE(Window().GetModified());
    // Once the book is modified, the caption's file part gains " *".
    EXPECT_EQ(Window().Caption(), "Геодезический редактор [Безымянный *]");
}

// A user's new traverse takes the current one's angle conventions and
// instrument corrections, nothing else; one added from code takes nothing.
TEST_F(BookWindow, ANewTraverseCopiesTheConventionsOfTheCurrentOne)
{
    // A field's name for the trace, a getter that turns its value into a double so that flags,
    // numbers and enums compare alike, and whether a user's add copies it.
    struct TField {
        const char* Name;
        std::function<double(const TFieldTraverse&)> Get;
        bool Copied;
    };
    const std::vector<TField> fields = {
        {"AnglesAreLeft", [](const TFieldTraverse& t) { return double(t.AnglesAreLeft); }, true},
        {"IsAimingDirAngle", [](const TFieldTraverse& t) { return double(t.IsAimingDirAngle); }, true},
        {"VertAnglesAreFromZenith", [](const TFieldTraverse& t) { return double(t.GetVertAnglesAreFromZenith()); },
         true},
        {"HorzAngleCorrection", [](const TFieldTraverse& t) { return t.HorzAngleCorrection; }, true},
        {"VertAngleCorrection", [](const TFieldTraverse& t) { return t.VertAngleCorrection; }, true},
        {"LengthCorrection", [](const TFieldTraverse& t) { return t.LengthCorrection; }, true},
        {"AngleDiscrepancyLimit", [](const TFieldTraverse& t) { return t.AngleDiscrepancyLimit; }, false},
        {"LengthDiscrepancyLimit", [](const TFieldTraverse& t) { return t.LengthDiscrepancyLimit; }, false},
        {"HeightDiscrepancyLimit", [](const TFieldTraverse& t) { return t.HeightDiscrepancyLimit; }, false},
        {"FieldTraverseType", [](const TFieldTraverse& t) { return double(t.GetFieldTraverseType()); }, false},
        {"Color", [](const TFieldTraverse& t) { return double(t.Color); }, false},
        {"LineWidth", [](const TFieldTraverse& t) { return double(t.LineWidth); }, false},
        {"FixedXYZ", [](const TFieldTraverse& t) { return double(t.FixedXYZ); }, false},
    };
    // Every field is given a value that differs from a new traverse's, so a copied value can be
    // told from a default one.
    OpenWindow();
    TFieldTraverse& current = *Book().GetFieldTraverse(0);
    current.AnglesAreLeft = true;
    current.IsAimingDirAngle = true;
    current.SetVertAnglesAreFromZenith(true);
    current.HorzAngleCorrection = 0.001;
    current.VertAngleCorrection = -0.002;
    current.LengthCorrection = 0.05;
    current.AngleDiscrepancyLimit = 2;
    current.LengthDiscrepancyLimit = 5000;
    current.HeightDiscrepancyLimit = 30;
    current.SetFieldTraverseType(FieldTraverseClosed);
    current.Color = 0x123456;
    current.LineWidth = 4;
    current.FixedXYZ = true;
    // Built straight on the book, this traverse holds the default values that uncopied fields must
    // keep.
    TFieldTraverse fresh(&Book());

    // Executing the action is the user's path; the new traverse becomes the active one.
    Window().AddFieldTraverse->Execute();
    const TFieldTraverse& byUser = *Book().GetFieldTraverse(1);
    // Making the first traverse active again gives the add from code the same source that the
    // user's add had.
    Window().SetActiveFieldTraverse(&current);
    Window().AddFieldTraverseExecute(nullptr);
    const TFieldTraverse& byCode = *Book().GetFieldTraverse(2);
    for (const TField& field : fields) {
        SCOPED_TRACE(field.Name);
        // Copied fields must equal the source's values, the others the defaults; the traverse
        // added from code must equal the defaults in every field.
        EXPECT_EQ(field.Get(byUser), field.Get(field.Copied ? current : fresh));
        EXPECT_EQ(field.Get(byCode), field.Get(fresh));
    }
    EXPECT_EQ(byUser.Color, 0xFF0000u);  // the setting TraverseColor
}

TEST_F(BookWindow, AnUnmodifiedBookClosesWithoutAQuestion)
{
    OpenWindow();
    bool canClose = false;
    // The handler writes its verdict into canClose, which is passed by reference.
    Window().FormCloseQuery(nullptr, canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(Responder.Requests.empty());
}

// The question names the book's file in quotes, or nothing without one.
TEST_F(BookWindow, AModifiedBookAsksToBeSaved)
{
    struct TCase {
        std::string FileName;
        TModalResult Answer;
        std::string Question;
        bool CanClose;
    };
    const std::string file = Path("book.vgb");
    const std::vector<TCase> cases = {
        {"", mrNo, "Журнал был изменен, сохранить изменения?", true},
        {"", mrCancel, "Журнал был изменен, сохранить изменения?", false},
        {file, mrNo, "Журнал \"" + file + "\" был изменен, сохранить изменения?", true},
        {file, mrCancel, "Журнал \"" + file + "\" был изменен, сохранить изменения?", false},
    };
    OpenWindow();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Question + " " + std::to_string(c.Answer));
        Book().Filename = c.FileName;
        Window().SetModified(true);
        // Cleared so that request 0 is this round's question.
        Responder.Requests.clear();
        Responder.Answers = {{c.Answer, {}}};
        // Starts opposite to the expected result, so the check proves the handler wrote the value.
        bool canClose = !c.CanClose;
        Window().FormCloseQuery(nullptr, canClose);
        EXPECT_EQ(canClose, c.CanClose);
        ASSERT_EQ(Responder.Requests.size(), 1u);
        EXPECT_EQ(Responder.Requests[0].Text, c.Question);
        EXPECT_EQ(Responder.Requests[0].Buttons, TMsgDlgButtons(mbYes | mbNo | mbCancel));
        // Neither No nor Cancel clears the modified flag.
        EXPECT_TRUE(Window().GetModified());
    }
}

// Yes saves; a save whose file dialog is cancelled keeps the window and the
// book modified, without an error box, and New then changes nothing.
TEST_F(BookWindow, YesSavesAndACancelledSaveKeepsTheBook)
{
    OpenWindow();
    Window().SetModified(true);
    TGeodesyBook* book = &Book();
    // Yes answers the save question; the book has no file name, so a save dialog follows, and
    // Cancel answers it.
    Responder.Answers = {{mrYes, {}}, {mrCancel, {}}};
    Window().New->Execute();
    ASSERT_EQ(Responder.Requests.size(), 2u);
    EXPECT_EQ(Responder.Requests[1].Kind, TModalKind::FileSaveDialog);
    // New did not replace the book, because the cancelled save stopped it.
    EXPECT_EQ(&Book(), book);
    EXPECT_TRUE(Window().GetModified());

    // With a file name set, Yes saves straight to it: only the question is asked, the flag clears
    // and the file appears.
    Book().Filename = Path("saved.vgb");
    Responder.Requests.clear();
    Responder.Answers = {{mrYes, {}}};
    bool canClose = false;
    Window().FormCloseQuery(nullptr, canClose);
    EXPECT_TRUE(canClose);
    EXPECT_EQ(Responder.Requests.size(), 1u);
    EXPECT_FALSE(Window().GetModified());
    EXPECT_TRUE(std::filesystem::exists(Path("saved.vgb")));
}

TEST_F(BookWindow, DeletingTheFirstTraverseSelectsTheNewFirst)
{
    OpenWindow();
    Window().AddFieldTraverse->Execute();
    Window().AddFieldTraverse->Execute();
    Window().SetActiveFieldTraverse(Book().GetFieldTraverse(0));
    TFieldTraverse* second = Book().GetFieldTraverse(1);

    // Cancel answers the confirmation and leaves all three traverses in place.
    Responder.Answers = {{mrCancel, {}}};
    Window().DelFieldTraverse->Execute();
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "Удалить \"Ход № 1\"?");
    EXPECT_EQ(Responder.Requests[0].Buttons, TMsgDlgButtons(mbOK | mbCancel));
    EXPECT_EQ(Book().GetFieldTraverseCount(), 3);

    Responder.Answers = {{mrOk, {}}};
    Window().DelFieldTraverse->Execute();
    EXPECT_EQ(ListLines(Window()), (std::vector<std::string>{"Ход № 2", "Ход № 3"}));
    // With the first row deleted, the former second traverse moves to row 0 and becomes active.
    EXPECT_EQ(Window().FieldTraverseList->ItemIndex(), 0);
    EXPECT_EQ(Window().GetActiveFieldTraverse(), second);
    EXPECT_EQ(Window().NameEdit->Text(), "Ход № 2");

    // Deleting the last row from code moves the selection to the row before it, which again holds
    // the former second traverse.
    Window().SetActiveFieldTraverse(Book().GetFieldTraverse(1));
    Window().DelFieldTraverseExecute(nullptr);
    EXPECT_EQ(Window().FieldTraverseList->ItemIndex(), 0);
    EXPECT_EQ(Window().GetActiveFieldTraverse(), second);
}

TEST_F(BookWindow, DeletingTheOnlyTraverseHidesEveryPage)
{
    OpenWindow();
    // Deleting the only traverse leaves no active traverse, so every tab is hidden and the name
    // edit is disabled.
    Window().DelFieldTraverseExecute(nullptr);
    EXPECT_EQ(Book().GetFieldTraverseCount(), 0);
    EXPECT_EQ(Window().FieldTraverseList->Count(), 0);
    EXPECT_EQ(Window().GetActiveFieldTraverse(), nullptr);
    EXPECT_FALSE(AnyTabShown(Window()));
    EXPECT_FALSE(Window().NameEdit->Enabled());
    EXPECT_TRUE(Window().GetModified());
    // Update recomputes the action's enabled state; with no traverses the action is disabled.
    Window().DelFieldTraverse->Update();
    EXPECT_FALSE(Window().DelFieldTraverse->Enabled());
    // A direct call with no traverses left changes nothing.
    Window().DelFieldTraverseExecute(nullptr);
    EXPECT_EQ(Book().GetFieldTraverseCount(), 0);
}

// Cancel in the question about a reference from another traverse ends the
// deletion silently before anything changed.
TEST_F(BookWindow, ACancelledReferenceQuestionChangesNothing)
{
    OpenWindow();
    Window().AddFieldTraverse->Execute();
    TFieldTraverse* first = Book().GetFieldTraverse(0);
    TFieldTraverse* second = Book().GetFieldTraverse(1);
    // The second traverse's begin point is linked to the first's station, so deleting the first
    // raises a question about that reference.
    second->BeginPoint->SetLinkedPoint(first->GetStation(0));
    Window().SetActiveFieldTraverse(first);
    // Cleared so that the final check shows the cancelled deletion marked nothing.
    Window().SetModified(false);
    Responder.Answers = {{mrCancel, {}}};
    // Cancel ends the deletion by throwing EAbort, which the test catches.
    EXPECT_THROW(Window().DelFieldTraverseExecute(nullptr), EAbort);
    EXPECT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Book().GetFieldTraverseCount(), 2);
    EXPECT_EQ(second->BeginPoint->GetLinkedPoint(), first->GetStation(0));
    EXPECT_EQ(ListLines(Window()).size(), 2u);
    EXPECT_FALSE(Window().GetModified());
}

// The end side's grid and the choice of the aiming data follow the type.
TEST_F(BookWindow, TheTypeDecidesTheEndGridAndTheAimingChoice)
{
    // A traverse type, whether the end points grid shows, whether the aiming choice is enabled,
    // and a member pointer to the tool button that must be down.
    struct TCase {
        FieldTraverseConstants Type;
        bool EndGridShown, AimingChoice;
        TToolButton* TGeodesyBookForm::*Button;
    };
    const std::vector<TCase> cases = {
        {FieldTraverseOpened, true, true, &TGeodesyBookForm::ToolButton49},
        {FieldTraverseLocked, false, false, &TGeodesyBookForm::ToolButton50},
        {FieldTraverseClosed, false, true, &TGeodesyBookForm::ToolButton51},
        {FieldTraverseWithoutAdjoining, true, false, &TGeodesyBookForm::ToolButton52},
        {FieldTraverseHanging, false, true, &TGeodesyBookForm::ToolButton53},
    };
    OpenWindow();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        Book().GetFieldTraverse(0)->SetFieldTraverseType(c.Type);
        // The page is refilled from the traverse so that the controls reflect its new type.
        Window().ShowFieldTraverse(0);
        EXPECT_EQ(Window().EndPointsGrid->Visible(), c.EndGridShown);
        EXPECT_EQ(Window().AimingRadioGroup->Enabled(), c.AimingChoice);
        EXPECT_TRUE((Window().*c.Button)->Down());
    }
}

// Filling the page from traverses whose values differ marks nothing (but
// the colour, the line width and "coordinates only", whose handlers write
// back what the page was given).
TEST_F(BookWindow, FillingThePageLeavesTheBookUnmodified)
{
    OpenWindow();
    Window().AddFieldTraverse->Execute();
    TFieldTraverse& other = *Book().GetFieldTraverse(1);
    other.SetFieldTraverseType(FieldTraverseHanging);
    other.AnglesAreLeft = true;
    other.SetVertAnglesAreFromZenith(true);
    other.IsAimingDirAngle = true;
    other.LengthCorrection = 0.02;
    Window().SetModified(false);
    // Switching between traverses whose values differ refills the page each time, and no refill
    // may set the modified flag.
    for (int i : {0, 1, 0, 1}) {
        Window().SetActiveFieldTraverse(Book().GetFieldTraverse(i));
        EXPECT_FALSE(Window().GetModified());
    }
    // The loop ends on the second traverse, whose set flags show as item 1 in each group.
    EXPECT_EQ(Window().LeftRightAnglesRadioGroup->ItemIndex(), 1);
    EXPECT_EQ(Window().VertAnglesRadioGroup->ItemIndex(), 1);
    EXPECT_EQ(Window().AimingRadioGroup->ItemIndex(), 1);
    // The filling guard is reset once a fill ends.
    EXPECT_FALSE(Window().FillingPage);
}

// A parameter edit writes its field and recalculates; the book is modified.
TEST_F(BookWindow, ParameterEditsWriteTheirField)
{
    OpenWindow();
    TFieldTraverse& traverse = *Book().GetFieldTraverse(0);
    // Checking the button runs the group's change handler, which writes the traverse's field.
    Window().LeftRightAnglesRadioGroup->Button(1)->SetChecked(true);
    EXPECT_TRUE(traverse.AnglesAreLeft);
    EXPECT_TRUE(Window().GetModified());
    Window().VertAnglesRadioGroup->Button(1)->SetChecked(true);
    EXPECT_TRUE(traverse.GetVertAnglesAreFromZenith());
    EXPECT_EQ(Window().VertAnglesRadioGroup->ItemIndex(), 1);
    Window().AimingRadioGroup->Button(1)->SetChecked(true);
    EXPECT_TRUE(traverse.IsAimingDirAngle);
    Window().CorrectLenEdit->SetValue(0.125);
    // Calling OnModify with mrEnter commits the value the way pressing Enter would.
    Window().CorrectLenEdit->OnModify(Window().CorrectLenEdit, mrEnter);
    EXPECT_DOUBLE_EQ(traverse.LengthCorrection, 0.125);
    Window().CorrHorAngleEdit->SetRadians(0.001);
    Window().CorrHorAngleEdit->OnModify(Window().CorrHorAngleEdit, mrEnter);
    EXPECT_NEAR(traverse.HorzAngleCorrection, 0.001, 5e-6);
}

// A value typed into a traverse's parameter is its own even when it is the
// text last typed into that field for another traverse.
TEST_F(BookWindow, TheSameParameterTypedForTwoTraversesIsStoredInBoth)
{
    OpenWindow();
    Window().AddFieldTraverse->Execute();
    // The page is shown and pending events are processed so that the edits are live widgets that
    // can take typed keys.
    Window().PageControl->SetActivePage(Window().FieldTraverseTabSheet);
    QCoreApplication::processEvents();
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        Window().SetActiveFieldTraverse(Book().GetFieldTraverse(i));
        // The tab leaves the field, which commits the text; the second round types the same text
        // as the first, so the commit must still store it in the second traverse.
        TypeOver(*Window().CorrectLenEdit, "0.125\t");
        TypeOver(*Window().CorrHorAngleEdit, "0 00 10\t");
    }
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(Book().GetFieldTraverse(i)->LengthCorrection, 0.125);
        // 10" is pi / 64800.
        EXPECT_NEAR(Book().GetFieldTraverse(i)->HorzAngleCorrection, M_PI / 64800, 1e-12);
    }
}

// Every button on the window's tool bars shows a picture: a button with
// none would be an empty square nobody can tell from the next.
TEST_F(BookWindow, EveryToolButtonHasAPicture)
{
    OpenWindow();
    std::vector<std::string> blank;
    // Walks every child widget of the window and keeps only the tool bars.
    for (QWidget* widget : Window().findChildren<QWidget*>()) {
        auto* bar = dynamic_cast<TToolBar*>(widget);
        if (!bar)
            continue;
        for (int i = 0; i < bar->ButtonCount(); ++i) {
            TToolButton* button = bar->Buttons(i);
            // Separators and dividers carry no picture, so they are skipped.
            if (button->Style() == tbsSeparator || button->Style() == tbsDivider)
                continue;
            bool drawn = false;
            // A button with no image list or a negative image index stays counted as blank.
            if (bar->Images() && button->ImageIndex() >= 0) {
                TBitmap picture;
                bar->Images()->GetBitmap(button->ImageIndex(), picture);
                // The picture counts as drawn at the first pixel that is not white; an all-white
                // picture is blank.
                for (int y = 0; y < picture.GetHeight() && !drawn; ++y)
                    for (int x = 0; x < picture.GetWidth() && !drawn; ++x)
                        drawn = picture.Canvas().GetPixels(x, y) != clWhite;
            }
            if (!drawn)
                blank.push_back(button->Name());
        }
    }
    // Comparing against an empty list makes a failure print the names of the blank buttons.
    EXPECT_EQ(blank, std::vector<std::string>{});
}

} // namespace
