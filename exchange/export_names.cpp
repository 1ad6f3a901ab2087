/*
 * Proposes export file names from the book's name and the host's memory of a folder per extension.
 * It records the folder of each name the user confirms.
 */
#include "exchange/export_names.h"

#include "exchange/exchange_host.h"
#include "platform/forms/file_dialogs.h"
#include "platform/files/file_operations.h"
#include "survey/geodesy_book.h"

#include <filesystem>

std::string BookFolder(const TGeodesyBook* Book)
{
    if (Book == nullptr || Book->Filename.empty())
        return {};
    // ExpandFileName makes a relative book name absolute before its parent folder is taken.
    return std::filesystem::path(ExpandFileName(Book->Filename)).parent_path().string();
}

std::string BookBaseName(const TGeodesyBook* Book)
{
    if (Book == nullptr || Book->Filename.empty())
        return "Безымянный";
    // A host map name takes precedence over the file's name; stem then drops the extension, so
    // "plan.xyz" becomes "plan".
    const std::string name = Book->MapName.empty() ? ExtractFileName(Book->Filename) : Book->MapName;
    return std::filesystem::path(name).stem().string();
}

bool PromptForExportFileName(TExchangeHost& Host, const std::string& Extension, std::string& FileName)
{
    TGeodesyBook* book = Host.GetGeodesyBook();
    const auto last = Host.ExportFolders.find(Extension);
    // The folder remembered for this extension wins over the book's folder, so each kind of export
    // returns to where it last wrote.
    const std::string folder = last != Host.ExportFolders.end() ? last->second : BookFolder(book);
    const std::string name = BookBaseName(book) + Extension;
    TFileDialogOptions& dialog = Host.ExportSaveDialog;
    // With no folder known, the dialog proposes the bare name.
    dialog.FileName = folder.empty() ? name : folder + "/" + name;
    if (!PromptForSaveFileName(dialog, FileName))
        return false;
    // Only a confirmed name updates the memory; cancelling keeps the folder used before.
    Host.ExportFolders[Extension] = std::filesystem::path(ExpandFileName(FileName)).parent_path().string();
    return true;
}
