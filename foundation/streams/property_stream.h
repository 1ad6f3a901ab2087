#pragma once
// TPropertyStream: a tree of named, typed values kept in one binary document
// on a COM stream. Sections hold entries; an entry holds an integer, a
// boolean, a string, a real, a GUID, a small group of reals and integers, a
// raw block of bytes or a picture. Values are found by name (letter case
// ignored) within the current section, so a section can be read in any
// order; new entries are appended at its end.
//
// The stream is always inside some level: BeginSection and OpenSection
// enter a section, EndSection leaves it. A Read that finds no entry of the
// name and kind asked for returns its Default, or False.
//
// This class declares the operations; a concrete class implements them for
// one document format, and its class reference (TPropertyStreamClass) lets
// callers create streams and test documents without naming the class.

#include "platform/com/guid.h"
#include "platform/com/istream.h"
#include "platform/system/exceptions.h"
#include "platform/drawing/graphic.h"

#include <cstdint>
#include <memory>
#include <string>

// A property stream refused an operation or found its document damaged.
class EPropertyStreamError : public Exception {
public:
    using Exception::Exception;
};

class TPropertyStream {
public:
    virtual ~TPropertyStream() = default;

    // Entries in the current section.
    virtual int32_t GetCount() = 0;

    // Leaves every level and enters the document's root section for reading.
    virtual void OpenRoot() = 0;
    // Appends a new section Name and enters it for writing.
    virtual void BeginSection(const std::string& Name) = 0;
    // Enters the existing section Name for reading; False when there is none.
    virtual bool OpenSection(const std::string& Name) = 0;
    // Leaves the current level (completing the length of a level written);
    // False when already at the top.
    virtual bool EndSection() = 0;
    // Empties the stream and starts a new document.
    virtual void Clear() = 0;

    // The integer, boolean and string writers write nothing when Value
    // equals Default.
    virtual void WriteInteger(const std::string& Name, int32_t Value, int32_t Default) = 0;
    virtual int32_t ReadInteger(const std::string& Name, int32_t Default) = 0;
    virtual void WriteBoolean(const std::string& Name, bool Value, bool Default) = 0;
    virtual bool ReadBoolean(const std::string& Name, bool Default) = 0;
    virtual void WriteString(const std::string& Name, const std::string& Value, const std::string& Default) = 0;
    virtual std::string ReadString(const std::string& Name, const std::string& Default) = 0;
    virtual void WriteFloat(const std::string& Name, double Value) = 0;
    virtual double ReadFloat(const std::string& Name, double Default) = 0;
    // A picture with its width and height; the reader chooses the class of
    // Graphic, which loads itself from the stored form.
    virtual void WriteGraphic(const std::string& Name, const TGraphic& Graphic) = 0;
    virtual bool ReadGraphic(const std::string& Name, TGraphic& Graphic) = 0;
    // A raw block of Size bytes; ReadBuffer tells whether exactly Size bytes
    // came.
    virtual void WriteBuffer(const std::string& Name, const void* Buffer, int32_t Size) = 0;
    virtual bool ReadBuffer(const std::string& Name, void* Buffer, int32_t Size) = 0;
    virtual void WriteGUID(const std::string& Name, const GUID& Value) = 0;
    virtual bool ReadGUID(const std::string& Name, GUID& Value) = 0;
    virtual void WriteFloat2(const std::string& Name, double A, double B) = 0;
    virtual bool ReadFloat2(const std::string& Name, double& A, double& B) = 0;
    virtual void WriteFloat3(const std::string& Name, double A, double B, double C) = 0;
    virtual bool ReadFloat3(const std::string& Name, double& A, double& B, double& C) = 0;
    virtual void WriteFloat4(const std::string& Name, double A, double B, double C, double D) = 0;
    virtual bool ReadFloat4(const std::string& Name, double& A, double& B, double& C, double& D) = 0;
    virtual void WriteIntFloat2(const std::string& Name, int32_t I, double A, double B) = 0;
    virtual bool ReadIntFloat2(const std::string& Name, int32_t& I, double& A, double& B) = 0;
    virtual void WriteIntFloat3(const std::string& Name, int32_t I, double A, double B, double C) = 0;
    virtual bool ReadIntFloat3(const std::string& Name, int32_t& I, double& A, double& B, double& C) = 0;
    virtual void WriteIntFloat4(const std::string& Name, int32_t I, double A, double B, double C, double D) = 0;
    virtual bool ReadIntFloat4(const std::string& Name, int32_t& I, double& A, double& B, double& C,
                               double& D) = 0;
    // A real of a second kind, told apart from WriteFloat's by its readers.
    virtual void WriteFloatAlt(const std::string& Name, double Value) = 0;
    virtual double ReadFloatAlt(const std::string& Name, double Default) = 0;
    virtual void WriteInteger2(const std::string& Name, int32_t X, int32_t Y) = 0;
    virtual bool ReadInteger2(const std::string& Name, int32_t& X, int32_t& Y) = 0;

    // The kind and name of entry Index of the current section, the entries
    // ordered by name without regard to case; False (Name empty) for an
    // index outside the section or on any error.
    virtual bool GetEntry(int32_t Index, uint8_t& Kind, std::string& Name) = 0;
    // The size in bytes of the data of entry Name; 0 when it is absent or on
    // any error.
    virtual int32_t GetEntrySize(const std::string& Name) = 0;

    // Leaves every level.
    void CloseAll();
};

// A class reference: how to make a property stream of one class and how
// that class recognises its documents.
struct TPropertyStreamClass {
    // A stream of the class on Stream: a new document on an empty stream,
    // else the document the stream holds. A null Stream raises EAbort.
    std::unique_ptr<TPropertyStream> (*Create)(IStream* Stream);
    // Whether the stream holds a document of the class; the stream's
    // position is kept, and errors give False.
    bool (*CanLoadFromStream)(IStream* Stream);

    // CanLoadFromStream on the file FileName, opened for reading; a file
    // that cannot be opened raises EFOpenError.
    bool CanLoadFromFile(const std::string& FileName) const;
};
