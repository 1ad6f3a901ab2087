#pragma once
// Runs of bytes on the clipboard under the program's own formats, so that
// stations, survey points and figures travel between books and between
// running copies of the program. A block is a 32-bit little-endian length
// followed by that many bytes.

#include <cstdint>

#include "platform/system/clipboard.h"
#include "platform/files/stream.h"

// Replaces the clipboard's content by a block of the Size bytes at Data under
// Format. Raises when the clipboard cannot be used.
void PutClipboardBlock(TClipboardFormat Format, const void* Data, int32_t Size);

// Puts Size bytes read from Stream at its position as a block; a negative
// Size means the rest of the stream. Nothing is put when there are no bytes
// (Size 0 or an exhausted stream). A short read raises EStreamError.
void PutClipboardStream(TClipboardFormat Format, TStream& Stream, int32_t Size);

// Writes the data of the clipboard's block under Format to Stream at its
// position. False, with Stream unchanged, when the clipboard holds no such
// block or the block is malformed (a stored length that is negative or
// larger than the data present); false also when Stream fails to take the
// bytes. Never raises.
bool GetClipboardBlock(TClipboardFormat Format, TStream& Stream);
