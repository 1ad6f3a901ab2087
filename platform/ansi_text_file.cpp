/*
 * Reads a file line by line through a 64 KiB buffer, taking CR, LF and CR LF as line ends. FSkipLF
 * carries a CR seen at the end of one line into the next call, so a LF right after it is swallowed
 * rather than read as an empty line, even across a buffer refill. Reset opens the file and must
 * come before any read. Close and Assign drop the stream, the buffer and that pending state.
 */
#include "platform/ansi_text_file.h"

#include "platform/file_stream.h"
#include "platform/stream_errors.h"

namespace {
constexpr int32_t BufferSize = 64 * 1024;
}

TAnsiTextFile::TAnsiTextFile() = default;

TAnsiTextFile::TAnsiTextFile(std::string FileName) : FFileName(std::move(FileName)) {}

TAnsiTextFile::~TAnsiTextFile() = default;

void TAnsiTextFile::Assign(std::string FileName)
{
    Close();
    FFileName = std::move(FileName);
}

void TAnsiTextFile::Reset()
{
    Close();
    FStream = std::make_unique<TFileStream>(FFileName, fmOpenRead);
}

void TAnsiTextFile::Close()
{
    FStream.reset();
    FBuffer.clear();
    FPos = 0;
    FSkipLF = false;
}

bool TAnsiTextFile::Fill()
{
    FBuffer.resize(BufferSize);
    const int32_t n = FStream->Read(FBuffer.data(), BufferSize);
    // A negative count from Read is taken as nothing read, which ends the file for the callers.
    FBuffer.resize(n > 0 ? n : 0);
    FPos = 0;
    return !FBuffer.empty();
}

bool TAnsiTextFile::ReadLine(std::string& Line)
{
    if (!FStream)
        throw EStreamError("Файл " + FFileName + " не открыт");
    Line.clear();
    bool any = false;
    for (;;) {
        // At the end of the data this is true only if some text was seen, so a last line without a
        // line end still counts.
        if (FPos == FBuffer.size() && !Fill())
            return any;
        if (FSkipLF) {
            FSkipLF = false;
            if (FBuffer[FPos] == '\n') {
                ++FPos;
                continue;
            }
        }
        any = true;
        // A plain scan: find_first_of would search the two ends per byte.
        size_t end = FPos;
        while (end < FBuffer.size() && FBuffer[end] != '\r' && FBuffer[end] != '\n')
            ++end;
        if (end == FBuffer.size()) {
            Line.append(FBuffer, FPos, std::string::npos);
            FPos = FBuffer.size();
            continue;
        }
        Line.append(FBuffer, FPos, end - FPos);
        // Example: "ab\r\ncd" returns "ab" with FSkipLF set; the next call drops the LF and
        // returns "cd".
        FSkipLF = FBuffer[end] == '\r';
        FPos = end + 1;
        return true;
    }
}

bool TAnsiTextFile::SkipBlanks()
{
    for (;;) {
        if (FPos == FBuffer.size() && !Fill())
            return false;
        // Every byte up to 32 counts as blank, including spaces, tabs, CR and LF.
        while (FPos < FBuffer.size() && static_cast<unsigned char>(FBuffer[FPos]) <= 32)
            ++FPos;
        if (FPos < FBuffer.size()) {
            // A LF after a skipped CR is part of the skipped end already.
            FSkipLF = false;
            return true;
        }
    }
}

bool TAnsiTextFile::ReadNonBlankLine(std::string& Line)
{
    if (!FStream)
        throw EStreamError("Файл " + FFileName + " не открыт");
    Line.clear();
    return SkipBlanks() && ReadLine(Line);
}

bool TAnsiTextFile::SeekEof()
{
    // An unopened file counts as at its end rather than raising.
    return !FStream || !SkipBlanks();
}

bool TAnsiTextFile::SkipLine()
{
    if (!FStream)
        throw EStreamError("Файл " + FFileName + " не открыт");
    bool any = false;
    for (;;) {
        if (FPos == FBuffer.size() && !Fill())
            return any;
        if (FSkipLF) {
            FSkipLF = false;
            if (FBuffer[FPos] == '\n') {
                ++FPos;
                continue;
            }
        }
        any = true;
        while (FPos < FBuffer.size() && FBuffer[FPos] != '\r' && FBuffer[FPos] != '\n')
            ++FPos;
        if (FPos == FBuffer.size())
            continue;
        FSkipLF = FBuffer[FPos] == '\r';
        ++FPos;
        return true;
    }
}
