// The book as a file: its record in a value stream, and saving and loading
// a ".vgb" file. A save writes a temporary file first, keeps the previous
// file as a backup and puts the temporary in its place, so that the book's
// name holds the old book or the new one at every moment
// (file_replacement.h); a load reads into a new book and takes it over only
// when the whole file was read and resolved.

#include "foundation/streams/stream_values.h"
#include "foundation/streams/value_stream.h"
#include "platform/files/buffered_stream.h"
#include "platform/system/exceptions.h"
#include "platform/forms/file_dialogs.h"
#include "platform/files/file_operations.h"
#include "platform/files/file_replacement.h"
#include "survey/additional_point.h"
#include "survey/editor_hooks.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/record_counts.h"
#include "survey/stored_enums.h"

#include <algorithm>

namespace {

constexpr int32_t BookVersion = 4;  // 2: LastId, 4: the axes and their rotation

constexpr const char* BookName = "геодезический журнал";
constexpr const char* BookSignature = "KelvoSurvey Book";
constexpr const char* OldBookSignature = "Pellvin Geodesy Book";  // read, never written

constexpr const char* BookExtension = ".vgb";
constexpr const char* TemporaryExtension = ".v~~";
constexpr const char* BackupExtension = ".vg~";
constexpr const char* BookFilter = "Геодезический журнал (*.vgb)|*.vgb|Все файлы (*.*)|*.*";

// The name to use: FileName, else the book's own, else the user's answer
// to the file dialog; no answer ends the operation silently.
std::string ChooseFileName(const std::string& FileName, const std::string& BookFileName, bool Save)
{
    std::string name = FileName.empty() ? BookFileName : FileName;
    if (!name.empty())
        return name;
    TFileDialogOptions options;
    options.Filter = BookFilter;
    options.DefaultExt = BookExtension;
    options.OverwritePrompt = Save;
    options.PathMustExist = Save;
    const bool chosen = Save ? PromptForSaveFileName(options, name) : PromptForOpenFileName(options, name);
    if (!chosen)
        throw EAbort();
    return name;
}

} // namespace

void TGeodesyBook::SaveToStream(TStream& Stream) const
{
    StreamWriteSignature(Stream, BookSignature);
    StreamWriteVersion(Stream, BookVersion);
    StreamWriteInteger(Stream, GetFieldTraverseCount());
    for (const auto& traverse : FieldTraverses)
        traverse->SaveToStream(Stream);
    StreamWriteInteger(Stream, LastId);
    StreamWriteByte(Stream, SystemAxes);
    StreamWriteDouble(Stream, SystemAxesRotation);
}

void TGeodesyBook::LoadFromStream(TStream& Stream)
{
    TGeodesyBook book;
    // Older files have no axes: the book keeps its own.
    book.SystemAxes = SystemAxes;
    book.SystemAxesRotation = SystemAxesRotation;

    if (!StreamReadSignature(Stream, BookSignature, OldBookSignature))
        RaiseStreamError("Файл не является геодезическим журналом");
    int32_t version;
    StreamReadVersion(Stream, version, BookVersion, BookName);
    const int32_t count = StreamReadRecordCount(Stream);
    for (int32_t i = 0; i < count; ++i)
        book.AddFieldTraverse()->LoadFromStream(Stream, false);
    book.LastId = version >= 2 ? StreamReadInteger(Stream) : 0;
    if (version >= 4) {
        book.SystemAxes = StreamReadEnumByte(Stream, saXdown_Yleft);
        book.SystemAxesRotation = StreamReadDouble(Stream);
    }
    // Version-1 books stored no LastId at all; the next point made must
    // still get an identifier no point has.
    book.LastId = std::max(book.LastId, book.ResolveStoredLinks());

    TakeTraversesFrom(book);
    LastId = book.LastId;
    SystemAxes = book.SystemAxes;
    SystemAxesRotation = book.SystemAxesRotation;
    MapName.clear();
}

void TGeodesyBook::TakeTraversesFrom(TGeodesyBook& Source)
{
    AdoptFieldTraverses(Source);
    NotifyFieldTraversesClearing();
    FieldTraverses = std::move(Source.FieldTraverses);
}

void TGeodesyBook::SaveToFile(const std::string& FileName)
{
    const std::string name = ChooseFileName(FileName, Filename, true);
    // The record goes to disk a block at a time.
    ReplaceFileAtomically(name, ChangeFileExt(name, TemporaryExtension), ChangeFileExt(name, BackupExtension),
                          [this](TStream& file) {
                              TBufferedWriteStream buffered(file);
                              SaveToStream(buffered);
                              buffered.Flush();
                          });

    Filename = name;
    FModified = false;
    MapName.clear();
    if (SurveyEditorHooks().BookWindowExists())
        SurveyEditorHooks().UpdateCaption();
}

void TGeodesyBook::SetModified(bool Value)
{
    if (FModified == Value)
        return;
    FModified = Value;
    if (SurveyEditorHooks().BookWindowExists())
        SurveyEditorHooks().UpdateCaption();
}

void TGeodesyBook::LoadFromFile(const std::string& FileName)
{
    const std::string name = ChooseFileName(FileName, Filename, false);
    {
        TValueStream file(name, fmOpenRead | fmShareDenyWrite);
        TBufferedReadStream buffered(file);
        LoadFromStream(buffered);
    }

    FModified = false;
    Filename = name;
    if (SurveyEditorHooks().BookWindowExists())
        SurveyEditorHooks().UpdateCaption();
}
