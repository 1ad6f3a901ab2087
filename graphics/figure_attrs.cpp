/*
 * Keeps the list of attribute definitions that figures share, and maps them to database fields
 * whose values live in each figure's record text. A TFigureAttr records its own changes for undo
 * through BeginChange and EndChange, saving its index and stream record so that the owner can load
 * it back. The owner brackets additions, deletions and loads in update levels of its undo manager.
 * CreateFields turns each attribute into a field whose Tag is the attribute's index. GetFieldData
 * and SetFieldData use that Tag to find the attribute, then read or write its value under the
 * upper-cased name in the figure's record text.
 */
#include "graphics/figure_attrs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "foundation/streams/stream_values.h"
#include "foundation/undo_manager.h"
#include "graphics/figure_attr_values.h"
#include "graphics/figure_texts.h"
#include "platform/system/exceptions.h"
#include "platform/files/memory_stream.h"
#include "platform/text/text_case.h"

namespace {

constexpr int32_t AttrVersion = 1;
constexpr int32_t AttrsVersion = 1;

// The types an attribute may take; SetDataType ignores any other, and LoadFromStream keeps the old
// type in its place.
bool IsAllowedAttrType(int32_t Type)
{
    switch (Type) {
    case ftString:
    case ftInteger:
    case ftBoolean:
    case ftFloat:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftLargeint:
        return true;
    default:
        return false;
    }
}

// Bytes of a value stored as letters; 0 for the other types.
int LetterValueSize(TFieldType Type)
{
    // ftString and ftBoolean are kept as plain text, so they give 0 here and are handled
    // separately by the field accessors.
    switch (Type) {
    case ftInteger:
        return 4;
    case ftFloat:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftLargeint:
        return 8;
    default:
        return 0;
    }
}

// The size argument of an attribute's field: types of a fixed size get 0,
// a string of size 0 the longest short string.
int32_t FieldSizeArgument(TFieldType Type, int32_t Size)
{
    switch (Type) {
    case ftString:
        // Example: a string attribute of size 0 becomes a field of size 255; types not listed,
        // ftFloat included, keep Size as given.
        return Size == 0 ? 255 : Size;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftBoolean:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftAutoInc:
    case ftCursor:
    case ftReference:
    case ftDataSet:
        return 0;
    default:
        return Size;
    }
}

// The attribute's index and record: what undoing its change or removal
// needs.
void WriteIndexedRecord(TMemoryStream& Stream, int32_t Index, const TFigureAttr& Attr)
{
    StreamWriteInteger(Stream, Index);
    Attr.SaveToStream(Stream);
}

}  // namespace

// --- TFigureAttr ----------------------------------------------------------------

TFigureAttr::TFigureAttr(TFigureAttrs* Owner) : FOwner(Owner) {}

int TFigureAttr::Index() const
{
    // Found by a linear search of the owner's list, so the index follows any insertions and
    // deletions before the attribute.
    return FOwner != nullptr ? FOwner->IndexOf(this) : -1;
}

void TFigureAttr::SetDataType(TFieldType Value)
{
    // An unlisted type, or the current one, changes nothing and records no undo.
    if (!IsAllowedAttrType(Value) || Value == FDataType)
        return;
    BeginChange(AttrDataTypeCaption);
    FDataType = Value;
    EndChange();
}

const TFieldClass* TFigureAttr::FieldClass() const
{
    return DefaultFieldClass(FDataType);
}

void TFigureAttr::SaveToStream(TStream& Stream) const
{
    StreamWriteVersion(Stream, AttrVersion);
    StreamWriteInteger(Stream, FDataType);
    StreamWriteString(Stream, Name);
    StreamWriteString(Stream, DisplayName);
    StreamWriteString(Stream, DefaultValue);
    StreamWriteBoolean(Stream, ReadOnly);
    StreamWriteBoolean(Stream, Visible);
    StreamWriteInteger(Stream, Size);
    StreamWriteInteger(Stream, Precision);
}

