/*
 * Implements TStorage's manager lookup and its typed reads and writes over two registry-ini files,
 * one in the current user's hive and one in the local machine's. Each file is opened on first use
 * and kept until FreeFiles. Reads take the machine value as the default of the user's value.
 * Writes go to the user's file and, when the manager asks for it, also to the machine's. Integers
 * and bools pass through the string writer. Notification and the two stored-prop helpers keep
 * StoredProps pointing at live components of the owner.
 */
#include "foundation/storage/storage.h"

#include "foundation/storage/storage_manager.h"

#include <algorithm>

namespace {

// Whether Entry splits into a component name and a property name.
bool IsPropEntry(const std::string& Entry)
{
    // Needs a non-empty name before the first dot and at least one character after it.
    // "Edit1.Text" and "a.b.c" qualify. ".Text", "Edit1." and "Edit1" do not.
    const size_t dot = Entry.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < Entry.size();
}

} // namespace

TStorage::TStorage(TComponent* AOwner) : TComponent(AOwner) {}

TStorage::~TStorage()
{
    // Active is cleared before unhooking so that the form's handlers no longer call Save or
    // Restore through this storage.
    Active = false;
    UnhookForm();
}

void TStorage::SetManagerName(const std::string& Value)
{
    const std::vector<TStorageManager*>& managers = StorageManagers();
    const bool known = std::any_of(managers.begin(), managers.end(),
                                   [&](const TStorageManager* m) { return m->ManagerName() == Value; });
    // The match is exact and case-sensitive. An empty name is kept only when some manager bears
    // the empty name.
    managerName_ = known ? Value : std::string();
}

TStorageManager* TStorage::GetManager() const
{
    const std::vector<TStorageManager*>& managers = StorageManagers();
    if (managers.empty())
        return nullptr;
    // Search order: managers owned by the storage's own owner first, then the global list, then
    // the first listed manager as a fallback.
    if (Owner()) {
        for (int i = 0; i < Owner()->ComponentCount(); ++i) {
            auto* manager = dynamic_cast<TStorageManager*>(Owner()->Components(i));
            if (manager && manager->ManagerName() == managerName_)
                return manager;
        }
    }
    const auto named = std::find_if(managers.begin(), managers.end(),
                                    [&](const TStorageManager* m) { return m->ManagerName() == managerName_; });
    return named != managers.end() ? *named : managers.front();
}

bool TStorage::GetStoreToLocalMachine() const
{
    const TStorageManager* manager = GetManager();
    return manager && manager->StoreToLocalMachine;
}

std::string TStorage::GetRegistryKey() const
{
    const TStorageManager* manager = GetManager();
    // The fallback key ends with a backslash, so "Forms" becomes a key of its own.
    return (manager ? manager->GetRegistryKey(Plugin) : std::string("Software\\Company\\Product\\")) + "Forms";
}

void TStorage::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Only removals matter. While the storage itself is being destroyed, its list goes with it and
    // is left alone.
    if (Operation != opRemove || (ComponentState() & csDestroying))
        return;
    std::erase_if(StoredProps, [&](const TStoredProp& prop) { return prop.Component == AComponent; });
    // A removed manager makes the kept name be checked again against the manager list, which
    // clears it when no listed manager bears it.
    if (dynamic_cast<TStorageManager*>(AComponent))
        SetManagerName(managerName_);
}

void TStorage::ResolveStoredProps()
{
    // Works in three passes: drop malformed entries, look up the part before the first dot among
    // the owner's components, then drop the entries whose lookup found nothing. Without an owner,
    // every entry is removed.
    std::erase_if(StoredProps, [](const TStoredProp& prop) { return !IsPropEntry(prop.Entry); });
    for (TStoredProp& prop : StoredProps) {
        const std::string name = prop.Entry.substr(0, prop.Entry.find('.'));
        prop.Component = Owner() ? Owner()->FindComponent(name) : nullptr;
    }
    std::erase_if(StoredProps, [](const TStoredProp& prop) { return prop.Component == nullptr; });
}

