/*
 * BookName picks the name shown for a book, and BookWindowCaption adds the modified mark and puts
 * the name in brackets after a title chosen by HasAdapter.
 */
#include "editor/window/book_caption.h"

#include "foundation/storage/recent_files.h"
#include "survey/geodesy_book.h"

namespace {

constexpr int CaptionNameLength = 50;

std::string BookName(const TGeodesyBook* Book)
{
    if (!Book || Book->Filename.empty())
        return "Безымянный";
    if (!Book->MapName.empty())
        return Book->Filename;
    return ShortenFileName(Book->Filename, CaptionNameLength);
}

} // namespace

std::string BookWindowCaption(const TGeodesyBook* Book, bool HasAdapter, const std::string& ApplicationTitle)
{
    std::string name = BookName(Book);
    // Without a book there is no modified state, so a null Book never gets the " *" mark.
    if (Book && Book->GetModified())
        name += " *";
    return (HasAdapter ? std::string("Геодезический редактор") : ApplicationTitle) + " [" + name + "]";
}
