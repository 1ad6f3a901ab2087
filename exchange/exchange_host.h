#pragma once
// TExchangeHost: what the imports and exports reach of the window that
// shows the book. The book window implements it over its pages; tests
// implement it over a bare book. The operations work as the window's
// commands of the same names.

#include "foundation/geometry/geometry_records.h"
#include "platform/forms/file_dialogs.h"

#include <map>
#include <string>

class TFieldTraverse;
class TGeodesyBook;
class TObject;
class TStorage;
class TSurvey;

class TExchangeHost {
public:
    virtual ~TExchangeHost() = default;

    // The book shown; nullptr while there is none.
    virtual TGeodesyBook* GetGeodesyBook() const = 0;
    // The window's settings storage.
    virtual TStorage* GetStorage() const = 0;
    // The current traverse and the current survey of that traverse;
    // nullptr for none.
    virtual TFieldTraverse* GetActiveFieldTraverse() const = 0;
    virtual TSurvey* GetActiveSurvey() const = 0;
    // Makes Survey, a survey of the current traverse, the current one.
    virtual void SetActiveSurvey(TSurvey* Survey) = 0;
    // Appends a traverse "Ход № " + (count + 1), dated today, selects and
    // shows it and marks the book modified (Sender nullptr: nothing is
    // copied from the current traverse).
    virtual void AddFieldTraverseExecute(TObject* Sender) = 0;
    // Removes the references to the current traverse's points, deletes it
    // and selects the previous one (Sender nullptr: without asking).
    virtual void DelFieldTraverseExecute(TObject* Sender) = 0;
    // Appends a station to the current traverse after its last element.
    virtual void AddTraversePointExecute(TObject* Sender) = 0;
    // Fills the pages from traverse Index (-1: none).
    virtual void ShowFieldTraverse(int Index) = 0;
    // Refills the surveys list of the current traverse, keeping its item
    // index when it is still there, else selecting the last item.
    virtual void FillSurveysList() = 0;
    // Sizes the station grids for Traverse and repaints them; with
    // ClearSelection the station row selection is emptied.
    virtual void UpdateStationGrids(TFieldTraverse* Traverse, bool ClearSelection) = 0;
    // Stores the book's modified flag.
    virtual void SetModified(bool Value) = 0;
    // The plan's full extent: the rectangle of its drawn points,
    // EmptyFlatRect when it draws none.
    virtual TFlatRect GetPlanFullExtent() = 0;

    // The open dialog of the text import, "Импорт из текстового файла";
    // its filter is set by the import.
    TFileDialogOptions ImportOpenDialog;
    // The save dialog the exports share, first for text files; each export
    // sets its filter and extension, which stay for the next run.
    TFileDialogOptions ExportSaveDialog;
    // The folder each kind of export last wrote to, by its extension.
    std::map<std::string, std::string> ExportFolders;

protected:
    TExchangeHost()
    {
        ImportOpenDialog.Title = "Импорт из текстового файла";
        ExportSaveDialog.Filter = "Текстовые файлы (*.txt)|*.txt";
    }
};
