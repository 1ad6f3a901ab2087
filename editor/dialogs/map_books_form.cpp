/*
 * Builds a dialog over a TMapStreamList of named books, used to open, save or manage them. Setup
 * must run first: it stores the list, sets OK's caption, lists the names and fits the layout to
 * the mode. In save mode the trimmed Edit text is the result; in the other modes the list's
 * selection is. In manage mode, OK deletes the selected book, renaming is offered and
 * SelectMapBook returns nothing. After each change to Books, the code calls ShowNames,
 * ListBoxClick and EditChange in that order, so the list, the text and the buttons stay in step.
 */
#include "editor/dialogs/map_books_form.h"

#include "platform/widgets/buttons.h"
#include "platform/widgets/edit.h"
#include "platform/text/format.h"
#include "platform/forms/input_query.h"
#include "platform/widgets/label.h"
#include "platform/widgets/list_box.h"
#include "platform/forms/message_dialogs.h"
#include "platform/text/text_case.h"
#include "platform/text/trim.h"

#include <algorithm>
#include <memory>

namespace {

// There is one caption for each mode, indexed by the mode's value. Setup caps the index at
// mbManage.
constexpr const char* OkCaptions[] = {"Открыть", "Сохранить", "Удалить"};

TButton* MakeButton(TForm* Form, const std::string& Name, const std::string& Caption, int Left, int Width,
                    TAnchors Anchors)
{
    // Every button is placed on the same row, at top 188.
    auto* button = PlaceControl<TButton>(Form, Form, Name, Left, 188, Width, 25);
    button->SetCaption(Caption);
    button->SetAnchors(Anchors);
    return button;
}

// The entry of Books called exactly Name.
TMapStreamList::iterator FindBook(TMapStreamList& Books, const std::string& Name)
{
    // The names are compared exactly, with case counting, unless the list matches them; the
    // function returns end when no name matches.
    return std::find_if(Books.begin(), Books.end(), [&Name](const TMapBookStream& book) { return book.Name == Name; });
}

} // namespace

TGeoBooksFromStreamForm::TGeoBooksFromStreamForm(TComponent* AOwner) : TForm(AOwner)
{
    SetName("GeoBooksFromStreamForm");
    SetCaption("Геодезические журналы");
    SetPosition(poScreenCenter);
    SetConstraints({300, 220, 0, 0});
    SetClientSize(313, 221);

    Label1 = PlaceControl<TLabel>(this, this, "Label1", 8, 8, 150, 13);
    Label1->SetCaption("Наименование:");
    Edit = PlaceControl<TEdit>(this, this, "Edit", 8, 24, 297, 21);
    Edit->SetAnchors(akLeft | akTop | akRight);
    Edit->OnChange = [this](TObject* sender) { EditChange(sender); };
    Label2 = PlaceControl<TLabel>(this, this, "Label2", 8, 52, 150, 13);
    Label2->SetCaption("Список сохраненных:");
    ListBox = PlaceControl<TListBox>(this, this, "ListBox", 8, 68, 297, 113);
    ListBox->SetAnchors(akLeft | akTop | akRight | akBottom);
    ListBox->OnClick = [this](TObject* sender) { ListBoxClick(sender); };
    ListBox->OnDblClick = [this](TObject* sender) { ListBoxDblClick(sender); };

    RenameButton = MakeButton(this, "RenameButton", "Переименовать", 8, 100, akLeft | akBottom);
    RenameButton->SetEnabled(false);
    // The button stays hidden and disabled until Setup shows it for manage mode.
    RenameButton->Hide();
    RenameButton->OnClick = [this](TObject* sender) { RenameButtonClick(sender); };
    OKBtn = MakeButton(this, "OKBtn", "OK", 150, 75, akRight | akBottom);
    OKBtn->Default = true;
    OKBtn->ModalResult = mrOk;
    OKBtn->SetEnabled(false);
    OKBtn->OnClick = [this](TObject* sender) { OKBtnClick(sender); };
    CancelBtn = MakeButton(this, "CancelBtn", "Отмена", 230, 75, akRight | akBottom);
    CancelBtn->Cancel = true;
    CancelBtn->ModalResult = mrCancel;
}

void TGeoBooksFromStreamForm::Setup(TMapStreamList& books, TMapBookMode mode, const std::string& initialName)
{
    Books = &books;
    OKBtn->SetCaption(OkCaptions[std::min<int>(mode, mbManage)]);
    // An empty name selects nothing.
    ShowNames({});
    Edit->SetText(initialName);
    if (mode != mbSave) {
        Label1->Hide();
        Edit->Hide();
        // Outside save mode, the list moves up into the edit's place while keeping its bottom: its
        // top goes from 68 to 24, and its height grows from 113 to 157.
        TRect list = ListBox->BoundsRect();
        list.Top = Edit->Top();
        ListBox->SetBoundsRect(list);
        Label2->SetTop(Label1->Top());
    }
    if (mode == mbManage) {
        RenameButton->Show();
        OKBtn->Default = false;
        // With mrNone, OK does not close the dialog; its click deletes the selected book instead.
        OKBtn->ModalResult = mrNone;
        CancelBtn->SetCaption("Закрыть");
    }
    // This brings the list selection and the buttons in line with initialName.
    EditChange(Edit);
}

