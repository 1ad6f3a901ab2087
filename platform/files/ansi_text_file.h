#pragma once
// A text file read one line at a time, as the instrument and text importers
// read theirs. A line ends at CR, LF or CR LF; its bytes are windows-1251
// and come back as they stand, one byte one character (AnsiToUtf8 turns a
// piece of them into the program's text).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class TFileStream;

class TAnsiTextFile {
public:
    TAnsiTextFile();
    explicit TAnsiTextFile(std::string FileName);
    ~TAnsiTextFile();
    TAnsiTextFile(const TAnsiTextFile&) = delete;
    TAnsiTextFile& operator=(const TAnsiTextFile&) = delete;

    // Binds the file to a name; an open file is closed first.
    void Assign(std::string FileName);
    const std::string& FileName() const { return FFileName; }

    // Opens the file (again) at its start; a file that cannot be opened
    // raises EFOpenError "Невозможно открыть файл ...".
    void Reset();
    // Right after Reset: moves past the UTF-8 byte-order mark when the
    // file starts with it (it is no text of the first line).
    void SkipUtf8ByteOrderMark();
    // The next line's bytes without its end; false at the end of the file
    // (a last line without an end still counts). Raises EStreamError when
    // the file is not open.
    bool ReadLine(std::string& Line);
    // Skips every byte with a code up to 32 (blanks, control characters and
    // line ends), then reads the rest of that line: blank lines and the
    // indentation of lines vanish. False when nothing but such bytes was
    // left. Raises EStreamError when the file is not open.
    bool ReadNonBlankLine(std::string& Line);
    // Counts the lines from here on that hold a byte with a code above 32,
    // the lines ReadNonBlankLine delivers, and leaves the file at its end.
    // Raises EStreamError when the file is not open.
    int64_t CountNonBlankLines();
    // Skips bytes with codes up to 32 and tells whether the end of the file
    // was reached (true also when the file is not open).
    bool SeekEof();
    // The number in the file, from 1, of the line the last read delivered,
    // blank lines counted (a CR LF pair ends one line); 0 before the first.
    int64_t LineNumber() const { return FLineNumber; }
    // Closes the file; nothing happens when it is closed already.
    void Close();

private:
    // Refills the buffer; false at the end of the file.
    bool Fill();
    // Moves past bytes with codes up to 32; false at the end of the file.
    bool SkipBlanks();
    // The position of the first CR or LF in the buffer from FPos on, or the
    // buffer's size.
    size_t LineEnd();

    std::string FFileName;
    std::unique_ptr<TFileStream> FStream;
    std::string FBuffer;
    size_t FPos = 0;
    bool FSkipLF = false;  // the last line ended at a CR: a LF right after belongs to it
    int64_t FLinesEnded = 0;  // line ends passed since the file was opened
    int64_t FLineNumber = 0;
    // The next CR and LF in the buffer found by a scan (the buffer's size
    // when there is none), reused while they lie ahead, so that every byte
    // is scanned for each of them once; -1 before the first scan.
    std::ptrdiff_t FNextCR = -1;
    std::ptrdiff_t FNextLF = -1;
};

// Whether the file FileName holds UTF-8 text: it starts with the UTF-8
// byte-order mark, or it holds bytes above 127 and all of its bytes are
// well-formed UTF-8 (windows-1251 text with letters practically never is).
// False for a file that cannot be read, and for ASCII alone, which reads
// alike either way.
bool IsUtf8TextFile(const std::string& FileName);