void TStorage::RenameStoredProps()
{
    std::erase_if(StoredProps, [](const TStoredProp& prop) { return prop.Component == nullptr || !IsPropEntry(prop.Entry); });
    // Keeps the suffix from the first dot on. A component renamed from "Edit1" to "NameEdit" turns
    // "Edit1.Text" into "NameEdit.Text".
    for (TStoredProp& prop : StoredProps)
        prop.Entry = prop.Component->Name() + prop.Entry.substr(prop.Entry.find('.'));
}

TRegIniFile& TStorage::UserFile()
{
    // Save and Restore free both files when they finish, so the next use computes the key afresh
    // and follows the manager in effect at that time.
    if (!userFile_)
        userFile_ = std::make_unique<TRegIniFile>(GetRegistryKey());
    return *userFile_;
}

TRegIniFile& TStorage::MachineFile()
{
    if (!machineFile_) {
        // Opening the path in the user's hive first makes it there too, as
        // the user's file would.
        machineFile_ = std::make_unique<TRegIniFile>(GetRegistryKey());
        // The root is switched to the machine's hive after the file is made. OpenKey with create
        // set then makes the same path exist there.
        machineFile_->SetRootKey(TRegistryHive::LocalMachine);
        machineFile_->OpenKey(machineFile_->FileName(), true);
    }
    return *machineFile_;
}

void TStorage::FreeFiles()
{
    userFile_.reset();
    machineFile_.reset();
}

int32_t TStorage::ReadSectionInteger(const std::string& Section, const std::string& Name, int32_t Default)
{
    // The user's hive wins, then the machine's, then Default. Example: machine 5, user value
    // missing, Default 0 gives 5.
    const int32_t machine = MachineFile().ReadInteger(Section, Name, Default);
    return UserFile().ReadInteger(Section, Name, machine);
}

std::string TStorage::ReadSectionString(const std::string& Section, const std::string& Name,
                                        const std::string& Default)
{
    const std::string machine = MachineFile().ReadString(Section, Name, Default);
    return UserFile().ReadString(Section, Name, machine);
}

bool TStorage::ReadSectionBool(const std::string& Section, const std::string& Name, bool Default)
{
    // Any nonzero stored integer reads as true. Default is passed to the integer read as 1 or 0.
    return ReadSectionInteger(Section, Name, Default ? 1 : 0) != 0;
}

namespace {

// Reads Name in the subkey Section of File, then reopens the file's own key
// with full access, also when the read raised. False when Section could not
// be opened.
bool ReadBinaryIn(TRegIniFile& File, const std::string& Section, const std::string& Name, void* Buffer,
                  int32_t BufSize, int32_t& Count)
{
    if (!File.HasCurrentKey() || !File.OpenKeyReadOnly(Section)) {
        // Access is set back to full on this path too, so the file leaves in full-access mode on
        // every path.
        File.SetAccess(TRegAccess::AllAccess);
        return false;
    }
    // The guard's destructor runs both on return and when ReadBinaryData raises. It reopens the
    // file's own key by absolute path, "\\" + FileName, so that later section reads and writes
    // start from that key again.
    struct TReopen {
        TRegIniFile& File;
        ~TReopen()
        {
            File.SetAccess(TRegAccess::AllAccess);
            File.OpenKey("\\" + File.FileName(), false);
        }
    } reopen{File};
    // Count is set only when the section opened. Otherwise the caller's value stays.
    Count = File.ReadBinaryData(Name, Buffer, BufSize);
    return true;
}

// Writes Name in the subkey Section of File (made when missing), then
// reopens the file's own key. False when Section could not be opened.
bool WriteBinaryIn(TRegIniFile& File, const std::string& Section, const std::string& Name, const void* Buffer,
                   int32_t BufSize)
{
    // Unlike the read helper, access is not changed here. OpenKey with create set makes the
    // section when it is missing.
    if (!File.HasCurrentKey() || !File.OpenKey(Section, true))
        return false;
    struct TReopen {
        TRegIniFile& File;
        ~TReopen() { File.OpenKey("\\" + File.FileName(), false); }
    } reopen{File};
    File.WriteBinaryData(Name, Buffer, BufSize);
    return true;
}

} // namespace

