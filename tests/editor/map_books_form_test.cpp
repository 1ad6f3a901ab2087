/*
 * Tests the dialog that picks a book among map stream entries in three modes. Save shows a name
 * edit, enables OK only for a name that is not blank, and selects an entry whose name matches
 * regardless of case. Open hides the edit, moves and grows the list into its place, and closes on
 * a double-click. Manage turns OK into delete and adds renaming through an input query that
 * refuses blank or taken names. The form is driven through Setup and its handlers, and through
 * SelectMapBook, whose modal request a TScriptedResponder answers with field values.
 */
#include "editor/dialogs/map_books_form.h"

#include "platform/widgets/buttons.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/label.h"
#include "platform/widgets/list_box.h"
#include "platform/files/memory_stream.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui_application_environment.h"
#include "scripted_responder.h"
#include "test_folders.h"

namespace {

// Entries with empty streams; only the names matter to the dialog.
TMapStreamList Books(const std::vector<std::string>& Names)
{
    TMapStreamList books;
    for (const std::string& name : Names)
        books.push_back({name, std::make_unique<TMemoryStream>()});
    return books;
}

std::vector<std::string> Names(const TMapStreamList& Books)
{
    std::vector<std::string> names;
    for (const TMapBookStream& book : Books)
        names.push_back(book.Name);
    return names;
}

class MapBooksForm : public testing::Test {
protected:
    // Each call builds a fresh form and binds it to Books in Mode.
    void Open(TMapStreamList& Books, TMapBookMode Mode, const std::string& InitialName)
    {
        Form = std::make_unique<TGeoBooksFromStreamForm>(nullptr);
        Form->Setup(Books, Mode, InitialName);
    }
    // The click handler is called after setting the index, as a user's click would fire it.
    void Select(int Index)
    {
        Form->ListBox->SetItemIndex(Index);
        Form->ListBoxClick(Form->ListBox);
    }

