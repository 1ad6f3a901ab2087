/*
 * Implements TPropertyStream for a binary document in which each entry is a kind byte, a one-byte
 * name length, the name in windows-1251 and then the kind's data. Each open level has a
 * TSectionState and, for sections, a TPropertyStreamCache built by scanning the level's entries.
 * Entering a level pushes the parent's state and index, and EndSection pops them, first writing
 * the level's length when the level was written. Writing only appends: FindEntry leaves the stream
 * at the section's append point when a name is absent, and BeginEntry writes the header there.
 * Sections and raw blocks store a 32-bit length before their data, and a section also stores its
 * entry count.
 */
#include "foundation/streams/property_stream_old.h"

#include "foundation/progress.h"
#include "foundation/streams/stream_values.h"
#include "platform/text/ansi_codec.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"
#include "platform/system/system_info.h"

#include <algorithm>
#include <limits>

namespace {

// Header GUIDs accepted besides PropertyStreamHeaderGuid; a new document is always given
// PropertyStreamHeaderGuid.
constexpr GUID AlternativeHeaderGuids[] = {
    GuidLiteral("{F12B4A7A-0935-4064-A9CE-271B4CCFB7BE}"),
    GuidLiteral("{41807D81-108C-4B69-9AC8-34908F075086}"),
};

// The document begins with the 16-byte header GUID and two 32-bit integers, the second being the
// top level's entry count. Top-level entries start at byte 24, and a new document's first entry is
// the Root section.
constexpr int64_t GuidSize = 16;
constexpr int64_t TopCountPosition = 20;
constexpr int64_t TopDataStart = 24;
constexpr int64_t RootDataPosition = 30;  // after kind, name length and "Root"
constexpr const char* RootName = "Root";

// A name's length is stored in one byte.
constexpr size_t MaxNameLength = 255;
// Strings of fewer ANSI bytes than this take a one-byte length: 255 bytes is still short, 256 is
// long.
constexpr size_t ShortStringLimit = 256;

// Sections of more than this many entries report their indexing as progress.
constexpr int32_t ProgressEntryCount = 1000;
// A section of 1500 entries reports progress at entries 0, 200, 400 and so on up to 1400.
constexpr int32_t ProgressSteps = 200;
constexpr const char* IndexProgressCaption = "Чтение содержимого папки...";

// The smallest entry: kind and name length.
constexpr int64_t MinEntrySize = 2;

[[noreturn]] void RaiseDamaged()
{
    throw EPropertyStreamError(StreamReadErrorText);
}

// Raises unless Count bytes from Position end by End.
void CheckWithin(int64_t Position, int64_t Count, int64_t End)
{
    // The Count < 0 test catches negative stored lengths before they could move a position
    // backwards.
    if (Count < 0 || Position + Count > End)
        RaiseDamaged();
}

// Bytes of data of the kinds with a fixed size; -1 for the kinds that store
// their own length; 0 for the kinds without data.
int32_t FixedDataSize(uint8_t kind)
{
    // Kinds not listed count as having no data, so indexing passes straight over them after their
    // name.
    switch (kind) {
    case pkInteger:
        return 4;
    case pkFloat:
    case pkFloatAlt:
    case pkInteger2:
        return 8;
    case pkBoolean:
        return 1;
    case pkGUID:
    case pkFloat2:
        return 16;
    case pkFloat3:
        return 24;
    case pkFloat4:
        return 32;
    case pkIntFloat2:
        return 20;
    case pkIntFloat3:
        return 28;
    case pkIntFloat4:
        return 36;
    case pkSection:
    case pkBuffer:
    case pkShortString:
    case pkGraphic:
    case pkLengthPrefixed:
    case pkLongString:
        return -1;
    default:
        return 0;
    }
}

// The least a stored 32-bit length can be: a section holds its count, a
// picture its width and height.
int32_t MinStoredLength(uint8_t kind)
{
    return kind == pkSection ? 4 : kind == pkGraphic ? 8 : 0;
}

// A name as it comes back from the document: characters that windows-1251
// lacks are stored as "?".
std::string StoredName(const std::string& name)
{
    // Lookups convert the asked name the same way, so a name holding such characters still finds
    // the entry written for it.
    return AnsiToUtf8(Utf8ToAnsi(name));
}

void WriteGuidBytes(TStream& stream, const GUID& guid)
{
    // Data2 and Data3 are written low byte first, byte by byte, and ReadGuidBytes mirrors this;
    // the whole GUID takes 16 bytes.
    StreamWriteCardinal(stream, guid.Data1);
    const uint8_t words[4] = {static_cast<uint8_t>(guid.Data2), static_cast<uint8_t>(guid.Data2 >> 8),
                              static_cast<uint8_t>(guid.Data3), static_cast<uint8_t>(guid.Data3 >> 8)};
    StreamWriteBuffer(stream, words, sizeof words);
    StreamWriteBuffer(stream, guid.Data4, sizeof guid.Data4);
}

GUID ReadGuidBytes(TStream& stream)
{
    GUID guid;
    guid.Data1 = StreamReadCardinal(stream);
    uint8_t words[4];
    StreamReadBuffer(stream, words, sizeof words);
    guid.Data2 = static_cast<uint16_t>(words[0] | words[1] << 8);
    guid.Data3 = static_cast<uint16_t>(words[2] | words[3] << 8);
    StreamReadBuffer(stream, guid.Data4, sizeof guid.Data4);
    return guid;
}

// Writes a 32-bit length field; a level of 2 GB or more cannot be described.
void WriteLength(TStream& stream, int64_t length)
{
    if (length > std::numeric_limits<int32_t>::max())
        RaiseStreamWriteError();
    StreamWriteInteger(stream, static_cast<int32_t>(length));
}

// Keeps a progress level open for the indexing of a large section, closing
// it also when indexing fails.
class TIndexProgress {
public:
    // Active only above ProgressEntryCount. The destructor ends the progress level even when
    // indexing raises, so BeginProgress and EndProgress stay paired.
    explicit TIndexProgress(int32_t count) : FActive(count > ProgressEntryCount)
    {
        if (FActive)
            BeginProgress(count, IndexProgressCaption, ProgressSteps);
    }
    ~TIndexProgress()
    {
        if (FActive)
            EndProgress();
    }
    TIndexProgress(const TIndexProgress&) = delete;
    TIndexProgress& operator=(const TIndexProgress&) = delete;

