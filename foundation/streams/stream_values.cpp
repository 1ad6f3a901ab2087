/*
 * Encodes and decodes the stream's typed values by copying their bytes in memory order, with every
 * transfer going through StreamWriteBuffer or StreamReadBuffer so that a short read or write
 * raises EStreamError instead of leaving a value half done. Strings, signatures and versions are
 * built on Integer and raw bytes, and strings are converted between UTF-8 and windows-1251 on the
 * way. The version reader turns stored data newer than the caller accepts into EVersionMismatch,
 * and skipping reads through bounded buffers.
 */
#include "foundation/streams/stream_values.h"

#include "platform/text/ansi_codec.h"
#include "platform/files/stream_errors.h"
#include "platform/text/trim.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

// The raw memory copies below give the little-endian stream layout only on a little-endian
// machine, so the build stops on any other.
static_assert(std::endian::native == std::endian::little,
              "values are copied to and from the stream in memory order");
// A 64-bit significand identifies the x87 extended format, whose first ten bytes are what Extended
// values store.
static_assert(std::numeric_limits<long double>::digits == 64,
              "Extended values need the x87 80-bit long double");

namespace {

constexpr int ExtendedSize = 10;

template <typename T>
void WriteValue(TStream& stream, T value)
{
    StreamWriteBuffer(stream, &value, sizeof value);
}

template <typename T>
T ReadValue(TStream& stream)
{
    T value;
    StreamReadBuffer(stream, &value, sizeof value);
    return value;
}

} // namespace

int32_t StreamWriteBuffer(TStream& Stream, const void* Buffer, int32_t Count)
{
    if (Stream.Write(Buffer, Count) != Count)
        RaiseStreamWriteError();
    return Count;
}

int32_t StreamReadBuffer(TStream& Stream, void* Buffer, int32_t Count)
{
    if (Stream.Read(Buffer, Count) != Count)
        RaiseStreamReadError();
    return Count;
}

// Written as exactly 0 or 1, so a stored true is always the byte 1.
void StreamWriteBoolean(TStream& Stream, bool Value) { WriteValue<uint8_t>(Stream, Value ? 1 : 0); }
void StreamWriteByte(TStream& Stream, uint8_t Value) { WriteValue(Stream, Value); }
void StreamWriteInteger(TStream& Stream, int32_t Value) { WriteValue(Stream, Value); }
void StreamWriteCardinal(TStream& Stream, uint32_t Value) { WriteValue(Stream, Value); }
void StreamWriteDouble(TStream& Stream, double Value) { WriteValue(Stream, Value); }

void StreamWriteExtended(TStream& Stream, long double Value)
{
    // The first ten bytes of an x86 long double are the stored form; the
    // rest is padding.
    StreamWriteBuffer(Stream, &Value, ExtendedSize);
}

bool StreamReadBoolean(TStream& Stream) { return ReadValue<uint8_t>(Stream) != 0; }
uint8_t StreamReadByte(TStream& Stream) { return ReadValue<uint8_t>(Stream); }
int32_t StreamReadInteger(TStream& Stream) { return ReadValue<int32_t>(Stream); }
uint32_t StreamReadCardinal(TStream& Stream) { return ReadValue<uint32_t>(Stream); }
double StreamReadDouble(TStream& Stream) { return ReadValue<double>(Stream); }

long double StreamReadExtended(TStream& Stream)
{
    // Zeroed so that the padding past the ten bytes read is defined when the whole buffer, sized
    // as a long double for bit_cast, is reinterpreted.
    unsigned char bytes[sizeof(long double)] = {};
    StreamReadBuffer(Stream, bytes, ExtendedSize);
    return std::bit_cast<long double>(bytes);
}

void StreamWriteString(TStream& Stream, const std::string& Text)
{
    const std::string ansi = Utf8ToAnsi(Text);
    // The limit applies to the windows-1251 bytes, not to the UTF-8 input: "Да" is 4 bytes in
    // UTF-8 but is written as Integer 2 followed by 2 bytes.
    if (ansi.size() > static_cast<size_t>(MaxStreamStringLength))
        RaiseStreamWriteError();
    const auto length = static_cast<int32_t>(ansi.size());
    StreamWriteInteger(Stream, length);
    // An empty text is stored as the length 0 alone, with no bytes after it.
    if (length > 0)
        StreamWriteBuffer(Stream, ansi.data(), length);
}

void StreamReadString(TStream& Stream, std::string& Text)
{
    const int32_t length = StreamReadInteger(Stream);
    // Checked before the allocation below, so a corrupt length cannot request a huge string.
    if (length > MaxStreamStringLength)
        RaiseStreamReadError();
    if (length <= 0) {
        Text.clear();
        return;
    }
    std::string ansi(length, '\0');
    StreamReadBuffer(Stream, ansi.data(), length);
    Text = AnsiToUtf8(ansi);
}

void StreamWriteSignature(TStream& Stream, const std::string& Signature)
{
    StreamWriteString(Stream, Signature);
}

bool StreamReadSignature(TStream& Stream, const std::string& Expected, const std::string& Alternative)
{
    std::string text;
    StreamReadString(Stream, text);
    return text == Expected || (!Alternative.empty() && text == Alternative);
}

void StreamWriteVersion(TStream& Stream, int32_t Version)
{
    StreamWriteInteger(Stream, Version);
}

void StreamReadVersion(TStream& Stream, int32_t& Version, int32_t MaxVersion, const std::string& Name)
{
    // Version is set before the check, so the caller holds the stored number even when the
    // mismatch is raised.
    Version = StreamReadInteger(Stream);
    if (MaxVersion <= NoVersionCheck || Version <= MaxVersion)
        return;
    const std::string name = Trim(Name);
    const std::string object = name.empty() ? "объекта" : "[" + name + "]";
    throw EVersionMismatch(
        "Необходимо обновить версию программы, т.к. произошла ошибка версии при считывании " + object);
}

void StreamSkip(TStream& Stream, int32_t Count)
{
    constexpr int32_t SmallRun = 256;
    // Large runs go through a bounded buffer in pieces, so a corrupt count
    // never allocates more than this.
    constexpr int32_t Piece = 65536;
    if (Count <= 0)
        return;
    if (Count <= SmallRun) {
        unsigned char buffer[SmallRun];
        StreamReadBuffer(Stream, buffer, Count);
        return;
    }
    // Example: Count 200000 sizes the buffer at 65536 and reads 65536 three times, then 3392;
    // Count 1000 sizes it at 1000 and reads once.
    std::vector<unsigned char> buffer(std::min(Count, Piece));
    for (int32_t left = Count; left > 0; left -= Piece)
        StreamReadBuffer(Stream, buffer.data(), std::min(left, Piece));
}

void RaiseStreamWriteError()
{
    throw EStreamError(StreamWriteErrorText);
}

void RaiseStreamReadError()
{
    throw EStreamError(StreamReadErrorText);
}

void RaiseStreamError(const std::string& Message)
{
    throw EStreamError(Message);
}