std::string TGeoBooksFromStreamForm::ChosenName() const
{
    // Only the typed text is trimmed; a selected name is returned as listed.
    return Edit->Visible() ? Trim(Edit->Text()) : SelectedName();
}

std::string TGeoBooksFromStreamForm::SelectedName() const
{
    const int index = ListBox->ItemIndex();
    return index < 0 ? std::string() : ListBox->Items()[size_t(index)];
}

void TGeoBooksFromStreamForm::ShowNames(const std::string& name)
{
    std::vector<std::string> names;
    for (const TMapBookStream& book : *Books)
        names.push_back(book.Name);
    // Sorted as the list box sorts: letters without regard to case.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
    ListBox->SetItems(names);
    const auto found = std::find(names.begin(), names.end(), name);
    ListBox->SetItemIndex(found == names.end() ? -1 : int(found - names.begin()));
}

void TGeoBooksFromStreamForm::EditChange(TObject*)
{
    const std::string text = Edit->Text();
    const auto& items = ListBox->Items();
    // The match ignores case, so the text "plan" selects "Plan".
    const auto match = std::find_if(items.begin(), items.end(),
                                    [&text](const std::string& item) { return AnsiCompareText(item, text) == 0; });
    ListBox->SetItemIndex(match == items.end() ? -1 : int(match - items.begin()));
    // In save mode, OK needs nonblank text; in the other modes it needs a selection.
    const bool enabled = Edit->Visible() ? !Trim(Edit->Text()).empty() : ListBox->ItemIndex() >= 0;
    OKBtn->SetEnabled(enabled);
    RenameButton->SetEnabled(enabled);
}

void TGeoBooksFromStreamForm::ListBoxClick(TObject*)
{
    if (ListBox->ItemIndex() >= 0)
        Edit->SetText(SelectedName());
}

void TGeoBooksFromStreamForm::ListBoxDblClick(TObject*)
{
    // A double click accepts only when OK would close the dialog, so it never deletes in manage
    // mode.
    if (ListBox->ItemIndex() >= 0 && !Edit->Text().empty() && OKBtn->ModalResult == mrOk)
        SetModalResult(mrOk);
}

void TGeoBooksFromStreamForm::OKBtnClick(TObject*)
{
    const int index = ListBox->ItemIndex();
    // Deleting happens only in manage mode and only with a book selected.
    if (OKBtn->ModalResult != mrNone || index < 0)
        return;
    // The selected name is copied from Books, so FindBook finds it exactly.
    Books->erase(FindBook(*Books, SelectedName()));
    ShowNames({});
    // The same position stays selected. For example, deleting index 4 of 5 selects the new last
    // item, index 3, and deleting the only book gives min(0, -1), which is -1, so nothing is
    // selected.
    ListBox->SetItemIndex(std::min(index, ListBox->Count() - 1));
    ListBoxClick(ListBox);
    EditChange(Edit);
}

void TGeoBooksFromStreamForm::RenameButtonClick(TObject*)
{
    const std::string old = SelectedName();
    if (old.empty())
        return;
    std::string name = old;
    if (!InputQuery("Переименовать журнал", "Новое имя:", name))
        return;
    // Books are told apart by their names alone: a blank name or one that
    // another book carries would make two of them one.
    if (Trim(name).empty()) {
        MessageDlg("Имя журнала не может быть пустым", mtError, mbOK);
        return;
    }
    const auto& items = ListBox->Items();
    if (std::any_of(items.begin(), items.end(), [&](const std::string& item) {
            // The book itself is left out of the check, so a change of case alone is allowed.
            return item != old && AnsiCompareText(item, name) == 0;
        })) {
        MessageDlg(Format("Журнал с именем \"%s\" уже есть", {name}), mtError, mbOK);
        return;
    }
    FindBook(*Books, old)->Name = name;
    // The list is resorted with the renamed book selected.
    ShowNames(name);
    ListBoxClick(ListBox);
    EditChange(Edit);
}

std::string SelectMapBook(TMapStreamList& Books, TMapBookMode Mode, const std::string& InitialName)
{
    const auto form = std::make_unique<TGeoBooksFromStreamForm>(nullptr);
    form->Setup(Books, Mode, InitialName);
    // Cancel and manage mode both return an empty name.
    if (form->ShowModal() != mrOk || Mode == mbManage)
        return {};
    return form->ChosenName();
}
