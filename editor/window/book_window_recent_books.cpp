// The recently used books: the list with its registry copy, and the two
// menus that offer them (the "Файл" menu and the drop-down of the Open
// button).

#include "editor/window/geodesy_book_form.h"

#include "editor/program/recent_books.h"
#include "foundation/storage/recent_files.h"
#include "platform/forms/menus.h"
#include "survey/geodesy_book.h"

void TGeodesyBookForm::AddRecentBook(const std::string& FileName)
{
    AddRecentBookEntry(RecentBooks, FileName);
    SaveRecentBooks();
}

void TGeodesyBookForm::LoadRecentBooks() { RecentBooks = ReadRecentBooks(); }

void TGeodesyBookForm::SaveRecentBooks() { WriteRecentBooks(RecentBooks); }

void TGeodesyBookForm::FillRecentBookItems(const std::array<TMenuItem*, RecentBookItemCount>& Items)
{
    const std::vector<TRecentFileCaption> captions =
        RecentBookCaptions(RecentBooks, GeodesyBook ? GeodesyBook->Filename : std::string());
    for (int k = 0; k < RecentBookItemCount; ++k)
        SetupRecentFileItem(Items[size_t(k)], RecentBooks, captions, k);
}

void TGeodesyBookForm::MenuFileClick(TObject*) { FillRecentBookItems(ItemOldFile); }

void TGeodesyBookForm::PopupMenuOldFilesPopup(TObject*) { FillRecentBookItems(ItemOld); }

void TGeodesyBookForm::ItemOldClick(TObject* Sender)
{
    const auto index = static_cast<size_t>(static_cast<TComponent*>(Sender)->Tag);
    if (index >= RecentBooks.size())
        return;
    // Like Open: a modified book is offered for saving first, and Cancel
    // keeps it.
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (canClose)
        LoadBook(RecentBooks[index], nullptr, false);
}