    void Entry(int32_t number)
    {
        if (FActive && number % ProgressSteps == 0)
            SetProgress(number);
    }

private:
    bool FActive;
};

// Used in the member initialiser, so a null stream aborts construction before FData is built.
ComPtr<IStream> RequireStream(IStream* stream)
{
    if (stream == nullptr)
        throw EAbort();
    return stream;
}

} // namespace

// Create builds the stream on the caller's IStream; a null one raises EAbort in the constructor.
const TPropertyStreamClass TPropertyStreamOld::Class{
    [](IStream* Stream) -> std::unique_ptr<TPropertyStream> { return std::make_unique<TPropertyStreamOld>(Stream); },
    &TPropertyStreamOld::CanLoadFromStream,
};

TPropertyStreamOld::TPropertyStreamOld(IStream* Stream)
    : FData(RequireStream(Stream)), FStack(8, 8, sizeof(TSectionState))
{
    Init();
}

TPropertyStreamOld::~TPropertyStreamOld()
{
    // A destructor has no way to report; CloseAll called before it does.
    try {
        CloseAll();
    } catch (...) {
    }
}

bool TPropertyStreamOld::CanLoadFromStream(IStream* Stream)
{
    if (Stream == nullptr)
        return false;
    // Every error means "not a document of this class".
    TIStreamAdapter data(Stream);
    // The position is saved before the header check and restored after it, so the caller finds the
    // stream where it was; if it cannot be restored, the stream is rejected.
    int64_t position = 0;
    try {
        position = data.GetPosition();
    } catch (const std::exception&) {
        return false;
    }
    bool accepted = false;
    try {
        if (data.GetSize() >= GuidSize) {
            data.SetPosition(0);
            const GUID guid = ReadGuidBytes(data);
            const std::string text = GUIDToString(guid);
            // Besides the listed GUIDs, any GUID is accepted whose text form begins with "{777"
            // and matches the fixed tail from its tenth character on.
            accepted = guid == PropertyStreamHeaderGuid
                       || std::find(std::begin(AlternativeHeaderGuids), std::end(AlternativeHeaderGuids), guid)
                              != std::end(AlternativeHeaderGuids)
                       || (text.starts_with("{777") && text.substr(9) == "-170B-11D7-A13A-0050BF5A903A}");
        }
    } catch (const std::exception&) {
        accepted = false;
    }
    try {
        data.SetPosition(position);
    } catch (const std::exception&) {
        return false;
    }
    return accepted;
}