void TFigureAttr::LoadFromStream(TStream& Stream)
{
    int32_t version = 0;
    // The version is checked before BeginChange, so a newer record raises without opening an undo
    // level.
    StreamReadVersion(Stream, version, AttrVersion, "атрибут фигур");
    BeginChange(LoadAttrCaption);
    try {
        // Every value is read into locals first, so a stream that fails partway leaves the
        // attribute as it was.
        const int32_t type = StreamReadInteger(Stream);
        std::string name, displayName, defaultValue;
        StreamReadString(Stream, name);
        StreamReadString(Stream, displayName);
        StreamReadString(Stream, defaultValue);
        const bool readOnly = StreamReadBoolean(Stream);
        const bool visible = StreamReadBoolean(Stream);
        const int32_t size = StreamReadInteger(Stream);
        const int32_t precision = StreamReadInteger(Stream);
        // An unlisted type in the stream leaves the current type in place while the other fields
        // still load.
        if (IsAllowedAttrType(type))
            FDataType = TFieldType(type);
        Name = std::move(name);
        DisplayName = std::move(displayName);
        DefaultValue = std::move(defaultValue);
        ReadOnly = readOnly;
        Visible = visible;
        Size = size;
        Precision = precision;
    } catch (...) {
        EndChange();
        throw;
    }
    EndChange();
}

void TFigureAttr::BeginChange(const std::string& Caption)
{
    ++FChangeCount;
    // Only the outermost change of an attribute with an owner and an undo manager records
    // anything; nested calls just count.
    TUndoManager* undo = FChangeCount == 1 && FOwner != nullptr ? FOwner->GetUndoManager() : nullptr;
    if (undo == nullptr)
        return;
    undo->Start(Caption);
    try {
        TMemoryStream record;
        // The record holds the attribute's state before the change, so playback through
        // RestoreAttr loads it back at the saved index.
        WriteIndexedRecord(record, Index(), *this);
        TFigureAttrs* owner = FOwner;
        undo->AddStream(&record, Caption, [owner](TStream& Stream) { owner->RestoreAttr(Stream); });
    } catch (...) {
        undo->Finish(2);
        // The count is taken back, so a failed BeginChange needs no EndChange.
        --FChangeCount;
        throw;
    }
}

void TFigureAttr::EndChange()
{
    // An unmatched call raises and leaves the count at zero.
    if (FChangeCount == 0)
        throw Exception(FigureEndUpdateWithoutBeginText);
    --FChangeCount;
    // Only the last EndChange finishes the undo level.
    if (FChangeCount > 0 || FOwner == nullptr)
        return;
    if (TUndoManager* undo = FOwner->GetUndoManager())
        undo->Finish(0);
}

// --- TFigureAttrs ---------------------------------------------------------------

TFigureAttrs::TFigureAttrs() = default;

TFigureAttrs::~TFigureAttrs() = default;

TUndoManager* TFigureAttrs::GetUndoManager() const
{
    // This implementation gives no undo manager, so attribute changes and list edits here record
    // nothing and open no levels.
    return nullptr;
}

bool TFigureAttrs::GetRecordText(const TFigure*, std::string& Text) const
{
    // With no record text, GetFieldData and SetFieldData report failure for every figure.
    Text.clear();
    return false;
}

void TFigureAttrs::SetRecordText(const TFigure*, const std::string&) {}

TFigureAttr* TFigureAttrs::Items(int Index) const
{
    // RaiseListIndexError for an index outside 0 .. Count - 1.
    if (Index < 0 || Index >= Count())
        RaiseListIndexError(Index);
    return FItems[Index].get();
}

int TFigureAttrs::IndexOf(const TFigureAttr* Attr) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[i].get() == Attr)
            return i;
    return -1;
}

