#pragma once
// The binary encoding every stored object uses: typed values one after
// another with no alignment or separators, multi-byte values little-endian.
//
//   Boolean   1 byte, written 0 or 1; any non-zero byte reads as True
//   Byte      1 byte, unsigned
//   Integer   4 bytes, signed;  Cardinal 4 bytes, unsigned
//   Double    8 bytes, IEEE 754 binary64, bit for bit (a NaN keeps its bits)
//   Extended  10 bytes, x87 80-bit: 64-bit significand with its explicit
//             integer bit, then 15-bit exponent (bias 16383) and sign
//   String    Integer N, then N windows-1251 bytes, no terminator
//   Version   an Integer, the first value of every object's record
//
// Every value passes through StreamWriteBuffer / StreamReadBuffer, so a
// value that cannot be transferred whole raises EStreamError.

#include "platform/system/exceptions.h"
#include "platform/files/stream.h"

#include <cstdint>
#include <string>

// The longest string text, in bytes, that is written or read.
inline constexpr int32_t MaxStreamStringLength = 8388608;

// A MaxVersion at or below this switches the version check off.
inline constexpr int32_t NoVersionCheck = -2147483647;

// Stored data is newer than the code reading it.
class EVersionMismatch : public Exception {
public:
    using Exception::Exception;
};

// Exactly Count bytes or EStreamError ("Ошибка записи в поток",
// "Ошибка чтения из потока"); both return Count.
int32_t StreamWriteBuffer(TStream& Stream, const void* Buffer, int32_t Count);
int32_t StreamReadBuffer(TStream& Stream, void* Buffer, int32_t Count);

void StreamWriteBoolean(TStream& Stream, bool Value);
void StreamWriteByte(TStream& Stream, uint8_t Value);
void StreamWriteInteger(TStream& Stream, int32_t Value);
void StreamWriteCardinal(TStream& Stream, uint32_t Value);
void StreamWriteDouble(TStream& Stream, double Value);
void StreamWriteExtended(TStream& Stream, long double Value);

bool StreamReadBoolean(TStream& Stream);
uint8_t StreamReadByte(TStream& Stream);
int32_t StreamReadInteger(TStream& Stream);
uint32_t StreamReadCardinal(TStream& Stream);
double StreamReadDouble(TStream& Stream);
long double StreamReadExtended(TStream& Stream);

// Text is UTF-8 in the program and windows-1251 in the stream. A text of
// more than MaxStreamStringLength bytes is refused with the write error,
// since no reader could load it back.
void StreamWriteString(TStream& Stream, const std::string& Text);

// A length above MaxStreamStringLength raises the read error before any
// text is read; 0 or a negative length gives the empty text.
void StreamReadString(TStream& Stream, std::string& Text);

// A fixed text that marks the start of a record or a file.
void StreamWriteSignature(TStream& Stream, const std::string& Signature);

// Reads a string and tells whether it is Expected, or Alternative when that
// is not empty (exact comparison). The text is consumed either way.
bool StreamReadSignature(TStream& Stream, const std::string& Expected,
                         const std::string& Alternative = "");

void StreamWriteVersion(TStream& Stream, int32_t Version);

// Reads the stored version into Version. When it is newer than MaxVersion
// (and MaxVersion is above NoVersionCheck) raises EVersionMismatch naming
// the object: "[Name]", or "объекта" when Name is blank.
void StreamReadVersion(TStream& Stream, int32_t& Version, int32_t MaxVersion,
                       const std::string& Name);

// Reads and discards Count bytes (nothing for Count <= 0).
void StreamSkip(TStream& Stream, int32_t Count);

[[noreturn]] void RaiseStreamWriteError();
[[noreturn]] void RaiseStreamReadError();
[[noreturn]] void RaiseStreamError(const std::string& Message);
