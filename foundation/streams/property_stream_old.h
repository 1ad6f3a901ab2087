#pragma once
// TPropertyStreamOld: the property stream of the program's document format.
//
// Document layout (little-endian; every position is absolute from the
// stream's start, positions and lengths 32-bit):
//   0   16 bytes  header GUID PropertyStreamHeaderGuid (Data1 32-bit, Data2
//                 and Data3 16-bit, then the 8 bytes of Data4)
//   16   4 bytes  0 (read and ignored)
//   20   4 bytes  number of top-level entries (1)
//   24            the top-level entries: the section "Root", which holds
//                 everything else
// An entry is its kind (1 byte; the top bit is ignored on reading), the
// name's length (1 byte) and the name (windows-1251, at most 255 bytes),
// then the data of its kind (the pk... constants below). A section's data
// is its length (bytes after the length field to the section's end), its
// entry count and its entries. A new, empty document is 38 bytes long.
//
// Reading is defensive: every length and count read from the document is
// checked against what is left of the enclosing section before it is used,
// and a damaged document raises EPropertyStreamError. A section opened for
// reading cannot be written (new entries would overwrite what follows it).
// Writing a name that the section already holds is skipped, or raises
// EPropertyStreamError in a development run.

#include "foundation/streams/property_stream.h"
#include "foundation/streams/property_stream_cache.h"
#include "foundation/collections/record_collection.h"
#include "platform/files/istream_adapter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr GUID PropertyStreamHeaderGuid = GuidLiteral("{7770C003-170B-11D7-A13A-0050BF5A903A}");

// Entry kinds and their data. Kinds 0 to 2, 11 and above 21 carry no data.
inline constexpr uint8_t pkSection = 3;        // 32-bit length, 32-bit count, the entries
inline constexpr uint8_t pkBuffer = 4;         // 32-bit length, the bytes
inline constexpr uint8_t pkInteger = 5;        // 32-bit integer
inline constexpr uint8_t pkFloat = 6;          // 8-byte real
inline constexpr uint8_t pkShortString = 7;    // 1-byte length, the bytes
inline constexpr uint8_t pkGraphic = 8;        // 32-bit length, width, height, the picture's saved form
inline constexpr uint8_t pkBoolean = 9;        // 1 byte
inline constexpr uint8_t pkFloatAlt = 10;      // 8-byte real of the second real kind
inline constexpr uint8_t pkEmpty = 11;         // no data
inline constexpr uint8_t pkLengthPrefixed = 12;  // 32-bit length, the bytes (never written)
inline constexpr uint8_t pkLongString = 13;    // 32-bit length, the bytes
inline constexpr uint8_t pkGUID = 14;          // 16 bytes
inline constexpr uint8_t pkFloat2 = 15;        // two 8-byte reals
inline constexpr uint8_t pkFloat3 = 16;        // three 8-byte reals
inline constexpr uint8_t pkFloat4 = 17;        // four 8-byte reals
inline constexpr uint8_t pkIntFloat2 = 18;     // 32-bit integer, two 8-byte reals
inline constexpr uint8_t pkIntFloat3 = 19;     // 32-bit integer, three 8-byte reals
inline constexpr uint8_t pkIntFloat4 = 20;     // 32-bit integer, four 8-byte reals
inline constexpr uint8_t pkInteger2 = 21;      // two 32-bit integers

class TPropertyStreamOld : public TPropertyStream {
public:
    // On an empty stream a new document with "Root" open for writing; on
    // any other the document it holds, with "Root" open for reading. A null
    // Stream raises EAbort; a damaged document EPropertyStreamError.
    explicit TPropertyStreamOld(IStream* Stream);
    // Leaves every level, completing the lengths of the sections written.
    // A failure here cannot be reported; call CloseAll first to see it.
    ~TPropertyStreamOld() override;
    TPropertyStreamOld(const TPropertyStreamOld&) = delete;
    TPropertyStreamOld& operator=(const TPropertyStreamOld&) = delete;

    // The class reference, entered in the registry of property-stream
    // classes at start-up.
    static const TPropertyStreamClass Class;

    // Whether the stream starts with one of the accepted header GUIDs:
    // PropertyStreamHeaderGuid, {F12B4A7A-0935-4064-A9CE-271B4CCFB7BE},
    // {41807D81-108C-4B69-9AC8-34908F075086}, or any whose text form is
    // "{777xxxxx-170B-11D7-A13A-0050BF5A903A}".
    static bool CanLoadFromStream(IStream* Stream);

    int32_t GetCount() override;
    void OpenRoot() override;
    void BeginSection(const std::string& Name) override;
    bool OpenSection(const std::string& Name) override;
    bool EndSection() override;
    void Clear() override;

