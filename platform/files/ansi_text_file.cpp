/*
 * Reads a file through a 64 KiB buffer and splits it into lines at CR, LF or CR LF. Every read
 * works on FBuffer from FPos and refills it with Fill when it is used up. FSkipLF carries a CR
 * that ended a line across reads and refills so that a following LF is dropped. FLinesEnded counts
 * line ends so that LineNumber can report a line's number. IsUtf8TextFile reads a file on its own
 * to tell UTF-8 from windows-1251.
 */
#include "platform/files/ansi_text_file.h"

#include "platform/files/file_stream.h"
#include "platform/files/stream_errors.h"
#include "platform/text/utf8_text.h"

#include <algorithm>
#include <cstring>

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

void TAnsiTextFile::SkipUtf8ByteOrderMark()
{
    // The mark is skipped only at the very start; once anything was read it would belong to a
    // line.
    if (!FStream || FPos != 0 || FLinesEnded != 0)
        return;
    if (FBuffer.empty() && !Fill())
        return;
    if (std::string_view(FBuffer).substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark)
        FPos = Utf8ByteOrderMark.size();
}

void TAnsiTextFile::Close()
{
    FStream.reset();
    FBuffer.clear();
    FPos = 0;
    FSkipLF = false;
    FNextCR = FNextLF = -1;
    FLinesEnded = FLineNumber = 0;
}

bool TAnsiTextFile::Fill()
{
    FBuffer.resize(BufferSize);
    const int32_t n = FStream->Read(FBuffer.data(), BufferSize);
    // A negative result from Read is taken as the end of the file.
    FBuffer.resize(n > 0 ? n : 0);
    FPos = 0;
    // Cached line-end positions belong to the old buffer and must be scanned anew.
    FNextCR = FNextLF = -1;
    return !FBuffer.empty();
}

bool TAnsiTextFile::ReadLine(std::string& Line)
{
    if (!FStream)
        throw EStreamError("Файл " + FFileName + " не открыт");
    Line.clear();
    bool any = false;
    // The number is taken before reading, since ending the line advances FLinesEnded.
    const int64_t number = FLinesEnded + 1;
    for (;;) {
        if (FPos == FBuffer.size() && !Fill()) {
            if (any)
                FLineNumber = number;
            return any;
        }
        // A CR ended the previous line; a LF right after it, possibly at the start of a refilled
        // buffer, belongs to that end and is skipped.
        if (FSkipLF) {
            FSkipLF = false;
            if (FBuffer[FPos] == '\n') {
                ++FPos;
                continue;
            }
        }
        any = true;
        const size_t end = LineEnd();
        // No line end in the buffer: the rest is kept and the loop refills, so a line may span
        // buffers.
        if (end == FBuffer.size()) {
            Line.append(FBuffer, FPos, std::string::npos);
            FPos = FBuffer.size();
            continue;
        }
        Line.append(FBuffer, FPos, end - FPos);
        FSkipLF = FBuffer[end] == '\r';
        FPos = end + 1;
        ++FLinesEnded;
        FLineNumber = number;
        return true;
    }
}

size_t TAnsiTextFile::LineEnd()
{
    // memchr scans many bytes at a time, which a loop over the bytes that
    // compares each with both ends does not.
    const auto next = [this](std::ptrdiff_t& cached, char byte) {
        // A cached position still at or after FPos is reused; only one behind FPos starts a new
        // scan.
        if (cached < static_cast<std::ptrdiff_t>(FPos)) {
            const void* found = std::memchr(FBuffer.data() + FPos, byte, FBuffer.size() - FPos);
            cached = found ? static_cast<const char*>(found) - FBuffer.data()
                           : static_cast<std::ptrdiff_t>(FBuffer.size());
        }
        return static_cast<size_t>(cached);
    };
    return std::min(next(FNextCR, '\r'), next(FNextLF, '\n'));
}

bool TAnsiTextFile::SkipBlanks()
{
    for (;;) {
        if (FPos == FBuffer.size() && !Fill())
            return false;
        for (; FPos < FBuffer.size() && static_cast<unsigned char>(FBuffer[FPos]) <= 32; ++FPos) {
            // A LF right after a CR ends the same line.
            const char c = FBuffer[FPos];
            if (c == '\r' || (c == '\n' && !FSkipLF))
                ++FLinesEnded;
            FSkipLF = c == '\r';
        }
        if (FPos < FBuffer.size()) {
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
    // SkipBlanks leaves FPos on the first byte above 32, so ReadLine starts there and the
    // indentation is gone.
    return SkipBlanks() && ReadLine(Line);
}

bool TAnsiTextFile::SeekEof()
{
    return !FStream || !SkipBlanks();
}

int64_t TAnsiTextFile::CountNonBlankLines()
{
    if (!FStream)
        throw EStreamError("Файл " + FFileName + " не открыт");
    constexpr uint64_t EveryByte = 0x0101010101010101;
    constexpr uint64_t HighBits = 0x8080808080808080;
    // XOR with the byte repeated turns each equal byte into zero; subtracting 1 from every byte
    // then sets the high bit of a zero byte that was clear, which tells whether any byte of the
    // word equals it.
    const auto hasByte = [](uint64_t word, unsigned char byte) {
        const uint64_t zeroWhereByte = word ^ (EveryByte * byte);
        return ((zeroWhereByte - EveryByte) & ~zeroWhereByte & HighBits) != 0;
    };
    int64_t count = 0;
    bool seen = false;  // the current line holds a byte above 32
    const auto take = [&](unsigned char byte) {
        if (byte == '\r' || byte == '\n') {
            count += seen ? 1 : 0;
            seen = false;
        } else if (byte > 32) {
            seen = true;
        }
    };
    // Each pass consumes the whole buffer, which leaves the file at its end.
    while (FPos < FBuffer.size() || Fill()) {
        const char* p = FBuffer.data() + FPos;
        const char* const end = FBuffer.data() + FBuffer.size();
        // Eight bytes at a time: a word without a line end only tells
        // whether it holds a byte above 32 (adding 0x5F sets the high bit of
        // such a byte; a carry out of a byte comes only from one above 32).
        for (; end - p >= 8; p += 8) {
            uint64_t word = 0;
            std::memcpy(&word, p, sizeof word);
            // A word holding a line end goes byte by byte, since the count depends on where in the
            // word the end falls.
            if (hasByte(word, '\r') || hasByte(word, '\n')) {
                for (int k = 0; k < 8; ++k)
                    take(static_cast<unsigned char>(p[k]));
            } else if (((word + EveryByte * 0x5F) | word) & HighBits) {
                seen = true;
            }
        }
        for (; p != end; ++p)
            take(static_cast<unsigned char>(*p));
        FPos = FBuffer.size();
    }
    FSkipLF = false;
    // A last line without an end is counted when it held a byte above 32.
    return count + (seen ? 1 : 0);
}

bool IsUtf8TextFile(const std::string& FileName)
{
    try {
        TFileStream stream(FileName, fmOpenRead);
        std::string buffer(BufferSize, '\0');
        TUtf8Check check;
        bool first = true;
        for (;;) {
            const int32_t n = stream.Read(buffer.data(), BufferSize);
            if (n <= 0)
                break;
            const std::string_view piece(buffer.data(), size_t(n));
            // Only the start of the first piece, the start of the file, is checked for the mark.
            if (first && piece.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark)
                return true;
            first = false;
            check.Feed(piece);
            // One malformed sequence settles the answer, so the rest of the file is not read.
            if (check.Failed())
                return false;
        }
        return check.Valid() && check.SawNonAscii();
    } catch (const std::exception&) {
        return false;
    }
}
