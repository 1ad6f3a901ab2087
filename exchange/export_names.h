#pragma once
// The names the exports propose: the book's name with the export's own
// extension, in the folder last used for that kind of export, else in the
// book's folder. So no export proposes the file of another kind.

#include <string>

class TExchangeHost;
class TGeodesyBook;

// The folder of the book's file, without a trailing "/"; empty for no book
// or a book without a file.
std::string BookFolder(const TGeodesyBook* Book);

// The book's name without folder and extension: its name in a host map,
// else its file's; "Безымянный" for no book or a book without a file.
std::string BookBaseName(const TGeodesyBook* Book);

// Runs the host's ExportSaveDialog, its filter and default extension set
// by the caller, proposing BookBaseName + Extension (".txt", ".dxf"...) in
// the folder last used for Extension, else the book's folder. A confirmed
// name's folder becomes the one for Extension. True with FileName set when
// the user confirmed a name.
bool PromptForExportFileName(TExchangeHost& Host, const std::string& Extension, std::string& FileName);