// Levels ------------------------------------------------------------------

void TPropertyStreamOld::Init()
{
    // Every level state and saved index is dropped before the document is opened or made.
    FStack.Clear();
    FSavedIndexes.clear();
    FState = TSectionState{};
    FIndex.reset();
    // Only an empty stream gets a new document: positions in a document are
    // absolute, so one cannot start after other data.
    if (FData.GetSize() != 0) {
        OpenRoot();
        return;
    }
    // A new document gets the header GUID and two zero integers, then the Root section, which is
    // left open for writing as the current level.
    FData.SetPosition(0);
    WriteGuidBytes(FData, PropertyStreamHeaderGuid);
    StreamWriteInteger(FData, 0);
    StreamWriteInteger(FData, 0);
    ResetTopLevel();
    BeginSection(RootName);
}

void TPropertyStreamOld::ResetTopLevel()
{
    // Returns to the top level for writing and keeps the current state's entry count; the index is
    // rebuilt by scanning from byte 24 to the end of the stream.
    FState = TSectionState{FState.Count, TopDataStart, 0, true, true, false};
    FIndex = std::make_unique<TPropertyStreamCache>();
    LoadSectionIndex(FData.GetSize());
}

void TPropertyStreamOld::PushState()
{
    // Moving the index out leaves FIndex null. A raw block or a discarded section gets no index of
    // its own, so this null is how it shows as holding no entries.
    FStack.Add(&FState);
    FSavedIndexes.push_back(std::move(FIndex));
}

void TPropertyStreamOld::PopState()
{
    const int32_t last = FStack.GetCount() - 1;
    FStack.GetItem(last, &FState);
    FStack.Delete(last);
    FIndex = std::move(FSavedIndexes.back());
    FSavedIndexes.pop_back();
}

int64_t TPropertyStreamOld::DataEnd()
{
    if (!FState.Writing)
        return FState.End;
    // A written section ends at its extent, the end of its last entry, not at the current
    // position, which reads may have moved. A block has no index and ends at the position.
    return FIndex ? FState.DataStart + FIndex->GetExtent() : FData.GetPosition();
}

int32_t TPropertyStreamOld::GetCount()
{
    return FState.Count;
}

void TPropertyStreamOld::OpenRoot()
{
    // The top level is not scanned here: Root's data is recorded at byte 30, the top count is read
    // at byte 20, and Root is opened from there.
    CloseAll();
    const int64_t size = FData.GetSize();
    // The header must hold the count field before that field is read.
    CheckWithin(GuidSize, TopDataStart - GuidSize, size);
    FState = TSectionState{0, TopDataStart, size, true, false, false};
    FIndex = std::make_unique<TPropertyStreamCache>();
    FIndex->Add(RootName, pkSection, RootDataPosition);
    FData.SetPosition(TopCountPosition);
    FState.Count = StreamReadInteger(FData);
    OpenSection(RootName);
}

void TPropertyStreamOld::BeginSection(const std::string& Name)
{
    if (BeginEntry(Name, pkSection)) {
        PushState();
        // Entries of the new section start after the zero length and count placeholders that
        // WriteEntryHeader wrote.
        FState = TSectionState{0, FData.GetPosition(), 0, true, true, false};
        FIndex = std::make_unique<TPropertyStreamCache>();
        return;
    }
    // The section cannot be begun; what the caller writes into it until the
    // matching EndSection is dropped, so that the nesting stays right.
    PushState();
    // A discarding state: BeginEntry refuses every entry inside it, and EndSection writes nothing
    // for it because it is not writing.
    FState = TSectionState{0, FData.GetPosition(), 0, true, false, true};
}

