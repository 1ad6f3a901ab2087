/*
 * Keeps a shape set's attribute table as an in-memory dBASE III image: a header, one 32-byte
 * descriptor per field, a terminator byte, then fixed-width rows of ANSI text. TShapeFile owns the
 * set and the fields. The set owns the image, the header length and a one-row buffer that ReadRow
 * and WriteRow move between the image and the fields. Rows follow figure indexes until a move, an
 * exchange or a non-final deletion; from then on FRowMap maps each figure index to its row.
 * TShapeField edits cells in the row of the file's current figure and records the old text for
 * undo, while adding a field rebuilds the whole image with wider rows.
 */
#include "graphics/shape_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/storage/file_display_names.h"
#include "foundation/streams/stream_values.h"
#include "foundation/undo_manager.h"
#include "graphics/figure_texts.h"
#include "graphics/shape_factories.h"
#include "platform/text/date_time.h"
#include "platform/system/exceptions.h"
#include "platform/text/float_text.h"
#include "platform/text/format.h"
#include "platform/files/memory_stream.h"
#include "platform/text/ansi_codec.h"
#include "platform/text/trim.h"
#include "foundation/numbers/number_format.h"
#include "platform/system/system_info.h"
#include "platform/text/text_case.h"

namespace {

constexpr const char* ShapeFileNameMissingText = "Имя шейп-файла не задано";
constexpr const char* FieldExistsText = "Атрибут \"%s\" уже существует";
constexpr const char* FieldNameText = "Название атрибута \"%s\" не допустимо";
constexpr const char* ShapeSetCaption = "Шейп-фигуры";
constexpr const char* EditAttributeCaption = "Изменение атрибута \"%s\"";
// A field's type indexes this string to give the letter stored in its descriptor.
constexpr const char* FieldTypeLetters = "NDCL";

// dBASE III: the header and every field descriptor take 32 bytes; the
// descriptors end with one terminator byte.
constexpr int DbfBlock = 32;
constexpr uint8_t DbfTerminator = 0x0D;
constexpr int DbfNameLength = 11;

// Stored little-endian, as dBASE stores its numbers.
void PutUInt16(uint8_t* At, uint32_t Value)
{
    At[0] = uint8_t(Value);
    At[1] = uint8_t(Value >> 8);
}

void PutUInt32(uint8_t* At, uint32_t Value)
{
    for (int i = 0; i < 4; ++i)
        At[i] = uint8_t(Value >> (8 * i));
}

// The descriptor of a field (its stored name, type letter, offset, width
// and decimals).
std::vector<uint8_t> FieldDescriptor(const TShapeField& Field, uint32_t Offset)
{
    std::vector<uint8_t> block(DbfBlock, 0);
    // At most 10 name bytes are copied, so byte 10 stays zero and ends the name.
    std::memcpy(block.data(), Field.Name().data(), std::min<std::size_t>(Field.Name().size(), DbfNameLength - 1));
    // Type letter at byte 11, offset at bytes 12 to 15, width at 16 and decimals at 17.
    block[11] = uint8_t(FieldTypeLetters[Field.FieldType()]);
    PutUInt32(&block[12], Offset);
    block[16] = uint8_t(Field.Width());
    block[17] = uint8_t(Field.Decimals());
    return block;
}

bool IsAsciiIdentifier(const std::string& Name)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (Name.empty() || !letter(Name[0]))
        return false;
    // Only letters, digits and underscores are allowed, starting with a letter or underscore; an
    // empty name fails.
    return std::all_of(Name.begin(), Name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// The name as the table stores it: upper case, at most 10 characters.
std::string StoredFieldName(const std::string& Name)
{
    return AnsiUpperCase(Name).substr(0, DbfNameLength - 1);
}

void WriteBytes(TStream& Stream, const std::vector<uint8_t>& Bytes)
{
    Stream.WriteBuffer(Bytes.data(), int32_t(Bytes.size()));
}

}  // namespace

// --- TShapeSet ------------------------------------------------------------------------

TShapeSet::TShapeSet(TShapeFile& File) : TFigureList(&File), FFile(File) {}

std::string TShapeSet::GetCaption() const
{
    return ShapeSetCaption;
}

int TShapeSet::ImageRowCount() const
{
    // Rows are counted from the image size, not from the figures, so rows of deleted figures still
    // count. For example, header 65, row length 9 and size 92 give 3 rows.
    if (!FImage || RowLength() == 0)
        return 0;
    return int((FImage->GetSize() - FHeaderLength) / RowLength());
}

int TShapeSet::RowOf(int Index) const
{
    // Without a map the row equals the figure index; at() raises for an index outside the map.
    return FHasRowMap ? FRowMap.at(Index) : Index;
}

void TShapeSet::DropRowMap()
{
    FRowMap.clear();
    FHasRowMap = false;
}

void TShapeSet::EnsureRowMap()
{
    if (FHasRowMap)
        return;
    // The identity of the current figures, made only once order first departs from the rows.
    FRowMap.resize(GetCount());
    for (int i = 0; i < int(FRowMap.size()); ++i)
        FRowMap[i] = i;
    FHasRowMap = true;
}

void TShapeSet::ReadRow(int Row)
{
    // Rows start after the header; 64-bit arithmetic keeps large offsets from overflowing int.
    FImage->SetPosition(int64_t(FHeaderLength) + int64_t(Row) * RowLength());
    FImage->ReadBuffer(FRowBuffer.data(), RowLength());
}

void TShapeSet::WriteRow(int Row)
{
    FImage->SetPosition(int64_t(FHeaderLength) + int64_t(Row) * RowLength());
    FImage->WriteBuffer(FRowBuffer.data(), RowLength());
}

void TShapeSet::Clear()
{
    DropRowMap();
    TFigureList::Clear();
}

void TShapeSet::Delete(TFigure* Figure)
{
    TUndoManager* undo = GetUndoManager();
    // With no undo, outside the normal state, with no image, or for a figure of another set, the
    // plain deletion runs and the row is not saved.
    if (Figure == nullptr || undo == nullptr || State() != TFigureSetState::fsNormal || !FImage || RowLength() == 0 ||
        Figure->Set() != this) {
        TFigureList::Delete(Figure);
        return;
    }
    // Recorded before the deletion's own entries, so that a rollback first
    // makes the figure again and then gives it back its row.
    BeginUpdate(DeleteFigureCaption);
    try {
        const int index = Figure->Index();
        ReadRow(RowOf(index));
        TMemoryStream saved;
        // The record is the figure index followed by the row's bytes. The callback ignores a
        // record whose size no longer matches the row length, as happens once a field has been
        // added.
        StreamWriteInteger(saved, index);
        saved.WriteBuffer(FRowBuffer.data(), RowLength());
        undo->AddStream(&saved, DeleteFigureCaption, [this](TStream& Stream) {
            const int32_t figure = StreamReadInteger(Stream);
            if (!FImage || figure < 0 || figure >= GetCount() || Stream.GetSize() - 4 != RowLength())
                return;
            Stream.ReadBuffer(FRowBuffer.data(), RowLength());
            // Written to the row that the re-created figure now maps to.
            WriteRow(RowOf(figure));
        });
        TFigureList::Delete(Figure);
    } catch (...) {
        // EndUpdate runs on both paths, so the BeginUpdate above is always balanced.
        EndUpdate(0);
        throw;
    }
    EndUpdate(0);
}

void TShapeSet::FiguresAdded(TFigure* Figure, uint8_t Phase)
{
    TFigureList::FiguresAdded(Figure, Phase);
    // A figure gets its row only after it is in the list, and only when an image exists.
    if (Phase != fpAfter || !FImage)
        return;
    const int index = Figure->Index();
    int row = index;
    // With a map, rows of deleted figures stay in the image, so the new row goes after all of
    // them. Without a map the figure's index is its row, and any row left there is overwritten.
    if (FHasRowMap) {
        row = ImageRowCount();
        FRowMap.push_back(row);
    }
    // Every byte of the new row is blank, including byte 0, which no field uses: the first field
    // starts at offset 1.
    std::fill(FRowBuffer.begin(), FRowBuffer.end(), ' ');
    WriteRow(row);
    // The new figure becomes the current row used by the field setters.
    FFile.FCurrentRow = index;
}

void TShapeSet::FiguresMoved(int FromIndex, int ToIndex, uint8_t Phase)
{
    TFigureList::FiguresMoved(FromIndex, ToIndex, Phase);
    if (Phase != fpAfter)
        return;
    // The map, made as the identity if missing, still lists rows in the old order; the moved entry
    // is carried from FromIndex to ToIndex.
    EnsureRowMap();
    const int row = FRowMap[FromIndex];
    FRowMap.erase(FRowMap.begin() + FromIndex);
    FRowMap.insert(FRowMap.begin() + ToIndex, row);
}

void TShapeSet::FiguresExchanged(int Index1, int Index2, uint8_t Phase)
{
    TFigureList::FiguresExchanged(Index1, Index2, Phase);
    if (Phase != fpAfter)
        return;
    EnsureRowMap();
    // Exchanging two figures swaps only their map entries; the row bytes stay where they are.
    std::swap(FRowMap[Index1], FRowMap[Index2]);
}

void TShapeSet::FiguresDeleted(TFigure* Figure, uint8_t Phase)
{
    if (Phase == fpBefore) {
        // The map is made while the figure still counts, as the identity.
        if (Figure->Index() != GetCount() - 1)
            EnsureRowMap();
        TFigureList::FiguresDeleted(Figure, Phase);
        return;
    }
    // The index is read before the base handler runs. Its map entry is then erased, so later
    // figures keep their rows; the row bytes remain in the image.
    const int index = Figure->Index();
    TFigureList::FiguresDeleted(Figure, Phase);
    if (FHasRowMap && index >= 0 && index < int(FRowMap.size()))
        FRowMap.erase(FRowMap.begin() + index);
}

// --- TShapeField ------------------------------------------------------------------------

TShapeField::TShapeField(TShapeSet& Set, TShapeFieldType FieldType, std::string Name, int Offset, int Width,
                         int Decimals)
    : FSet(Set), FFieldType(FieldType), FName(std::move(Name)), FOffset(Offset), FWidth(Width), FDecimals(Decimals)
{
}

void TShapeField::SetCellText(const std::string& Text)
{
    TShapeFile& file = FSet.File();
    const int current = file.CurrentRow();
    // Without a valid current figure or an image, nothing is written and nothing is recorded.
    if (current < 0 || current >= FSet.GetCount() || !FSet.Image() || FSet.RowLength() == 0)
        return;
    const int row = FSet.RowOf(current);
    FSet.ReadRow(row);
    // Protection is checked before any undo entry or change is made.
    FSet.GetFigure(current)->CheckNotProtected();
    char* cell = FSet.FRowBuffer.data() + FOffset;
    TUndoManager* undo = FSet.GetUndoManager();
    const std::string caption = Format(EditAttributeCaption, {FName});
    if (undo != nullptr) {
        // The record holds the figure index, the field index and the old text. Undo makes that
        // figure current and restores the text through this same method, finding the field by
        // index.
        undo->Start(caption);
        try {
            TMemoryStream old;
            StreamWriteInteger(old, current);
            StreamWriteInteger(old, int32_t(FieldIndex()));
            // Recorded as UTF-8 because SetCellText converts its argument back to ANSI.
            StreamWriteString(old, AnsiToUtf8(std::string_view(cell, FWidth)));
            undo->AddStream(&old, caption, [&file](TStream& Stream) {
                const int32_t figure = StreamReadInteger(Stream);
                const int32_t field = StreamReadInteger(Stream);
                std::string text;
                StreamReadString(Stream, text);
                if (field < 0 || field >= file.GetFieldCount())
                    return;
                file.SetCurrentRow(figure);
                file.GetField(field).SetCellText(text);
            });
        } catch (...) {
            // A failed record ends with Finish(2); once the record is made, the step ends with
            // Finish(0) whether the write succeeds or raises.
            undo->Finish(2);
            throw;
        }
    }
    const std::string ansi = Utf8ToAnsi(Text);
    // The cell is blanked to its full width, then longer text is cut to the width in ANSI bytes.
    std::memset(cell, ' ', FWidth);
    std::memcpy(cell, ansi.data(), std::min<std::size_t>(ansi.size(), FWidth));
    try {
        FSet.WriteRow(row);
    } catch (...) {
        if (undo != nullptr)
            undo->Finish(0);
        throw;
    }
    if (undo != nullptr)
        undo->Finish(0);
}

int TShapeField::FieldIndex() const
{
    TShapeFile& file = FSet.File();
    for (int i = 0; i < file.GetFieldCount(); ++i)
        if (&file.GetField(i) == this)
            return i;
    return -1;
}

void TShapeField::SetAsFloat(double Value)
{
    // NaN and infinities leave the cell blank.
    if (!std::isfinite(Value)) {
        SetCellText("");
        return;
    }
    // Fewer decimals, rounded anew, until the text fits; a number whose
    // integer part does not fit must not be cut into another number.
    for (int decimals = FDecimals; decimals >= 0; --decimals) {
        // For example, width 6 with 2 decimals and value 1234.567: "1234.57" has 7 characters, so
        // 1 decimal is tried and "1234.6" is written right-aligned. If even 0 decimals do not fit,
        // the cell is filled with asterisks.
        const std::string text = FloatToFixedText(Value, decimals);
        if (int(text.size()) <= FWidth) {
            SetCellText(std::string(FWidth - text.size(), ' ') + text);
            return;
        }
    }
    SetCellText(std::string(FWidth, '*'));
}

void TShapeField::SetAsString(const std::string& Text)
{
    // Fields other than numeric ones take the text as it is.
    if (FFieldType != sftNumeric) {
        SetCellText(Text);
        return;
    }
    std::string number = Text;
    // Only the first comma becomes a decimal point, so "3,5" is read as 3.5; text that does not
    // parse blanks the cell.
    const auto comma = number.find(',');
    if (comma != std::string::npos)
        number[comma] = '.';
    bool error = false;
    const long double value = ParseFloat(Trim(number), error);
    if (error)
        SetCellText("");
    else
        SetAsFloat(double(value));
}

// --- TShapeFile -------------------------------------------------------------------------

TShapeFile::TShapeFile() : FSet(std::make_unique<TShapeSet>(*this))
{
    // A figure of the current type supplies the class that the set creates.
    FSet->SetFigureClass(CreateShapeFigure(FShapeType)->ClassType());
}

TShapeFile::~TShapeFile()
{
    // The set's figures go before the fields and the image they refer to.
    FSet.reset();
}

std::unique_ptr<TShapeFile> TShapeFile::CreateNew(const std::string& FileName, TShapeType ShapeType)
{
    auto file = std::make_unique<TShapeFile>();
    file->New(FileName, ShapeType);
    return file;
}

int TShapeFile::GetSetCount() const
{
    // There is one set; GetSet ignores its index.
    return 1;
}

TFigureSet* TShapeFile::GetSet(int) const
{
    return FSet.get();
}

std::string TShapeFile::GetCaption() const
{
    return GetFileDisplayName(FFileName);
}

void TShapeFile::Close()
{
    // The map and the figures go before the fields and the image they refer to.
    FSet->DropRowMap();
    FSet->Clear();
    FFields.clear();
    FSet->FImage.reset();
    FSet->FRowBuffer.clear();
    FSet->FHeaderLength = 0;
    FFileName.clear();
    FCurrentRow = -1;
}

void TShapeFile::SetShapeType(TShapeType ShapeType)
{
    if (!IsKnownShapeType(ShapeType))
        throw Exception(ShapeFileTypeText);
    // A different type empties the file only while the set is in its normal state.
    if (ShapeType != FShapeType && FSet->State() == TFigureSetState::fsNormal)
        Close();
    FShapeType = ShapeType;
    FSet->SetFigureClass(CreateShapeFigure(ShapeType)->ClassType());
}

void TShapeFile::New(const std::string& FileName, TShapeType ShapeType)
{
    Close();
    if (FileName.empty())
        throw Exception(ShapeFileNameMissingText);
    try {
        SetShapeType(ShapeType);
        FFileName = FileName;
        const TDateTimeParts today = DecodeDateTime(Now());
        std::vector<uint8_t> header(DbfBlock, 0);
        // Byte 0 is 3 for dBASE III, and bytes 1 to 3 hold the date with the year counted from
        // 1900.
        header[0] = 3;
        header[1] = uint8_t(today.Year - 1900);
        header[2] = uint8_t(today.Month);
        header[3] = uint8_t(today.Day);
        // The header is 32 bytes, plus one 32-byte descriptor, plus the terminator, giving 65. A
        // row is 9 bytes: byte 0 followed by the 8-wide ID field at offset 1.
        const int headerLength = 2 * DbfBlock + 1;
        PutUInt16(&header[8], headerLength);
        PutUInt16(&header[10], 9);
        auto image = std::make_unique<TValueStream>();
        WriteBytes(*image, header);
        auto id = std::make_unique<TShapeField>(*FSet, sftNumeric, "ID", 1, 8, 0);
        WriteBytes(*image, FieldDescriptor(*id, 0));
        WriteBytes(*image, {DbfTerminator});
        FSet->FImage = std::move(image);
        FSet->FHeaderLength = headerLength;
        FSet->FRowBuffer.assign(9, ' ');
        FFields.push_back(std::move(id));
    } catch (...) {
        // Any failure leaves the file closed rather than half made.
        Close();
        throw;
    }
}

TShapeField& TShapeFile::GetField(int Index) const
{
    if (Index < 0 || Index >= GetFieldCount())
        RaiseListIndexError(Index);
    return *FFields[Index];
}

TShapeField* TShapeFile::FindField(const std::string& Name) const
{
    // Names compare in upper case, the form in which fields store them.
    const std::string wanted = AnsiUpperCase(Name);
    for (const auto& field : FFields)
        if (field->Name() == wanted)
            return field.get();
    return nullptr;
}

TShapeField& TShapeFile::AddField(const std::string& Name, TShapeFieldType FieldType, int Width, int Decimals)
{
    return InsertField(Name, FieldType, Width, Decimals, true);
}

TShapeField& TShapeFile::InsertField(const std::string& Name, TShapeFieldType FieldType, int Width, int Decimals,
                                     bool FillRows)
{
    TShapeSet& set = *FSet;
    if (!set.Image())
        throw Exception(ShapeFileNotOpenText);
    // Names that agree in their stored form would make two columns of one
    // name.
    const std::string stored = StoredFieldName(Name);
    // Compared in stored form, so "abc" and "ABC", or two names sharing their first ten
    // characters, clash.
    if (FindField(stored) != nullptr)
        throw Exception(Format(FieldExistsText, {Name}));
    if (!IsAsciiIdentifier(Name))
        throw Exception(Format(FieldNameText, {Name}));
    // Width limits by type: numeric 1..20, date always 8, character 1..254, any other type 1.
    // Decimals are allowed only for numeric fields and never exceed the width.
    Width = std::max(Width, 1);
    if (FieldType != sftNumeric)
        Decimals = 0;
    switch (FieldType) {
    case sftNumeric: Width = std::min(Width, 20); break;
    case sftDate: Width = 8; break;
    case sftCharacter: Width = std::min(Width, 254); break;
    default: Width = 1; break;
    }
    Decimals = std::clamp(Decimals, 0, Width);
    // The new field goes at the end of the row, so its offset is the old row length.
    const int rowLength = set.RowLength();
    auto field = std::make_unique<TShapeField>(set, FieldType, stored, rowLength, Width, Decimals);

    // The new image: the header with the new lengths, the descriptors, the
    // new one, the terminator and the rows widened by blanks.
    TValueStream& old = *set.Image();
    const int oldHeader = set.HeaderLength();
    const int rows = set.ImageRowCount();
    std::vector<uint8_t> head(oldHeader);
    old.SetPosition(0);
    old.ReadBuffer(head.data(), oldHeader);
    // The copied header gets the new header length at byte 8 and the new row length at byte 10.
    PutUInt16(&head[8], oldHeader + DbfBlock);
    PutUInt16(&head[10], rowLength + Width);
    const std::vector<uint8_t> descriptor = FieldDescriptor(*field, uint32_t(rowLength));
    // Inserted before the header's last byte, the terminator, so the descriptors stay contiguous.
    head.insert(head.end() - 1, descriptor.begin(), descriptor.end());
    auto image = std::make_unique<TValueStream>();
    WriteBytes(*image, head);
    // Reading continues right after the header just read. Rows are copied in runs of 4096, each
    // widened by Width blanks; with FillRows false the new image holds only the header.
    if (FillRows) {
        constexpr int RowsPerRun = 4096;
        std::vector<char> in, out;
        for (int first = 0; first < rows; first += RowsPerRun) {
            const int count = std::min(RowsPerRun, rows - first);
            in.resize(std::size_t(count) * rowLength);
            old.ReadBuffer(in.data(), int32_t(in.size()));
            out.assign(std::size_t(count) * (rowLength + Width), ' ');
            for (int r = 0; r < count; ++r)
                std::memcpy(&out[std::size_t(r) * (rowLength + Width)], &in[std::size_t(r) * rowLength], rowLength);
            image->WriteBuffer(out.data(), int32_t(out.size()));
        }
    }
    set.FImage = std::move(image);
    // The row buffer grows with blanks to the new row length.
    set.FRowBuffer.resize(std::size_t(rowLength) + Width, ' ');
    set.FHeaderLength = oldHeader + DbfBlock;
    FFields.push_back(std::move(field));
    return *FFields.back();
}

void TShapeFile::SetCurrentRow(int Index)
{
    // Clamped to 0..count-1; with no figures this gives -1, which GetCurrentFigure treats as no
    // current figure.
    FCurrentRow = std::min(std::max(Index, 0), FSet->GetCount() - 1);
}

TShapeFigure* TShapeFile::GetCurrentFigure() const
{
    if (FCurrentRow < 0 || FCurrentRow >= FSet->GetCount())
        return nullptr;
    return static_cast<TShapeFigure*>(FSet->GetFigure(FCurrentRow));
}