    void WriteInteger(const std::string& Name, int32_t Value, int32_t Default) override;
    int32_t ReadInteger(const std::string& Name, int32_t Default) override;
    void WriteBoolean(const std::string& Name, bool Value, bool Default) override;
    bool ReadBoolean(const std::string& Name, bool Default) override;
    // Strings of fewer than 256 bytes (in windows-1251) are written as
    // pkShortString, longer ones as pkLongString; both are read.
    void WriteString(const std::string& Name, const std::string& Value, const std::string& Default) override;
    std::string ReadString(const std::string& Name, const std::string& Default) override;
    void WriteFloat(const std::string& Name, double Value) override;
    double ReadFloat(const std::string& Name, double Default) override;
    void WriteGraphic(const std::string& Name, const TGraphic& Graphic) override;
    bool ReadGraphic(const std::string& Name, TGraphic& Graphic) override;
    void WriteBuffer(const std::string& Name, const void* Buffer, int32_t Size) override;
    // Reads no further than the stored block.
    bool ReadBuffer(const std::string& Name, void* Buffer, int32_t Size) override;
    void WriteGUID(const std::string& Name, const GUID& Value) override;
    bool ReadGUID(const std::string& Name, GUID& Value) override;
    void WriteFloat2(const std::string& Name, double A, double B) override;
    bool ReadFloat2(const std::string& Name, double& A, double& B) override;
    void WriteFloat3(const std::string& Name, double A, double B, double C) override;
    bool ReadFloat3(const std::string& Name, double& A, double& B, double& C) override;
    void WriteFloat4(const std::string& Name, double A, double B, double C, double D) override;
    bool ReadFloat4(const std::string& Name, double& A, double& B, double& C, double& D) override;
    void WriteIntFloat2(const std::string& Name, int32_t I, double A, double B) override;
    bool ReadIntFloat2(const std::string& Name, int32_t& I, double& A, double& B) override;
    void WriteIntFloat3(const std::string& Name, int32_t I, double A, double B, double C) override;
    bool ReadIntFloat3(const std::string& Name, int32_t& I, double& A, double& B, double& C) override;
    void WriteIntFloat4(const std::string& Name, int32_t I, double A, double B, double C, double D) override;
    bool ReadIntFloat4(const std::string& Name, int32_t& I, double& A, double& B, double& C, double& D) override;
    void WriteFloatAlt(const std::string& Name, double Value) override;
    double ReadFloatAlt(const std::string& Name, double Default) override;
    void WriteInteger2(const std::string& Name, int32_t X, int32_t Y) override;
    bool ReadInteger2(const std::string& Name, int32_t& X, int32_t& Y) override;

    bool GetEntry(int32_t Index, uint8_t& Kind, std::string& Name) override;
    int32_t GetEntrySize(const std::string& Name) override;

private:
    // The state of one level: the current one, and those on the stack.
    struct TSectionState {
        int32_t Count;      // entries
        int64_t DataStart;  // position of the first entry (of a block: of its bytes)
        int64_t End;        // end of the data of a level opened for reading
        bool IsSection;     // a section rather than a raw block
        bool Writing;       // opened for writing
        bool Discarding;    // stands for a section that could not be begun:
                            // what is written into it is dropped
    };

    // Starts the document anew on the stream.
    void Init();
    // Makes the top level current for writing, indexing its entries.
    void ResetTopLevel();
    void PushState();
    void PopState();
    // The end of the current level's data.
    int64_t DataEnd();

    // Positions the stream at the data of entry Name and gives its kind;
    // otherwise at the end of the level's data, where a new entry goes.
    bool FindEntry(const std::string& Name, uint8_t& Kind);
    // Indexes the entries of the current level, which end by End.
    void LoadSectionIndex(int64_t End);
    // Bytes of data of the entry of Kind whose data starts at the stream's
    // position, checked to end by End.
    int64_t EntryDataSize(uint8_t Kind, int64_t End);

    // Starts a new entry: False when it must be skipped (its name is taken
    // or the level drops what is written); raises for a name too long or a
    // level opened for reading.
    bool BeginEntry(const std::string& Name, uint8_t Kind);
    // Appends the entry header at the stream's position.
    void WriteEntryHeader(const std::string& Name, const std::string& AnsiName, uint8_t Kind);
    // Ends an entry started by BeginEntry after its data was written.
    void EndEntry();
    bool BeginBlock(const std::string& Name);
    bool OpenBlock(const std::string& Name);

    template <class Write>
    void WriteValue(const std::string& Name, uint8_t Kind, Write write);
    template <class Read>
    bool ReadValue(const std::string& Name, uint8_t Kind, Read read);

    TIStreamAdapter FData;
    TRecordCollection FStack;
    // The indexes of the levels on the stack, parallel to FStack.
    std::vector<std::unique_ptr<TPropertyStreamCache>> FSavedIndexes;
    TSectionState FState{};
    std::unique_ptr<TPropertyStreamCache> FIndex;  // none inside a block
};