bool TPropertyStreamOld::OpenSection(const std::string& Name)
{
    uint8_t kind = 0;
    if (!FindEntry(Name, kind) || kind != pkSection)
        return false;
    const int64_t lengthAt = FData.GetPosition();
    // The length and count fields must lie inside the parent level.
    CheckWithin(lengthAt, 8, DataEnd());
    const int32_t length = StreamReadInteger(FData);
    const int32_t count = StreamReadInteger(FData);
    if (length < MinStoredLength(pkSection))
        RaiseDamaged();
    CheckWithin(lengthAt + 4, length, DataEnd());
    PushState();
    // For example, an empty Root has its length field at 30 holding 4, so its entries start at 38
    // and End is 30 + 4 + 4 = 38, leaving room for none.
    FState = TSectionState{count, lengthAt + 8, lengthAt + 4 + length, true, false, false};
    FIndex = std::make_unique<TPropertyStreamCache>();
    try {
        LoadSectionIndex(FState.End);
    } catch (...) {
        // Popping restores the parent's state and index, so a damaged section leaves the stream at
        // the parent level.
        PopState();
        throw;
    }
    return true;
}

bool TPropertyStreamOld::EndSection()
{
    // At the top there is nothing to leave: the top level is reindexed, and False ends loops such
    // as CloseAll.
    if (FStack.GetCount() == 0) {
        ResetTopLevel();
        return false;
    }
    if (FState.Writing) {
        // A section ends where its last entry ends, whatever was read since.
        const int64_t end = FState.IsSection ? DataEnd() : FData.GetPosition();
        // A section's length field lies 8 bytes before its entries, with the count in between; a
        // block's lies 4 bytes before its data.
        const int64_t lengthAt = FState.DataStart - (FState.IsSection ? 8 : 4);
        FData.SetPosition(lengthAt);
        // The stored length counts everything after the field. For an empty section with DataStart
        // 38 and end 38 it is 38 - 30 - 4 = 4, just the count.
        WriteLength(FData, end - lengthAt - 4);
        FData.SetPosition(end);
    }
    PopState();
    // The parent's extent grows to cover the level just closed, so the parent's next entry is
    // appended after it.
    if (FState.IsSection && FIndex)
        FIndex->RaiseExtent(FData.GetPosition() - FState.DataStart);
    return true;
}

void TPropertyStreamOld::Clear()
{
    // Truncating first makes Init see an empty stream and write a new document.
    FData.SetPosition(0);
    FData.SetSize(0);
    Init();
}

// Index ---------------------------------------------------------------------

bool TPropertyStreamOld::FindEntry(const std::string& Name, uint8_t& Kind)
{
    if (!FIndex)
        return false;
    // When the name is found, the stream is left at the entry's data, ready for its reader. When
    // it is not, the stream is left at the section's append point, where BeginEntry writes the
    // next header.
    if (const TPropertyEntryInfo* info = FIndex->Find(StoredName(Name))) {
        FData.SetPosition(info->Position);
        Kind = info->Kind;
        return true;
    }
    FData.SetPosition(FState.DataStart + FIndex->GetExtent());
    return false;
}

void TPropertyStreamOld::LoadSectionIndex(int64_t End)
{
    const int32_t count = FState.Count;
    // Each entry takes at least 2 bytes, so 10 bytes of data can hold at most 5 entries; a larger
    // count counts as damage and is refused before any scan.
    if (count < 0 || (count > 0 && count > (End - FState.DataStart) / MinEntrySize))
        RaiseDamaged();
    TIndexProgress progress(count);
    int64_t position = FState.DataStart;
    std::string name;
    for (int32_t i = 0; i < count; ++i) {
        progress.Entry(i);
        CheckWithin(position, MinEntrySize, End);
        FData.SetPosition(position);
        // The top bit of the kind byte is cleared, so only the low seven bits are matched against
        // the kinds.
        const uint8_t kind = StreamReadByte(FData) & 0x7F;
        const uint8_t nameLength = StreamReadByte(FData);
        CheckWithin(position + MinEntrySize, nameLength, End);
        name.resize(nameLength);
        StreamReadBuffer(FData, name.data(), nameLength);
        const int64_t dataAt = position + MinEntrySize + nameLength;
        // EntryDataSize reads from just after the name, where the stream now stands, and checks
        // that the data ends within End.
        const int64_t size = EntryDataSize(kind, End);
        // For a repeated name the index keeps the first entry, but the later one is still stepped
        // over.
        FIndex->Add(AnsiToUtf8(name), kind, dataAt);
        position = dataAt + size;
    }
    // The extent ends at the last entry, so new entries are appended right after it; the stream is
    // left at the section's start.
    FIndex->RaiseExtent(position - FState.DataStart);
    FData.SetPosition(FState.DataStart);
}

