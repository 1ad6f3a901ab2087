/*
 * Ties each automation call on a survey book to the model by handing a lambda to ReadModel or
 * ChangeModel. A book made by a client lives in FOwnBook until TakeOverClientBook moves it out,
 * and the model binding keeps the same pointer throughout. Save and load go through
 * RunFileOperation, so a cancelled dialog is the only failure that is dropped. OpenEditor builds
 * its adapter on first use and recalculates the book before every opening.
 */
#include "survey/automation/geodesy_book_object.h"

#include "foundation/automation/automation_arguments.h"
#include "platform/system/exceptions.h"
#include "platform/system/system_info.h"
#include "platform/text/text_case.h"
#include "platform/text/trim.h"
#include "platform/text/wide_string.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_adapter.h"
#include "typelib/editor_interface.h"
#include "typelib/measuring_interfaces.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// A name as FieldTraverseByName compares it.
std::string NameKey(std::string_view Name) { return Trim(AnsiUpperCase(Name)); }

// Runs File, a save or load of the book; a cancelled file dialog ends it
// without failure.
template <class F>
void RunFileOperation(F&& File)
{
    // Only EAbort is caught; any other exception from the save or load leaves this lambda and
    // reaches ChangeModel.
    try {
        File();
    } catch (const EAbort&) {
        // The user chose no file: nothing is saved or loaded.
    }
}

} // namespace

// BindModel gets the raw pointer while FOwnBook keeps ownership; nothing here undoes that binding
// when ReleaseBook later moves the book out.
TCGeodesyBook::TCGeodesyBook() : FOwnBook(std::make_unique<TGeodesyBook>()) { BindModel(FOwnBook.get()); }

TCGeodesyBook::TCGeodesyBook(TGeodesyBook* Book) : TModelAutoObject(Book) {}

std::unique_ptr<TGeodesyBook> TCGeodesyBook::ReleaseBook() { return std::move(FOwnBook); }

std::unique_ptr<TGeodesyBook> TakeOverClientBook(TGeodesyBook& Book)
{
    // The book's own automation object is found through its ComObject. A second take-over also
    // yields null, because the first one already moved FOwnBook out.
    const ComPtr<IGeodesyBook> object = Book.ComObject.Object().As<IGeodesyBook>();
    auto* book = dynamic_cast<TCGeodesyBook*>(object.Get());
    return book != nullptr ? book->ReleaseBook() : nullptr;
}

HRESULT TCGeodesyBook::SaveToFile(const WideString& Filename)
{
    return ChangeModel([&](TGeodesyBook& b) { RunFileOperation([&] { b.SaveToFile(WideToUtf8(Filename)); }); });
}

HRESULT TCGeodesyBook::LoadFromFile(const WideString& Filename)
{
    return ChangeModel([&](TGeodesyBook& b) { RunFileOperation([&] { b.LoadFromFile(WideToUtf8(Filename)); }); });
}

HRESULT TCGeodesyBook::OpenEditor(WordBool Modal, ISurveyEditor** Value)
{
    return ReadModel(Value, [&](TGeodesyBook& b) -> ComPtr<ISurveyEditor> {
        // The adapter is built once and kept. If the hook returns none, FAdapter stays empty and
        // the next call asks the hook again.
        if (!FAdapter) {
            if (const TGeodesyAdapterFactory& factory = GeodesyAdapterFactory())
                FAdapter = factory();
            // Without the editor's hook there is no window to open.
            if (!FAdapter)
                return nullptr;
        }
        // Recalculating first means the window shows freshly adjusted values, not those of an
        // earlier recalculation.
        RecalculateBook(b);
        return FAdapter->OpenEditor(b, bool(Modal), false, false);
    });
}

HRESULT TCGeodesyBook::Get_FieldTraverseCount(int32_t* Value)
{
    return ReadModel(Value, [](TGeodesyBook& b) { return b.GetFieldTraverseCount(); });
}

HRESULT TCGeodesyBook::Get_FieldTraverses(int32_t Index, IFieldTraverse** Value)
{
    return ReadModel(Value,
                     [Index](TGeodesyBook& b) { return ComObjectAs<IFieldTraverse>(b.GetFieldTraverse(Index)); });
}

HRESULT TCGeodesyBook::FieldTraverseByName(const WideString& Name, IFieldTraverse** Value)
{
    return ReadModel(Value, [&](TGeodesyBook& b) {
        // The key of Name is built once, and each traverse name is normalised the same way, so "
        // Main " matches "MAIN".
        const std::string key = NameKey(WideToUtf8(Name));
        const auto it = std::find_if(b.FieldTraverses.begin(), b.FieldTraverses.end(),
                                     [&](const auto& t) { return NameKey(t->Name) == key; });
        return ComObjectAs<IFieldTraverse>(it == b.FieldTraverses.end() ? nullptr : it->get());
    });
}

HRESULT TCGeodesyBook::AddFieldTraverse(IFieldTraverse** Value)
{
    // ReadModel is used rather than ChangeModel because the member returns the new traverse's
    // object.
    return ReadModel(Value, [](TGeodesyBook& b) {
        TFieldTraverse* traverse = b.AddFieldTraverse();
        // An automation DATE holds days in its whole part and the time of day in its fraction;
        // truncating keeps only the day, so 12.75 becomes 12.
        traverse->Date = std::trunc(Now());
        b.SetModified(true);
        return ComObjectAs<IFieldTraverse>(traverse);
    });
}

HRESULT TCGeodesyBook::DeleteFieldTraverse(int32_t Index)
{
    return ChangeModel([&](TGeodesyBook& b) {
        // The flag is set only after the delete returns, so a delete that throws leaves it
        // unchanged.
        b.DeleteFieldTraverse(Index);
        b.SetModified(true);
    });
}

HRESULT TCGeodesyBook::RemoveFieldTraverse(IFieldTraverse* FieldTraverse)
{
    return ChangeModel([&](TGeodesyBook& b) {
        // A measuring that is not a field traverse raises the invalid-cast error before the book
        // is touched.
        auto* traverse = dynamic_cast<TFieldTraverse*>(&ArgumentModel<TMeasuring>(FieldTraverse));
        if (traverse == nullptr)
            RaiseInvalidCast();
        if (const int index = b.IndexOfFieldTraverse(traverse); index >= 0)
            b.DeleteFieldTraverse(index);
        b.SetModified(true);
    });
}

HRESULT TCGeodesyBook::Get_Modified(WordBool* Value)
{
    return ReadModel(Value, [](TGeodesyBook& b) { return WordBool(b.GetModified()); });
}

HRESULT TCGeodesyBook::Set_Modified(WordBool Value)
{
    return ChangeModel([&](TGeodesyBook& b) { b.SetModified(bool(Value)); });
}

HRESULT TCGeodesyBook::Get_Filename(WideString* Value)
{
    return ReadModel(Value, [](TGeodesyBook& b) { return Utf8ToWide(b.Filename); });
}

HRESULT TCGeodesyBook::Recalculate()
{
    return ChangeModel([](TGeodesyBook& b) { RecalculateBook(b); });
}

HRESULT TCGeodesyBook::Get_Handle(OLE_HANDLE* Value) { return ReadHandle(Value); }