template <class TBody>
void TFigureAttrs::InUpdate(const std::string& Caption, TBody&& Body)
{
    // Runs Body inside one update level, closing the level also when an exception passes.
    BeginUpdate(Caption);
    try {
        Body();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

TFigureAttr* TFigureAttrs::Add()
{
    // The attribute is added before the undo entry, so Count() - 1 below is its index.
    FItems.push_back(std::make_unique<TFigureAttr>(this));
    TFigureAttr* attr = FItems.back().get();
    if (TUndoManager* undo = GetUndoManager())
        InUpdate(AddAttrCaption, [&] {
            // The index travels as the entry's pointer value; undoing the addition deletes
            // whichever attribute stands at that index.
            const auto index = std::intptr_t(Count() - 1);
            undo->AddPointer(reinterpret_cast<void*>(index), AddAttrCaption,
                             [this](void* P) { Delete(int(reinterpret_cast<std::intptr_t>(P))); });
        });
    return attr;
}

void TFigureAttrs::Delete(int Index)
{
    // Checks the range first, so it raises before any update level opens.
    Items(Index);
    InUpdate(DeleteAttrCaption, [&] {
        if (TUndoManager* undo = GetUndoManager()) {
            TMemoryStream record;
            // Saved before the erase, so undo can reinsert the attribute at the same index through
            // ReinsertAttr.
            WriteIndexedRecord(record, Index, *FItems[Index]);
            undo->AddStream(&record, DeleteAttrCaption, [this](TStream& Stream) { ReinsertAttr(Stream); });
        }
        FItems.erase(FItems.begin() + Index);
    });
}

void TFigureAttrs::Clear()
{
    InUpdate(ClearAttrsCaption, [&] {
        // Destroys the attributes from the back without going through Delete, so no entry is added
        // for each one.
        while (!FItems.empty())
            FItems.pop_back();
    });
}

void TFigureAttrs::BeginUpdate(const std::string& Caption)
{
    if (TUndoManager* undo = GetUndoManager())
        undo->Start(Caption);
}

void TFigureAttrs::EndUpdate()
{
    if (TUndoManager* undo = GetUndoManager())
        undo->Finish(0);
}

void TFigureAttrs::RestoreAttr(TStream& Stream)
{
    const int32_t index = StreamReadInteger(Stream);
    // An index outside the list is skipped silently.
    if (index >= 0 && index < Count())
        FItems[index]->LoadFromStream(Stream);
}

void TFigureAttrs::ReinsertAttr(TStream& Stream)
{
    const int32_t index = StreamReadInteger(Stream);
    // An index equal to Count is allowed, and the attribute is then appended.
    if (index < 0 || index > Count())
        RaiseListIndexError(index);
    FItems.insert(FItems.begin() + index, std::make_unique<TFigureAttr>(this));
    FItems[index]->LoadFromStream(Stream);
}

void TFigureAttrs::SaveToStream(TStream& Stream) const
{
    StreamWriteVersion(Stream, AttrsVersion);
    // The count comes first so that LoadFromStream knows how many records follow.
    StreamWriteInteger(Stream, Count());
    for (const auto& attr : FItems)
        attr->SaveToStream(Stream);
}

void TFigureAttrs::LoadFromStream(TStream& Stream)
{
    int32_t version = 0;
    // Checked before the update opens, so a newer version changes nothing.
    StreamReadVersion(Stream, version, AttrsVersion, "атрибуты фигур");
    InUpdate(LoadAttrsCaption, [&] {
        Clear();
        const int32_t count = StreamReadInteger(Stream);
        // A count of zero or less leaves the list empty.
        for (int32_t i = 0; i < count; ++i)
            Add()->LoadFromStream(Stream);
    });
}

void TFigureAttrs::CreateFields(TFieldList& Fields) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFigureAttr& attr = *FItems[i];
        TField field;
        field.FieldClass = attr.FieldClass();
        field.FieldName = attr.Name;
        field.DisplayLabel = attr.DisplayName;
        field.DataType = attr.DataType();
        field.ReadOnly = attr.ReadOnly;
        field.Visible = attr.Visible;
        // The Tag is the attribute's index, which FieldAttr uses to map a field back to it.
        field.Tag = i;
        const int32_t size = FieldSizeArgument(attr.DataType(), attr.Size);
        // Example: ftFloat with Size 2 gives 2, stored as Precision if the field class is floating
        // point; ftInteger gives 0, stored as Size. A negative Size leaves both at their defaults.
        if (size >= 0) {
            if (field.FieldClass != nullptr && field.FieldClass->FloatingPoint)
                field.Precision = size;
            else
                field.Size = size;
        }
        Fields.push_back(std::move(field));
    }
}