int64_t TPropertyStreamOld::EntryDataSize(uint8_t Kind, int64_t End)
{
    const int64_t dataAt = FData.GetPosition();
    const int32_t fixed = FixedDataSize(Kind);
    if (fixed >= 0) {
        CheckWithin(dataAt, fixed, End);
        return fixed;
    }
    if (Kind == pkShortString) {
        CheckWithin(dataAt, 1, End);
        const uint8_t length = StreamReadByte(FData);
        CheckWithin(dataAt + 1, length, End);
        // A short string's one-byte length of 5 means 6 bytes of data in all.
        return 1 + length;
    }
    CheckWithin(dataAt, 4, End);
    const int32_t length = StreamReadInteger(FData);
    // For example, a buffer with a stored length of 10 takes 14 bytes, the field included.
    if (length < MinStoredLength(Kind))
        RaiseDamaged();
    CheckWithin(dataAt + 4, length, End);
    return 4 + int64_t{length};
}

// Writing -------------------------------------------------------------------

bool TPropertyStreamOld::BeginEntry(const std::string& Name, uint8_t Kind)
{
    const std::string ansiName = Utf8ToAnsi(Name);
    // The name length is checked first, so an overlong name raises even inside a discarded
    // section.
    if (ansiName.size() > MaxNameLength)
        throw EPropertyStreamError("Поле \"" + Name + "\": имя длиннее 255 символов!");
    if (FState.Discarding)
        return false;
    uint8_t kind = 0;
    if (FindEntry(Name, kind)) {
        // A duplicate raises only in a development run; otherwise the write is dropped and the
        // first value stays.
        if (IsDevelopmentRun())
            throw EPropertyStreamError("Поле \"" + Name + "\" уже существует!");
        return false;
    }
    if (!FState.Writing)
        throw EPropertyStreamError("Поле \"" + Name + "\" не может быть записано: папка открыта для чтения!");
    // Only a section holds entries; a block is left open only when writing
    // it failed.
    if (!FState.IsSection)
        RaiseStreamWriteError();
    // FindEntry has just left the stream at the append point, which is where the header goes.
    WriteEntryHeader(Name, ansiName, Kind);
    return true;
}

void TPropertyStreamOld::WriteEntryHeader(const std::string& Name, const std::string& AnsiName, uint8_t Kind)
{
    const int64_t position = FData.GetPosition();
    // The level's count field, 4 bytes before its entries (byte 20 for the top level), is
    // rewritten at once, so the stored count is right without waiting for EndSection.
    FData.SetPosition(FState.DataStart - 4);
    StreamWriteInteger(FData, FState.Count + 1);
    ++FState.Count;
    FData.SetPosition(position);
    StreamWriteByte(FData, Kind);
    StreamWriteByte(FData, static_cast<uint8_t>(AnsiName.size()));
    StreamWriteBuffer(FData, AnsiName.data(), static_cast<int32_t>(AnsiName.size()));
    // The index records the data position, just after the name.
    FIndex->Add(StoredName(Name), Kind, FData.GetPosition());
    // Sections and buffers get zero placeholders for the fields that EndSection and later entries
    // fill in.
    if (Kind == pkSection) {
        StreamWriteInteger(FData, 0);
        StreamWriteInteger(FData, 0);
    } else if (Kind == pkBuffer) {
        StreamWriteInteger(FData, 0);
    }
}

void TPropertyStreamOld::EndEntry()
{
    // Marks the end of the value just written as the section's new append point.
    FIndex->RaiseExtent(FData.GetPosition() - FState.DataStart);
}

bool TPropertyStreamOld::BeginBlock(const std::string& Name)
{
    if (!BeginEntry(Name, pkBuffer))
        return false;
    PushState();
    // A block is a writing level that is not a section, so BeginEntry inside it raises, and
    // EndSection measures it by the current position.
    FState = TSectionState{0, FData.GetPosition(), 0, false, true, false};
    return true;
}

