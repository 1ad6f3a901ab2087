#pragma once
// The caption of the book window: which book it shows and whether that
// book has unsaved changes.

#include <string>

class TGeodesyBook;

// "Геодезический редактор [" + name + "]" in a window with a host adapter
// (the stand-alone program gives it one too), ApplicationTitle + " [" +
// name + "]" in one without. The name is "Безымянный" without a book or
// file name, the stream name of a book kept in a host map, else the file
// name shortened to 50 characters; " *" follows it while the book is
// modified.
std::string BookWindowCaption(const TGeodesyBook* Book, bool HasAdapter, const std::string& ApplicationTitle);
