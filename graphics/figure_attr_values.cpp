/*
 * Reads and writes the record text of name/value pairs separated by character 0, and the letter
 * encoding of binary values. Lookup and update both split the text into its parts first; update
 * then rebuilds the whole text with the named pair in front.
 */
#include "graphics/figure_attr_values.h"

#include <cstddef>
#include <vector>

namespace {

// The parts of a record text: name, value, name, value...
std::vector<std::string> SplitRecordText(const std::string& Text)
{
    std::vector<std::string> parts;
    // An empty text has no parts, not one empty part.
    if (Text.empty())
        return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = Text.find('\0', start);
        if (end == std::string::npos) {
            // The last part has no terminator; an empty part after a trailing 0 is kept, so "A\0"
            // gives "A" and "".
            parts.push_back(Text.substr(start));
            return parts;
        }
        parts.push_back(Text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::string EncodeAttrBytes(const void* Bytes, int Count)
{
    const auto* bytes = static_cast<const uint8_t*>(Bytes);
    std::string text;
    text.reserve(2 * std::size_t(Count));
    for (int i = 0; i < Count; ++i) {
        // Example: byte 0x3C gives 'A' + 3 = 'D', then 'A' + 12 = 'M'.
        text.push_back(char('A' + (bytes[i] >> 4)));
        text.push_back(char('A' + (bytes[i] & 15)));
    }
    return text;
}

bool DecodeAttrBytes(const std::string& Text, void* Bytes, int Count)
{
    if (Count < 0 || Text.size() != 2 * std::size_t(Count))
        return false;
    // Every letter is checked before any byte is written, so a failed decode leaves Bytes
    // untouched.
    for (char letter : Text)
        if (letter < 'A' || letter > 'P')
            return false;
    auto* bytes = static_cast<uint8_t*>(Bytes);
    for (int i = 0; i < Count; ++i)
        bytes[i] = uint8_t(((Text[2 * i] - 'A') << 4) | (Text[2 * i + 1] - 'A'));
    return true;
}

bool FindAttrValue(const std::string& RecordText, const std::string& Name, std::string& Value)
{
    const std::vector<std::string> parts = SplitRecordText(RecordText);
    // Names sit at even positions; the first exact match wins, and a name with no value after it
    // is never found.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        if (parts[i] == Name) {
            Value = parts[i + 1];
            return true;
        }
    return false;
}

void PutAttrValue(std::string& RecordText, const std::string& Name, const std::string& Value)
{
    const std::vector<std::string> parts = SplitRecordText(RecordText);
    std::string text = Name;
    text.push_back('\0');
    text += Value;
    // Every pair with this name is dropped, duplicates too, and the other pairs keep their order
    // behind the new one. Example: "A\0x\0B\0y" with B = z becomes "B\0z\0A\0x".
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        if (parts[i] == Name)
            continue;
        text.push_back('\0');
        text += parts[i];
        text.push_back('\0');
        // A trailing name without a value gets an empty one.
        if (i + 1 < parts.size())
            text += parts[i + 1];
    }
    RecordText = std::move(text);
}