bool TPropertyStreamOld::OpenBlock(const std::string& Name)
{
    uint8_t kind = 0;
    if (!FindEntry(Name, kind) || kind != pkBuffer)
        return false;
    const int64_t lengthAt = FData.GetPosition();
    CheckWithin(lengthAt, 4, DataEnd());
    const int32_t length = StreamReadInteger(FData);
    // A zero-length block is valid; a negative length fails the check.
    CheckWithin(lengthAt + 4, length, DataEnd());
    PushState();
    FState = TSectionState{0, lengthAt + 4, lengthAt + 4 + length, false, false, false};
    return true;
}

template <class Write>
void TPropertyStreamOld::WriteValue(const std::string& Name, uint8_t Kind, Write write)
{
    // A refused entry (a duplicate, or one in a discarded section) writes nothing; write runs only
    // after the header.
    if (!BeginEntry(Name, Kind))
        return;
    write();
    EndEntry();
}

template <class Read>
bool TPropertyStreamOld::ReadValue(const std::string& Name, uint8_t Kind, Read read)
{
    uint8_t kind = 0;
    // A name that is present with another kind reads as absent.
    if (!FindEntry(Name, kind) || kind != Kind)
        return false;
    read();
    return true;
}

// Values --------------------------------------------------------------------

void TPropertyStreamOld::WriteInteger(const std::string& Name, int32_t Value, int32_t Default)
{
    // A value equal to Default is left out, because reading an absent entry returns Default
    // anyway.
    if (Value != Default)
        WriteValue(Name, pkInteger, [&] { StreamWriteInteger(FData, Value); });
}

int32_t TPropertyStreamOld::ReadInteger(const std::string& Name, int32_t Default)
{
    int32_t value = Default;
    ReadValue(Name, pkInteger, [&] { value = StreamReadInteger(FData); });
    return value;
}

void TPropertyStreamOld::WriteBoolean(const std::string& Name, bool Value, bool Default)
{
    if (Value != Default)
        WriteValue(Name, pkBoolean, [&] { StreamWriteBoolean(FData, Value); });
}

bool TPropertyStreamOld::ReadBoolean(const std::string& Name, bool Default)
{
    bool value = Default;
    ReadValue(Name, pkBoolean, [&] { value = StreamReadBoolean(FData); });
    return value;
}