const TFigureAttr* TFigureAttrs::FieldAttr(const TField& Field) const
{
    return Field.Tag >= 0 && Field.Tag < Count() ? FItems[Field.Tag].get() : nullptr;
}

bool TFigureAttrs::GetFieldData(const TField& Field, const TFigure* Figure, void* Buffer) const
{
    const TFigureAttr* attr = FieldAttr(Field);
    if (attr == nullptr)
        return false;
    // A null Buffer only asks whether the field maps to an attribute.
    if (Buffer == nullptr)
        return true;
    std::string record;
    // The field's type must still match the attribute's; a figure without a record text reads
    // nothing.
    if (!GetRecordText(Figure, record) || attr->DataType() != Field.DataType)
        return false;
    std::string value;
    // Names are stored upper-cased; a figure with no pair for the attribute reads its
    // DefaultValue.
    if (!FindAttrValue(record, AnsiUpperCase(attr->Name), value))
        value = attr->DefaultValue;
    switch (Field.DataType) {
    case ftString: {
        // At most Field.Size characters are copied, then a terminating 0, so Buffer needs
        // Field.Size + 1 bytes; for example "ROAD" with Size 3 gives "ROA".
        const std::size_t length = std::min(value.size(), std::size_t(std::max(Field.Size, 0)));
        std::memcpy(Buffer, value.data(), length);
        static_cast<char*>(Buffer)[length] = '\0';
        return true;
    }
    case ftBoolean: {
        // Only the text "1" is true, stored as 16-bit -1; any other text, the empty one included,
        // is false.
        const int16_t flag = value == "1" ? -1 : 0;
        std::memcpy(Buffer, &flag, sizeof flag);
        return true;
    }
    default: {
        const int size = LetterValueSize(Field.DataType);
        // Numeric and date values are decoded from letters: 8 letters for ftInteger and 16 for the
        // 8-byte types; a wrong length or a letter outside 'A'..'P' fails.
        return size > 0 && DecodeAttrBytes(value, Buffer, size);
    }
    }
}

bool TFigureAttrs::SetFieldData(const TField& Field, const TFigure* Figure, const void* Buffer)
{
    const TFigureAttr* attr = FieldAttr(Field);
    std::string record;
    // Every refusal here happens before the record text changes.
    if (attr == nullptr || !GetRecordText(Figure, record) || attr->DataType() != Field.DataType ||
        Buffer == nullptr)
        return false;
    std::string value;
    switch (Field.DataType) {
    case ftString: {
        const auto* text = static_cast<const char*>(Buffer);
        // Takes the text up to its first 0 or up to Field.Size characters, whichever comes first.
        value.assign(text, strnlen(text, std::size_t(std::max(Field.Size, 0))));
        break;
    }
    case ftBoolean: {
        int16_t flag = 0;
        std::memcpy(&flag, Buffer, sizeof flag);
        // Any nonzero 16-bit value is stored as "1".
        value = flag != 0 ? "1" : "0";
        break;
    }
    default: {
        const int size = LetterValueSize(Field.DataType);
        // Types with no letter encoding are refused before the record text changes.
        if (size == 0)
            return false;
        value = EncodeAttrBytes(Buffer, size);
    }
    }
    // The pair moves to the front of the record text, replacing every earlier pair of that name.
    PutAttrValue(record, AnsiUpperCase(attr->Name), value);
    SetRecordText(Figure, record);
    return true;
}
