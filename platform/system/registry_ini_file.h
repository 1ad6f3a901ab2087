#pragma once
// A registry key used like an INI file: its subkeys are sections, their
// values the entries. Integers and Booleans are kept as decimal text ("1"
// and "0" for Booleans), and a missing section or entry reads as the
// caller's default.

#include "platform/system/registry.h"

class TRegIniFile : public TRegistry {
public:
    // Opens FileName (a key path from the root of the current user's hive),
    // creating it.
    explicit TRegIniFile(const std::string& FileName);

    // The key path given at creation.
    const std::string& FileName() const { return fileName_; }

    // A missing section or entry, or no open key, gives Default.
    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default);
    // Reads an integer value, or a string of decimal text; text that is not
    // a decimal integer gives Default too.
    int32_t ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default);
    bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);

    // Creates the section when missing; raises ERegistryException when it
    // cannot be created or written.
    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
    void WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value);
    void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

    using TRegistry::ReadString;
    using TRegistry::ReadInteger;
    using TRegistry::WriteString;
    using TRegistry::WriteInteger;

private:
    std::string fileName_;
};