void TPropertyStreamOld::WriteString(const std::string& Name, const std::string& Value, const std::string& Default)
{
    if (Value == Default)
        return;
    const std::string ansi = Utf8ToAnsi(Value);
    if (ansi.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        RaiseStreamWriteError();
    const auto length = static_cast<int32_t>(ansi.size());
    // The limit applies to the ANSI bytes, not to the UTF-8 input.
    if (ansi.size() < ShortStringLimit) {
        WriteValue(Name, pkShortString, [&] {
            StreamWriteByte(FData, static_cast<uint8_t>(length));
            StreamWriteBuffer(FData, ansi.data(), length);
        });
    } else {
        WriteValue(Name, pkLongString, [&] {
            StreamWriteInteger(FData, length);
            StreamWriteBuffer(FData, ansi.data(), length);
        });
    }
}

std::string TPropertyStreamOld::ReadString(const std::string& Name, const std::string& Default)
{
    uint8_t kind = 0;
    if (!FindEntry(Name, kind) || (kind != pkShortString && kind != pkLongString))
        return Default;
    // The length was checked against the section when it was indexed.
    const int32_t length = kind == pkShortString ? StreamReadByte(FData) : StreamReadInteger(FData);
    std::string ansi(length, '\0');
    StreamReadBuffer(FData, ansi.data(), length);
    return AnsiToUtf8(ansi);
}

void TPropertyStreamOld::WriteFloat(const std::string& Name, double Value)
{
    WriteValue(Name, pkFloat, [&] { StreamWriteDouble(FData, Value); });
}

double TPropertyStreamOld::ReadFloat(const std::string& Name, double Default)
{
    double value = Default;
    ReadValue(Name, pkFloat, [&] { value = StreamReadDouble(FData); });
    return value;
}

void TPropertyStreamOld::WriteGraphic(const std::string& Name, const TGraphic& Graphic)
{
    // The picture saves itself first, so a failing picture leaves no entry.
    TMemoryStream picture;
    Graphic.SaveToStream(picture);
    // The length field counts width and height (8 bytes) plus the picture's bytes.
    const int64_t length = 8 + picture.GetSize();
    if (length > std::numeric_limits<int32_t>::max())
        RaiseStreamWriteError();
    WriteValue(Name, pkGraphic, [&] {
        StreamWriteInteger(FData, static_cast<int32_t>(length));
        StreamWriteInteger(FData, Graphic.GetWidth());
        StreamWriteInteger(FData, Graphic.GetHeight());
        StreamWriteBuffer(FData, picture.Memory(), static_cast<int32_t>(picture.GetSize()));
    });
}

bool TPropertyStreamOld::ReadGraphic(const std::string& Name, TGraphic& Graphic)
{
    uint8_t kind = 0;
    if (!FindEntry(Name, kind) || kind != pkGraphic)
        return false;
    const int32_t length = StreamReadInteger(FData);
    StreamReadInteger(FData);  // width
    StreamReadInteger(FData);  // height
    // The picture loads from a copy of its own bytes, so that it cannot read
    // beyond its entry.
    TMemoryStream picture;
    // Indexing required length >= 8, so the copy's size is never negative.
    picture.SetSize(length - 8);
    StreamReadBuffer(FData, picture.Memory(), length - 8);
    picture.SetPosition(0);
    Graphic.LoadFromStream(picture);
    return true;
}

void TPropertyStreamOld::WriteBuffer(const std::string& Name, const void* Buffer, int32_t Size)
{
    if (!BeginBlock(Name))
        return;
    try {
        // A negative Size writes an empty block.
        StreamWriteBuffer(FData, Buffer, std::max(Size, 0));
    } catch (...) {
        // The block's level is popped on failure too, so the stream returns to the section before
        // the exception leaves.
        EndSection();
        throw;
    }
    EndSection();
}

bool TPropertyStreamOld::ReadBuffer(const std::string& Name, void* Buffer, int32_t Size)
{
    if (!OpenBlock(Name))
        return false;
    bool complete = false;
    try {
        // At most the block's length is read, and the result is True only when that count equals
        // Size. A 10-byte block asked for 16 copies 10 bytes and gives False, and a negative Size
        // always gives False.
        const auto count = static_cast<int32_t>(std::clamp<int64_t>(Size, 0, FState.End - FState.DataStart));
        complete = FData.Read(Buffer, count) == Size;
    } catch (...) {
        EndSection();
        throw;
    }
    EndSection();
    return complete;
}

void TPropertyStreamOld::WriteGUID(const std::string& Name, const GUID& Value)
{
    WriteValue(Name, pkGUID, [&] { WriteGuidBytes(FData, Value); });
}

bool TPropertyStreamOld::ReadGUID(const std::string& Name, GUID& Value)
{
    return ReadValue(Name, pkGUID, [&] { Value = ReadGuidBytes(FData); });
}

void TPropertyStreamOld::WriteFloat2(const std::string& Name, double A, double B)
{
    WriteValue(Name, pkFloat2, [&] {
        StreamWriteDouble(FData, A);
        StreamWriteDouble(FData, B);
    });
}

bool TPropertyStreamOld::ReadFloat2(const std::string& Name, double& A, double& B)
{
    return ReadValue(Name, pkFloat2, [&] {
        A = StreamReadDouble(FData);
        B = StreamReadDouble(FData);
    });
}

void TPropertyStreamOld::WriteFloat3(const std::string& Name, double A, double B, double C)
{
    WriteValue(Name, pkFloat3, [&] {
        for (const double v : {A, B, C})
            StreamWriteDouble(FData, v);
    });
}

bool TPropertyStreamOld::ReadFloat3(const std::string& Name, double& A, double& B, double& C)
{
    return ReadValue(Name, pkFloat3, [&] {
        for (double* v : {&A, &B, &C})
            *v = StreamReadDouble(FData);
    });
}

void TPropertyStreamOld::WriteFloat4(const std::string& Name, double A, double B, double C, double D)
{
    WriteValue(Name, pkFloat4, [&] {
        for (const double v : {A, B, C, D})
            StreamWriteDouble(FData, v);
    });
}

bool TPropertyStreamOld::ReadFloat4(const std::string& Name, double& A, double& B, double& C, double& D)
{
    return ReadValue(Name, pkFloat4, [&] {
        for (double* v : {&A, &B, &C, &D})
            *v = StreamReadDouble(FData);
    });
}

void TPropertyStreamOld::WriteIntFloat2(const std::string& Name, int32_t I, double A, double B)
{
    WriteValue(Name, pkIntFloat2, [&] {
        StreamWriteInteger(FData, I);
        for (const double v : {A, B})
            StreamWriteDouble(FData, v);
    });
}

bool TPropertyStreamOld::ReadIntFloat2(const std::string& Name, int32_t& I, double& A, double& B)
{
    return ReadValue(Name, pkIntFloat2, [&] {
        I = StreamReadInteger(FData);
        for (double* v : {&A, &B})
            *v = StreamReadDouble(FData);
    });
}

void TPropertyStreamOld::WriteIntFloat3(const std::string& Name, int32_t I, double A, double B, double C)
{
    WriteValue(Name, pkIntFloat3, [&] {
        StreamWriteInteger(FData, I);
        for (const double v : {A, B, C})
            StreamWriteDouble(FData, v);
    });
}

bool TPropertyStreamOld::ReadIntFloat3(const std::string& Name, int32_t& I, double& A, double& B, double& C)
{
    return ReadValue(Name, pkIntFloat3, [&] {
        I = StreamReadInteger(FData);
        for (double* v : {&A, &B, &C})
            *v = StreamReadDouble(FData);
    });
}

void TPropertyStreamOld::WriteIntFloat4(const std::string& Name, int32_t I, double A, double B, double C, double D)
{
    WriteValue(Name, pkIntFloat4, [&] {
        StreamWriteInteger(FData, I);
        for (const double v : {A, B, C, D})
            StreamWriteDouble(FData, v);
    });
}

bool TPropertyStreamOld::ReadIntFloat4(const std::string& Name, int32_t& I, double& A, double& B, double& C,
                                       double& D)
{
    return ReadValue(Name, pkIntFloat4, [&] {
        I = StreamReadInteger(FData);
        for (double* v : {&A, &B, &C, &D})
            *v = StreamReadDouble(FData);
    });
}

void TPropertyStreamOld::WriteFloatAlt(const std::string& Name, double Value)
{
    WriteValue(Name, pkFloatAlt, [&] { StreamWriteDouble(FData, Value); });
}

double TPropertyStreamOld::ReadFloatAlt(const std::string& Name, double Default)
{
    double value = Default;
    ReadValue(Name, pkFloatAlt, [&] { value = StreamReadDouble(FData); });
    return value;
}

void TPropertyStreamOld::WriteInteger2(const std::string& Name, int32_t X, int32_t Y)
{
    WriteValue(Name, pkInteger2, [&] {
        StreamWriteInteger(FData, X);
        StreamWriteInteger(FData, Y);
    });
}

bool TPropertyStreamOld::ReadInteger2(const std::string& Name, int32_t& X, int32_t& Y)
{
    return ReadValue(Name, pkInteger2, [&] {
        X = StreamReadInteger(FData);
        Y = StreamReadInteger(FData);
    });
}

// Listing -------------------------------------------------------------------

bool TPropertyStreamOld::GetEntry(int32_t Index, uint8_t& Kind, std::string& Name)
{
    // Any failure only means "no such entry", which the result reports.
    try {
        const TPropertyEntryInfo* info = nullptr;
        // Indexes follow the case-insensitive order of GetSorted, not the order in which entries
        // appear in the document.
        if (FIndex && FIndex->GetSorted(Index, Name, info)) {
            Kind = info->Kind;
            return true;
        }
    } catch (const std::exception&) {
    }
    Name.clear();
    return false;
}

int32_t TPropertyStreamOld::GetEntrySize(const std::string& Name)
{
    // Any failure only means "no size to tell", which 0 reports.
    try {
        uint8_t kind = 0;
        if (!FindEntry(Name, kind))
            return 0;
        const int32_t fixed = FixedDataSize(kind);
        if (fixed >= 0)
            return fixed;
        // For length-prefixed kinds the stored length is returned: a string's characters, a
        // section's count plus entries, or a picture's width, height and picture bytes.
        return kind == pkShortString ? StreamReadByte(FData) : StreamReadInteger(FData);
    } catch (const std::exception&) {
        return 0;
    }
}
