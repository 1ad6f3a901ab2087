// Books kept in a host map: storing the book there, opening one from there
// and managing the stored ones. Only a host with map storage offers these
// commands; the stand-alone program hides them.

#include "editor/window/geodesy_book_form.h"

#include "editor/window/geodesy_adapter.h"
#include "editor/window/map_book_streams.h"
#include "editor/dialogs/map_books_form.h"
#include "platform/forms/actions.h"
#include "platform/system/exceptions.h"
#include "platform/files/file_operations.h"
#include "platform/text/format.h"
#include "platform/forms/message_dialogs.h"
#include "survey/geodesy_book.h"

namespace {

// Asks Question with OK and Cancel; anything but OK ends the command
// silently.
void ConfirmOrAbort(const std::string& Question)
{
    if (MessageDlg(Question, mtConfirmation, mbOK | mbCancel) != mrOk)
        throw EAbort();
}

std::string MapName(TGeodesyAdapter& Adapter)
{
    std::string name;
    Adapter.GetMapName(name);
    return name;
}

} // namespace

bool TGeodesyBookForm::HasMapStorage() const { return Adapter && Adapter->HasMapStorage(); }

void TGeodesyBookForm::SaveToStreamExecute(TObject* Sender)
{
    if (!Adapter)
        return;
    EndOpenEdit();
    const std::string mapName = MapName(*Adapter);
    if (!GeodesyBook->MapName.empty() && GeodesyBook->MapName != mapName)
        ConfirmOrAbort(Format("Журнал \"%s\" был открыт из другой карты. Сохранить его в текущей карте?",
                              {GeodesyBook->Filename}));
    TMapStreamList* streams = Adapter->GetMapStreams();
    if (!streams)
        return;
    // The command asks for the name; Save passes the book's own.
    const std::string name =
        Sender ? SelectMapBook(*streams, mbSave, ChangeFileExt(ExtractFileName(GeodesyBook->Filename), ""))
               : GeodesyBook->Filename;
    if (name.empty())
        return;
    if (IndexOfMapStream(*streams, name) >= 0 && name != GeodesyBook->Filename)
        ConfirmOrAbort(Format("Журнал \"%s\" уже был сохранен ранее. Переписать его новым?", {name}));
    WriteBookToMapStream(*streams, name, *GeodesyBook);
    GeodesyBook->MapName = mapName;
    GeodesyBook->Filename = name;
    SetModified(false);
    UpdateCaption();
}

void TGeodesyBookForm::OpenFromStreamExecute(TObject*)
{
    TMapStreamList* streams = Adapter ? Adapter->GetMapStreams() : nullptr;
    if (!streams)
        return;
    const std::string name = SelectMapBook(*streams, mbOpen, ExtractFileName(GeodesyBook->Filename));
    if (name.empty() || IndexOfMapStream(*streams, name) < 0)
        return;
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (!canClose)
        return;
    {
        // The caption waits until the book knows the map it came from.
        ++UpdateLock;
        struct TUnlock {
            int& Lock;
            ~TUnlock() { --Lock; }
        } unlock{UpdateLock};
        LoadBook(name, streams, false);
        GeodesyBook->MapName = MapName(*Adapter);
        GeodesyBook->Filename = name;
    }
    UpdateCaption();
}

void TGeodesyBookForm::SavedToStreamPrpExecute(TObject*)
{
    if (TMapStreamList* streams = Adapter ? Adapter->GetMapStreams() : nullptr)
        SelectMapBook(*streams, mbManage, ChangeFileExt(ExtractFileName(GeodesyBook->Filename), ""));
}

void TGeodesyBookForm::SaveToStreamUpdate(TObject*) { SaveToStream->SetEnabled(HasMapStorage()); }

void TGeodesyBookForm::OpenFromStreamUpdate(TObject*) { OpenFromStream->SetEnabled(HasMapStorage()); }

void TGeodesyBookForm::SavedToStreamPrpUpdate(TObject*) { SavedToStreamPrp->SetEnabled(HasMapStorage()); }