    std::unique_ptr<TGeoBooksFromStreamForm> Form;
};

TEST_F(MapBooksForm, SavingNeedsANameThatIsNotBlank)
{
    TMapStreamList books = Books({"Север", "Юг"});
    Open(books, mbSave, "   ");
    EXPECT_EQ(Form->OKBtn->Caption(), "Сохранить");
    EXPECT_TRUE(Form->Edit->Visible());
    EXPECT_FALSE(Form->OKBtn->Enabled());
    Form->Edit->SetText("юг");  // a stored name, typed in other letters: it is selected
    EXPECT_TRUE(Form->OKBtn->Enabled());
    EXPECT_EQ(Form->ListBox->ItemIndex(), 1);
    Form->Edit->SetText("  Восток ");
    EXPECT_EQ(Form->ListBox->ItemIndex(), -1);
    // The chosen name is the edit's text with the spaces around it trimmed.
    EXPECT_EQ(Form->ChosenName(), "Восток");
    Form->Show();
    Form->grab().save(PicturePath("map_books_form_save.png"));

    TScriptedResponder responder;
    // The answer fills "Edit" with the untrimmed text; SelectMapBook returns it trimmed.
    responder.Answers.push_back({mrOk, {{"Edit", "  Восток "}}});
    EXPECT_EQ(SelectMapBook(books, mbSave, "Север"), "Восток");
    EXPECT_EQ(responder.Requests.at(0).Text, "TGeoBooksFromStreamForm");
    responder.Answers.push_back({mrCancel, {{"Edit", "Восток"}}});
    // Cancel gives an empty name whatever the edit holds.
    EXPECT_EQ(SelectMapBook(books, mbSave, "Север"), "");
}

TEST_F(MapBooksForm, OpeningNeedsASelectedBookAndADoubleClickOpensIt)
{
    TMapStreamList books = Books({"Север"});
    Open(books, mbOpen, "");
    EXPECT_EQ(Form->OKBtn->Caption(), "Открыть");
    EXPECT_FALSE(Form->Edit->Visible());
    EXPECT_EQ(Form->ListBox->BoundsRect().Top, 24);     // moved up to where the name edit was
    EXPECT_EQ(Form->ListBox->BoundsRect().Bottom, 181);  // and grown by as much
    EXPECT_EQ(Form->Label2->Top(), 8);
    EXPECT_FALSE(Form->OKBtn->Enabled());
    Select(0);
    EXPECT_TRUE(Form->OKBtn->Enabled());
    Form->ListBoxDblClick(Form->ListBox);
    // The double-click closes the form as OK would, with mrOk.
    EXPECT_EQ(Form->ModalResult(), mrOk);
    EXPECT_EQ(Form->ChosenName(), "Север");

    TScriptedResponder responder;
    responder.Answers.push_back({mrOk, {{"Edit", "СЕВЕР"}}});  // selects the book by its name
    EXPECT_EQ(SelectMapBook(books, mbOpen, ""), "Север");
}

TEST_F(MapBooksForm, ManagingDeletesTheBookThatCarriesTheSelectedName)
{
    TMapStreamList books = Books({"Юг", "Восток", "Север"});
    Open(books, mbManage, "");
    EXPECT_EQ(Form->OKBtn->Caption(), "Удалить");
    EXPECT_EQ(Form->CancelBtn->Caption(), "Закрыть");
    // With no modal result on OK, a delete keeps the dialog open.
    EXPECT_EQ(Form->OKBtn->ModalResult, mrNone);
    EXPECT_FALSE(Form->OKBtn->Default);
    EXPECT_TRUE(Form->RenameButton->Visible());
    // The list is sorted, so its indexes differ from the books' order: item 2 here is books[0].
    EXPECT_EQ(Form->ListBox->Items(), (std::vector<std::string>{"Восток", "Север", "Юг"}));

    Select(2);  // "Юг", the last item: the new last one is selected after it goes
    Form->OKBtnClick(Form->OKBtn);
    EXPECT_EQ(Names(books), (std::vector<std::string>{"Восток", "Север"}));
    // Index 1 is now "Север", the new last item.
    EXPECT_EQ(Form->ListBox->ItemIndex(), 1);
    EXPECT_EQ(Form->ModalResult(), mrNone);

    Select(0);  // "Восток": the item after it takes its place
    Form->OKBtnClick(Form->OKBtn);
    EXPECT_EQ(Names(books), (std::vector<std::string>{"Север"}));
    EXPECT_EQ(Form->ListBox->ItemIndex(), 0);
    EXPECT_TRUE(Form->OKBtn->Enabled());

    // Index 0 stays selected, so the third click removes "Север"; with the list empty, delete and
    // rename are disabled.
    Form->OKBtnClick(Form->OKBtn);
    EXPECT_TRUE(books.empty());
    EXPECT_EQ(Form->ListBox->Count(), 0);
    EXPECT_FALSE(Form->OKBtn->Enabled());
    EXPECT_FALSE(Form->RenameButton->Enabled());

    TScriptedResponder responder;
    responder.Answers.push_back({mrOk, {}});
    TMapStreamList more = Books({"Север"});
    EXPECT_EQ(SelectMapBook(more, mbManage, "Север"), "");  // managing never gives a name
}

TEST_F(MapBooksForm, RenamingGivesTheItemAndTheHostsEntryTheNewName)
{
    TMapStreamList books = Books({"Юг", "Восток"});
    // Kept to show that renaming changes only the name and leaves the same stream in the entry.
    const TStream* south = books[0].Stream.get();
    Open(books, mbManage, "");
    Select(1);  // "Юг", shown after "Восток"

    TScriptedResponder responder;
    // A cancelled query changes nothing, even with a new value filled in.
    responder.Answers.push_back({mrCancel, {{"Value", "Азов"}}});
    Form->RenameButtonClick(Form->RenameButton);
    ASSERT_EQ(responder.Requests.size(), 1u);
    EXPECT_EQ(responder.Requests[0].Kind, TModalKind::InputQuery);
    EXPECT_EQ(responder.Requests[0].Caption, "Переименовать журнал");
    EXPECT_EQ(responder.Requests[0].Text, "Новое имя:");
    EXPECT_EQ(responder.Requests[0].Fields.at("Value"), "Юг");
    EXPECT_EQ(Names(books), (std::vector<std::string>{"Юг", "Восток"}));

    responder.Answers.push_back({mrOk, {{"Value", "Азов"}}});
    Form->RenameButtonClick(Form->RenameButton);
    EXPECT_EQ(Names(books), (std::vector<std::string>{"Азов", "Восток"}));
    EXPECT_EQ(books[0].Stream.get(), south);
    EXPECT_EQ(Form->ListBox->Items(), (std::vector<std::string>{"Азов", "Восток"}));
    // The list is sorted again, so "Азов" moves before "Восток" and stays selected at index 0.
    EXPECT_EQ(Form->ListBox->ItemIndex(), 0);
}

} // namespace

namespace {

// A refused name brings a second request, the message, and the entries stay as they were. The
// clash test ignores case, while the message quotes the name as typed.
TEST_F(MapBooksForm, ABlankOrTakenNameIsRefused)
{
    TMapStreamList books = Books({"Юг", "Восток", "Север"});
    Open(books, mbManage, "");
    Select(2);  // "Юг"
    TScriptedResponder responder;
    struct Case {
        std::string Name;
        std::string Message;
    };
    const Case cases[] = {
        {"   ", "Имя журнала не может быть пустым"},
        {"восток", "Журнал с именем \"восток\" уже есть"},
        {"СЕВЕР", "Журнал с именем \"СЕВЕР\" уже есть"},
    };
    for (const Case& c : cases) {
        responder.Requests.clear();
        // One answer for the input query and one for the message that follows a refusal.
        responder.Answers = {{mrOk, {{"Value", c.Name}}}, {mrOk, {}}};
        Form->RenameButtonClick(Form->RenameButton);
        ASSERT_EQ(responder.Requests.size(), 2u);
        EXPECT_EQ(responder.Requests[1].Text, c.Message);
        EXPECT_EQ(Names(books), (std::vector<std::string>{"Юг", "Восток", "Север"}));
    }
    // Its own name in another case is no clash.
    responder.Answers = {{mrOk, {{"Value", "ЮГ"}}}};
    // Renaming to its own name in other letters is accepted and stored with the new case.
    Form->RenameButtonClick(Form->RenameButton);
    EXPECT_EQ(Names(books), (std::vector<std::string>{"ЮГ", "Восток", "Север"}));
}

} // namespace