int32_t TStorage::ReadSectionBinary(const std::string& Section, const std::string& Name, void* Buffer,
                                    int32_t BufSize)
{
    int32_t count = 0;
    // A section of the user's hive hides the machine's, even without the value.
    if (!ReadBinaryIn(UserFile(), Section, Name, Buffer, BufSize, count))
        ReadBinaryIn(MachineFile(), Section, Name, Buffer, BufSize, count);
    // count stays 0 when neither hive's section opens.
    return count;
}

void TStorage::WriteSectionInteger(const std::string& Section, const std::string& Name, int32_t Value)
{
    // Because integers are stored as text, a value written here can also be read back with
    // ReadSectionString.
    WriteSectionString(Section, Name, std::to_string(Value));
}

void TStorage::WriteSectionString(const std::string& Section, const std::string& Name, const std::string& Value)
{
    // A failure of the user's write is not caught and propagates. Only the machine copy is
    // optional.
    UserFile().WriteString(Section, Name, Value);
    if (!GetStoreToLocalMachine())
        return;
    try {
        MachineFile().WriteString(Section, Name, Value);
    } catch (const ERegistryException&) {
        // The machine's hive is often closed to the user; its copy is only
        // a default for others, so the user's value is enough.
    }
}

void TStorage::WriteSectionBool(const std::string& Section, const std::string& Name, bool Value)
{
    // true and false are stored as the text "1" and "0".
    WriteSectionInteger(Section, Name, Value ? 1 : 0);
}

void TStorage::WriteSectionBinary(const std::string& Section, const std::string& Name, const void* Buffer,
                                  int32_t BufSize)
{
    // When the user's section cannot be opened, nothing is written there, but the machine copy is
    // still attempted.
    WriteBinaryIn(UserFile(), Section, Name, Buffer, BufSize);
    if (!GetStoreToLocalMachine())
        return;
    try {
        WriteBinaryIn(MachineFile(), Section, Name, Buffer, BufSize);
    } catch (const ERegistryException&) {
        // As for strings: the machine's copy is optional.
    }
}

// Each of these forwards to its Section variant using GetSectionName: the class name taken when
// the form was hooked, else the owner form's class, else "TUniversalForm".
int32_t TStorage::ReadInteger(const std::string& Name, int32_t Default)
{
    return ReadSectionInteger(GetSectionName(), Name, Default);
}

std::string TStorage::ReadString(const std::string& Name, const std::string& Default)
{
    return ReadSectionString(GetSectionName(), Name, Default);
}

bool TStorage::ReadBool(const std::string& Name, bool Default)
{
    return ReadSectionBool(GetSectionName(), Name, Default);
}

void TStorage::ReadBinary(const std::string& Name, void* Buffer, int32_t BufSize)
{
    // The byte count returned by ReadSectionBinary is dropped here.
    ReadSectionBinary(GetSectionName(), Name, Buffer, BufSize);
}

void TStorage::WriteInteger(const std::string& Name, int32_t Value)
{
    WriteSectionInteger(GetSectionName(), Name, Value);
}

void TStorage::WriteString(const std::string& Name, const std::string& Value)
{
    WriteSectionString(GetSectionName(), Name, Value);
}

void TStorage::WriteBool(const std::string& Name, bool Value)
{
    WriteSectionBool(GetSectionName(), Name, Value);
}

void TStorage::WriteBinary(const std::string& Name, const void* Buffer, int32_t BufSize)
{
    WriteSectionBinary(GetSectionName(), Name, Buffer, BufSize);
}

std::string TStorage::PropsReadString(const std::string& Section, const std::string& Name,
                                      const std::string& Default)
{
    // Stored properties therefore get the same two-hive lookup and write-through as every other
    // string.
    return ReadSectionString(Section, Name, Default);
}

void TStorage::PropsWriteString(const std::string& Section, const std::string& Name, const std::string& Value)
{
    WriteSectionString(Section, Name, Value);
}
