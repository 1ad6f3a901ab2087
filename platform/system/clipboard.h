#pragma once
// The clipboard: formats registered by name and blocks of bytes put and
// taken under them, over the application's QClipboard. A registered name
// becomes the MIME type "application/x-" + the name in lower case with
// spaces as "-", so running copies of the program see each other's data.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A clipboard format id, as registered by name.
using TClipboardFormat = std::uint32_t;

// The id of the format named Name; the same name (in any letter case)
// always gives the same id during a run. Ids start at 0xC000 as the
// window system's registered formats do.
TClipboardFormat RegisterClipboardFormat(const std::string& name);

// The MIME type the format travels under.
std::string ClipboardFormatMimeType(TClipboardFormat format);

// Replaces the clipboard's content by Data under Format. Raises Exception
// when there is no clipboard (no application object has been made) or the
// format was never registered.
void SetClipboardData(TClipboardFormat format, const std::vector<std::uint8_t>& data);

// The bytes held under Format; nullopt when the clipboard has none (or there
// is no clipboard).
std::optional<std::vector<std::uint8_t>> GetClipboardData(TClipboardFormat format);

// Whether the clipboard holds data under Format, without copying it.
bool IsClipboardFormatAvailable(TClipboardFormat format);
