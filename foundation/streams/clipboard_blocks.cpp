/*
 * Wraps raw bytes as length-prefixed clipboard blocks and unwraps them again. PutClipboardStream
 * reads its bytes into a buffer and hands them to PutClipboardBlock, which prepends the length
 * with StoreLength. GetClipboardBlock checks the length from LoadLength against the bytes present
 * before it copies anything.
 */
#include "foundation/streams/clipboard_blocks.h"

#include <cstring>
#include <limits>
#include <vector>

#include "platform/system/exceptions.h"

namespace {

constexpr int LengthBytes = 4;

// Low byte first, whatever the host's byte order: a length of 258 (0x102) is stored as the bytes
// 02 01 00 00.
void StoreLength(std::uint8_t* to, std::int32_t length)
{
    auto value = static_cast<std::uint32_t>(length);
    for (int i = 0; i < LengthBytes; ++i)
        to[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::int32_t LoadLength(const std::uint8_t* from)
{
    std::uint32_t value = 0;
    for (int i = 0; i < LengthBytes; ++i)
        value |= std::uint32_t(from[i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

} // namespace

void PutClipboardBlock(TClipboardFormat Format, const void* Data, int32_t Size)
{
    // The upper bound keeps the whole block, length field included, within a 32-bit size.
    if (Size < 0 || Size > std::numeric_limits<std::int32_t>::max() - LengthBytes)
        throw Exception("Недопустимый размер блока данных для буфера обмена");
    std::vector<std::uint8_t> block(std::size_t(Size) + LengthBytes);
    StoreLength(block.data(), Size);
    if (Size > 0)
        std::memcpy(block.data() + LengthBytes, Data, std::size_t(Size));
    SetClipboardData(Format, block);
}

void PutClipboardStream(TClipboardFormat Format, TStream& Stream, int32_t Size)
{
    // A non-negative Size is checked by PutClipboardBlock; only the rest-of-stream count needs its
    // own check here.
    std::int64_t count = Size;
    if (Size < 0) {
        count = Stream.GetSize() - Stream.GetPosition();
        if (count > std::numeric_limits<std::int32_t>::max() - LengthBytes)
            throw Exception("Недопустимый размер блока данных для буфера обмена");
    }
    if (count <= 0)
        return;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(count));
    Stream.ReadBuffer(buffer.data(), static_cast<std::int32_t>(count));
    PutClipboardBlock(Format, buffer.data(), static_cast<std::int32_t>(count));
}

bool GetClipboardBlock(TClipboardFormat Format, TStream& Stream)
{
    // The clipboard is outside input: any failure only means "no block".
    try {
        std::optional<std::vector<std::uint8_t>> block = GetClipboardData(Format);
        if (!block || block->size() < LengthBytes)
            return false;
        std::int32_t length = LoadLength(block->data());
        // Bytes after the stated length are ignored: a 10-byte block may state any length from 0
        // to 6.
        if (length < 0 || std::size_t(length) > block->size() - LengthBytes)
            return false;
        Stream.WriteBuffer(block->data() + LengthBytes, length);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
