/*
 * Reads and writes INI-style entries stored as registry values. Each call opens the section as a
 * subkey of the key opened at construction through InSubKey, handles one value there and returns
 * to that key. Reads fall back to the caller's default, and every integer and Boolean write goes
 * through WriteString as decimal text.
 */
#include "platform/system/registry_ini_file.h"

#include <charconv>

TRegIniFile::TRegIniFile(const std::string& FileName) : fileName_(FileName)
{
    // When this open fails, no key is open and each InSubKey call below returns false, so reads
    // give their defaults and writes raise.
    OpenKey(FileName, true);
}

std::string TRegIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default)
{
    std::string result = Default;
    InSubKey(Section, false, [&] {
        if (ValueExists(Ident))
            result = TRegistry::ReadString(Ident);
    });
    return result;
}

int32_t TRegIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default)
{
    int32_t result = Default;
    InSubKey(Section, false, [&] {
        if (GetDataType(Ident) == rdInteger) {
            result = TRegistry::ReadInteger(Ident);
            return;
        }
        if (!ValueExists(Ident))
            return;
        const std::string text = TRegistry::ReadString(Ident);
        int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must parse, or Default stays: "12" gives 12, "12x" stops at the 'x', ""
        // parses nothing, and a number outside 32 bits reports an error.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty())
            result = value;
    });
    return result;
}

bool TRegIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default)
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    if (!InSubKey(Section, true, [&] { TRegistry::WriteString(Ident, Value); }))
        throw ERegistryException("Не удалось создать раздел реестра \"" + Section + "\"");
}

void TRegIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value)
{
    WriteString(Section, Ident, std::to_string(Value));
}

void TRegIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? "1" : "0");
}
