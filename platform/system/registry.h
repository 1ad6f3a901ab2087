#pragma once
// The settings registry: keys that hold named values and subkeys, in two
// hives, the current user's and the machine's.
//
// Each hive is one INI file: the user's in the XDG config folder, the
// machine's in the system's config folder. A hive that cannot be written
// (the machine's, for an ordinary user) is still read; creating keys and
// writing values there fails.
//
// Key paths use "\" between keys; a path beginning with "\" starts at the
// hive's root, any other path at the open key. Key and value names match
// without regard to case and keep the case they were first written with; a
// name may hold "/". A key exists as soon as it is created, also while it
// holds nothing. Values are strings, 32-bit integers or binary data, and
// keep their kind.

#include "platform/system/exceptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSettings;

enum class TRegistryHive { CurrentUser, LocalMachine };

// What an open key allows: reading only, or reading and writing.
enum class TRegAccess { Read, AllAccess };

enum TRegDataType { rdUnknown, rdString, rdInteger, rdBinary };

// A value could not be read or written as asked.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// Replaces the file of Hive, e.g. by one in a test's scratch folder; a
// ReadOnly hive is read but never written. nullopt restores the real file.
void SetRegistryFileOverride(TRegistryHive Hive, std::optional<std::string> FileName, bool ReadOnly = false);

// The file that holds Hive.
std::string RegistryFileName(TRegistryHive Hive);

// A cursor on one hive with at most one open key. Changes reach the file
// at CloseKey and at destruction.
class TRegistry {
public:
    explicit TRegistry(TRegistryHive RootKey = TRegistryHive::CurrentUser);
    virtual ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    TRegistryHive RootKey() const { return Root; }
    // Switches the hive; the open key is closed.
    void SetRootKey(TRegistryHive Value);

    TRegAccess Access() const { return access_; }
    // Applies to keys opened from now on.
    void SetAccess(TRegAccess Value) { access_ = Value; }

    // Whether a key is open, and its path from the root (without the
    // leading "\"; the case as stored).
    bool HasCurrentKey() const { return Current.has_value(); }
    std::string CurrentPath() const;

    // Opens Key, creating it (and missing parents) when CanCreate; false
    // when it is missing and may not be created or the hive cannot be
    // written.
    bool OpenKey(const std::string& Key, bool CanCreate);
    // Opens an existing Key for reading only.
    bool OpenKeyReadOnly(const std::string& Key);
    void CloseKey();

    bool CreateKey(const std::string& Key);
    bool KeyExists(const std::string& Key) const;
    // Deletes Key with everything below it; false when it is missing or
    // the hive cannot be written.
    bool DeleteKey(const std::string& Key);
    // Copies OldName to NewName (both with everything below them) and, when
    // Delete, removes OldName. Nothing happens when NewName exists.
    void MoveKey(const std::string& OldName, const std::string& NewName, bool Delete);

    // The names of the open key's subkeys and values, sorted.
    std::vector<std::string> GetKeyNames() const;
    std::vector<std::string> GetValueNames() const;

    bool ValueExists(const std::string& Name) const;
    bool DeleteValue(const std::string& Name);
    void RenameValue(const std::string& OldName, const std::string& NewName);
    // rdUnknown when the value is missing.
    TRegDataType GetDataType(const std::string& Name) const;

    // A missing string reads as empty; another kind raises.
    std::string ReadString(const std::string& Name) const;
    // A missing value or another kind raises.
    int32_t ReadInteger(const std::string& Name) const;
    // Copies the binary data into Buffer and returns its size; 0 when the
    // value is missing. Data of another kind, or more than BufSize bytes,
    // raises.
    int32_t ReadBinaryData(const std::string& Name, void* Buffer, int32_t BufSize) const;

    // Writing needs an open key and a writable hive, or raises.
    void WriteString(const std::string& Name, const std::string& Value);
    void WriteInteger(const std::string& Name, int32_t Value);
    void WriteBinaryData(const std::string& Name, const void* Buffer, int32_t BufSize);

protected:
    // Runs Action with the subkey Key of the open key open (created first
    // when CanCreate), then returns to the open key, also when Action
    // raises. False, and Action not run, without an open key or when Key
    // cannot be opened.
    bool InSubKey(const std::string& Key, bool CanCreate, const std::function<void()>& Action);

private:
    std::optional<std::string> ResolveKey(const std::string& Key) const;
    std::optional<std::string> ResolveValue(const std::string& Name) const;
    std::optional<std::string> CreatePath(const std::string& Key);
    void WriteValue(const std::string& Name, const std::string& Stored);
    std::string StoredValue(const std::string& Name) const;
    bool Writable() const;
    void Flush();

    TRegistryHive Root;
    TRegAccess access_ = TRegAccess::AllAccess;
    std::unique_ptr<QSettings> Settings;
    std::optional<std::string> Current;
    bool currentWritable_ = false;
};
