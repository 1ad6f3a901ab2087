/*
 * Keeps a registry of keys and typed values for two hives in INI files through QSettings. Each
 * TRegistry opens its hive's file in SetRootKey and keeps the escaped group path of the open key
 * in Current, along with whether that key may be written. ResolveKey matches key names one segment
 * at a time without regard to case, and CreatePath also makes the segments that are missing. Value
 * calls act only on an open key and go through StoredValue and WriteValue, which read and write
 * the kind-prefixed text. Changes reach the file in Flush, which CloseKey, SetRootKey and the
 * destructor call.
 */
#include "platform/system/registry.h"

#include <QByteArray>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>

// How a hive lies in its INI file. A key is a settings group; the group
// path is made of the key names, each with "%", "/" and "\" written as
// "%25", "%2F" and "%5C" (and a leading "." as "%2E"). A value is an entry
// of its key's group named "." and the escaped value name, so values and
// subkeys never share a name. The entry "%" marks a key as existing, so
// that an empty key survives. A value's text is its kind and its data:
// "sz:" and the string, "dword:" and the decimal integer, "hex:" and the
// bytes in hexadecimal.

namespace {

// An empty FileName means the default path. ReadOnly makes Writable false even when the file
// itself could be written.
struct THiveFile {
    std::optional<std::string> FileName;
    bool ReadOnly = false;
};

// Two static slots shared by every TRegistry: CurrentUser uses the first, any other hive the
// second. A registry reads its slot's file name only in SetRootKey.
THiveFile& Override(TRegistryHive Hive)
{
    static THiveFile files[2];
    return files[Hive == TRegistryHive::CurrentUser ? 0 : 1];
}

const QString KeyMarker = QStringLiteral("%");
const QString StringKind = QStringLiteral("sz:");
const QString IntegerKind = QStringLiteral("dword:");
const QString BinaryKind = QStringLiteral("hex:");

// Escapes only these three characters. So "a/b" is stored as "a%2Fb" and is not taken by QSettings
// as a group separator.
QString Escaped(const QString& Name)
{
    QString result;
    for (const QChar c : Name) {
        if (c == u'%')
            result += QStringLiteral("%25");
        else if (c == u'/')
            result += QStringLiteral("%2F");
        else if (c == u'\\')
            result += QStringLiteral("%5C");
        else
            result += c;
    }
    return result;
}

// Decodes a "%" followed by two hex digits, so "a%2Fb" gives "a/b". The size check needs both
// digits present: "%2" at the end, or the lone marker "%", is kept as it is.
QString Unescaped(const QString& Stored)
{
    QString result;
    for (qsizetype i = 0; i < Stored.size(); ++i) {
        bool hex = false;
        const uint code = Stored[i] == u'%' ? Stored.mid(i + 1, 2).toUInt(&hex, 16) : 0;
        if (hex && i + 2 < Stored.size()) {
            result += QChar(static_cast<char16_t>(code));
            i += 2;
        } else {
            result += Stored[i];
        }
    }
    return result;
}

// A leading dot is escaped so that a key's group never starts with "." as value entries do. For
// example ".x" becomes "%2Ex", which Unescaped turns back into ".x".
QString KeyGroupName(const QString& Name)
{
    QString escaped = Escaped(Name);
    if (escaped.startsWith(u'.'))
        escaped.replace(0, 1, QStringLiteral("%2E"));
    return escaped;
}

// The value "Size" is stored as the entry ".Size".
QString ValueEntryName(const QString& Name)
{
    return u'.' + Escaped(Name);
}

// The hive root is the empty group, so joining onto it gives just the child.
QString Joined(const QString& Group, const QString& Child)
{
    return Group.isEmpty() ? Child : Group + u'/' + Child;
}

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// The group is left again before returning, so every caller keeps working with full paths from the
// root.
QStringList Children(QSettings& Settings, const QString& Group, bool Groups)
{
    Settings.beginGroup(Group);
    QStringList names = Groups ? Settings.childGroups() : Settings.childKeys();
    Settings.endGroup();
    return names;
}

// The stored child (a group, or a value entry) whose name matches Name
// without regard to case.
std::optional<QString> FindChild(QSettings& Settings, const QString& Group, const QString& Name, bool Groups)
{
    // Gives the first child that matches, in its stored spelling. So looking up "size" finds
    // ".Size", and later writes keep the existing case.
    for (const QString& child : Children(Settings, Group, Groups)) {
        // When values are listed, entries not starting with "." (such as the "%" marker) are
        // skipped.
        if (!Groups && !child.startsWith(u'.'))
            continue;
        const QString name = Unescaped(Groups ? child : child.mid(1));
        if (name.compare(Name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return std::nullopt;
}

// Empty segments are dropped, so "\A\\B\" gives A and B. Whether a key starts at the root is
// decided by callers from its first character.
QStringList KeySegments(const std::string& Key)
{
    return Q(Key).split(u'\\', Qt::SkipEmptyParts);
}

[[noreturn]] void RaiseDataTypeError(const std::string& Name)
{
    throw ERegistryException("Недопустимый тип данных параметра реестра \"" + Name + "\"");
}

[[noreturn]] void RaiseReadError(const std::string& Name)
{
    throw ERegistryException("Ошибка чтения параметра реестра \"" + Name + "\"");
}

[[noreturn]] void RaiseWriteError(const std::string& Name)
{
    throw ERegistryException("Ошибка записи параметра реестра \"" + Name + "\"");
}

std::string DefaultFileName(TRegistryHive Hive)
{
    if (Hive == TRegistryHive::CurrentUser)
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString()
               + "/KelvoSoft/registry.ini";
    // The system's configuration folder: the last of the XDG search list.
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // With only one folder in the search list there is no system entry to take, so /etc/xdg is
    // used.
    const QString folder = folders.size() > 1 ? folders.last() : QStringLiteral("/etc/xdg");
    return folder.toStdString() + "/KelvoSoft/registry.ini";
}

} // namespace

void SetRegistryFileOverride(TRegistryHive Hive, std::optional<std::string> FileName, bool ReadOnly)
{
    Override(Hive) = {std::move(FileName), ReadOnly};
}

std::string RegistryFileName(TRegistryHive Hive)
{
    return Override(Hive).FileName.value_or(DefaultFileName(Hive));
}

TRegistry::TRegistry(TRegistryHive RootKey) : Root(RootKey)
{
    // SetRootKey calls CloseKey while Settings is still empty; Flush skips a null Settings.
    SetRootKey(RootKey);
}

TRegistry::~TRegistry()
{
    Flush();
}

void TRegistry::SetRootKey(TRegistryHive Value)
{
    CloseKey();
    Root = Value;
    // The file name is taken here, so a later SetRegistryFileOverride leaves this registry on its
    // old file until SetRootKey runs again.
    Settings = std::make_unique<QSettings>(Q(RegistryFileName(Root)), QSettings::IniFormat);
    Settings->setFallbacksEnabled(false);
}

std::string TRegistry::CurrentPath() const
{
    if (!Current)
        return {};
    // Current holds escaped names joined by "/". They are turned back into backslash-separated
    // names, so "A/a%2Fb" gives "A\a/b".
    QStringList names = Q(*Current).split(u'/', Qt::SkipEmptyParts);
    for (QString& name : names)
        name = Unescaped(name);
    return names.join(u'\\').toStdString();
}

bool TRegistry::Writable() const
{
    return !Override(Root).ReadOnly && Settings->isWritable();
}

std::optional<std::string> TRegistry::ResolveKey(const std::string& Key) const
{
    QString group;
    // A leading backslash starts from the hive root; otherwise the path starts from the open key,
    // or from the root when none is open. An empty Key resolves to the starting group itself.
    if (Key.empty() || Key[0] != '\\') {
        if (Current)
            group = Q(*Current);
    }
    for (const QString& name : KeySegments(Key)) {
        const std::optional<QString> child = FindChild(*Settings, group, name, true);
        if (!child)
            return std::nullopt;
        group = Joined(group, *child);
    }
    return group.toStdString();
}

std::optional<std::string> TRegistry::CreatePath(const std::string& Key)
{
    QString group;
    if ((Key.empty() || Key[0] != '\\') && Current)
        group = Q(*Current);
    for (const QString& name : KeySegments(Key)) {
        if (const std::optional<QString> child = FindChild(*Settings, group, name, true)) {
            group = Joined(group, *child);
            continue;
        }
        // Only a missing segment needs a writable file. So an existing path is still found with
        // creation allowed in a read-only file.
        if (!Writable())
            return std::nullopt;
        group = Joined(group, KeyGroupName(name));
        // The marker entry makes the new group exist even with no values; creating "A\B" in an
        // empty hive writes "A/%" and "A/B/%".
        Settings->setValue(Joined(group, KeyMarker), QString());
    }
    return group.toStdString();
}

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate)
{
    // Without AllAccess, CanCreate is ignored and the key must already exist.
    const bool mayCreate = CanCreate && access_ == TRegAccess::AllAccess;
    const std::optional<std::string> group = mayCreate ? CreatePath(Key) : ResolveKey(Key);
    if (!group)
        return false;
    // The path is resolved from the old Current first and the key is closed only on success, so a
    // failed open keeps the previous key open.
    CloseKey();
    Current = group;
    // Whether the key may be written is fixed here, at opening; value writes check this flag
    // rather than the file.
    currentWritable_ = access_ == TRegAccess::AllAccess && Writable();
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key)
{
    access_ = TRegAccess::Read;
    return OpenKey(Key, false);
}

void TRegistry::CloseKey()
{
    Flush();
    Current.reset();
    currentWritable_ = false;
}

void TRegistry::Flush()
{
    if (Settings)
        Settings->sync();
}

// Runs Action with Current set to a subkey of the open key and restores Current afterwards, even
// when Action throws. With no open key, or with a key that starts at the root, it gives false and
// never runs Action.
bool TRegistry::InSubKey(const std::string& Key, bool CanCreate, const std::function<void()>& Action)
{
    if (!Current || (!Key.empty() && Key[0] == '\\'))
        return false;
    const std::optional<std::string> group = CanCreate && currentWritable_ ? CreatePath(Key) : ResolveKey(Key);
    if (!group)
        return false;
    const std::string saved = *Current;
    Current = group;
    try {
        Action();
    } catch (...) {
        Current = saved;
        throw;
    }
    Current = saved;
    return true;
}

bool TRegistry::CreateKey(const std::string& Key)
{
    return access_ == TRegAccess::AllAccess && CreatePath(Key).has_value();
}

bool TRegistry::KeyExists(const std::string& Key) const
{
    return ResolveKey(Key).has_value();
}

bool TRegistry::DeleteKey(const std::string& Key)
{
    const std::optional<std::string> group = ResolveKey(Key);
    // An empty group is the hive root, which is never deleted, e.g. for DeleteKey("\").
    if (!group || group->empty() || access_ != TRegAccess::AllAccess || !Writable())
        return false;
    Settings->remove(Q(*group));
    return true;
}

// Does nothing when the source is missing or the target exists. allKeys lists every entry below
// the source, including subkeys and markers, so the whole subtree is copied as stored text before
// the optional removal.
void TRegistry::MoveKey(const std::string& OldName, const std::string& NewName, bool Delete)
{
    const std::optional<std::string> from = ResolveKey(OldName);
    if (!from || KeyExists(NewName))
        return;
    const std::optional<std::string> to = CreatePath(NewName);
    if (!to)
        RaiseWriteError(NewName);
    Settings->beginGroup(Q(*from));
    const QStringList entries = Settings->allKeys();
    Settings->endGroup();
    for (const QString& entry : entries)
        Settings->setValue(Joined(Q(*to), entry), Settings->value(Joined(Q(*from), entry)));
    if (Delete)
        Settings->remove(Q(*from));
}

std::vector<std::string> TRegistry::GetKeyNames() const
{
    std::vector<std::string> names;
    if (!Current)
        return names;
    // Names come back unescaped, in the spelling they were stored with.
    for (const QString& child : Children(*Settings, Q(*Current), true))
        names.push_back(Unescaped(child).toStdString());
    return names;
}

std::vector<std::string> TRegistry::GetValueNames() const
{
    std::vector<std::string> names;
    if (!Current)
        return names;
    for (const QString& child : Children(*Settings, Q(*Current), false)) {
        if (child.startsWith(u'.'))
            names.push_back(Unescaped(child.mid(1)).toStdString());
    }
    return names;
}

std::optional<std::string> TRegistry::ResolveValue(const std::string& Name) const
{
    if (!Current)
        return std::nullopt;
    const std::optional<QString> entry = FindChild(*Settings, Q(*Current), Q(Name), false);
    if (!entry)
        return std::nullopt;
    return Joined(Q(*Current), *entry).toStdString();
}

bool TRegistry::ValueExists(const std::string& Name) const
{
    return ResolveValue(Name).has_value();
}

bool TRegistry::DeleteValue(const std::string& Name)
{
    const std::optional<std::string> entry = ResolveValue(Name);
    if (!entry || !currentWritable_)
        return false;
    Settings->remove(Q(*entry));
    return true;
}

void TRegistry::RenameValue(const std::string& OldName, const std::string& NewName)
{
    const std::optional<std::string> entry = ResolveValue(OldName);
    if (!entry || ValueExists(NewName))
        return;
    // Copies the stored text with its kind prefix, then deletes the old name. If the key is not
    // writable, WriteValue throws first and the old value stays.
    WriteValue(NewName, StoredValue(OldName));
    DeleteValue(OldName);
}

std::string TRegistry::StoredValue(const std::string& Name) const
{
    const std::optional<std::string> entry = ResolveValue(Name);
    // A missing value gives empty text, which GetDataType reports as rdUnknown.
    return entry ? Settings->value(Q(*entry)).toString().toStdString() : std::string();
}

TRegDataType TRegistry::GetDataType(const std::string& Name) const
{
    const QString stored = Q(StoredValue(Name));
    if (stored.startsWith(StringKind))
        return rdString;
    if (stored.startsWith(IntegerKind))
        return rdInteger;
    if (stored.startsWith(BinaryKind))
        return rdBinary;
    return rdUnknown;
}

std::string TRegistry::ReadString(const std::string& Name) const
{
    // A missing string reads as empty with no error, while a missing integer throws; a value of
    // another kind throws the type error. "sz:abc" gives "abc".
    if (!ValueExists(Name))
        return {};
    if (GetDataType(Name) != rdString)
        RaiseDataTypeError(Name);
    return StoredValue(Name).substr(StringKind.size());
}

int32_t TRegistry::ReadInteger(const std::string& Name) const
{
    if (!ValueExists(Name))
        RaiseReadError(Name);
    if (GetDataType(Name) != rdInteger)
        RaiseDataTypeError(Name);
    bool ok = false;
    // "dword:-5" gives -5. Text outside the 32-bit range fails toInt and throws the read error.
    const int32_t value = Q(StoredValue(Name)).mid(IntegerKind.size()).toInt(&ok);
    if (!ok)
        RaiseReadError(Name);
    return value;
}

int32_t TRegistry::ReadBinaryData(const std::string& Name, void* Buffer, int32_t BufSize) const
{
    // A missing value gives 0 bytes. "hex:0a0b" gives the two bytes 0x0a and 0x0b, and a buffer
    // smaller than the data throws before anything is copied.
    if (!ValueExists(Name))
        return 0;
    if (GetDataType(Name) != rdBinary)
        RaiseDataTypeError(Name);
    const QByteArray data = QByteArray::fromHex(Q(StoredValue(Name)).mid(BinaryKind.size()).toLatin1());
    if (data.size() > BufSize)
        RaiseReadError(Name);
    if (!data.isEmpty())
        std::memcpy(Buffer, data.constData(), static_cast<size_t>(data.size()));
    return static_cast<int32_t>(data.size());
}

void TRegistry::WriteValue(const std::string& Name, const std::string& Stored)
{
    if (!Current || !currentWritable_)
        RaiseWriteError(Name);
    const std::optional<std::string> entry = ResolveValue(Name);
    // An existing value is overwritten under its stored spelling, so writing "size" replaces
    // ".Size" instead of adding an entry that differs only in case.
    Settings->setValue(entry ? Q(*entry) : Joined(Q(*Current), ValueEntryName(Q(Name))), Q(Stored));
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value)
{
    WriteValue(Name, StringKind.toStdString() + Value);
}

void TRegistry::WriteInteger(const std::string& Name, int32_t Value)
{
    WriteValue(Name, IntegerKind.toStdString() + std::to_string(Value));
}

void TRegistry::WriteBinaryData(const std::string& Name, const void* Buffer, int32_t BufSize)
{
    // A negative BufSize writes an empty "hex:" value.
    const QByteArray data(static_cast<const char*>(Buffer), std::max(BufSize, 0));
    WriteValue(Name, BinaryKind.toStdString() + data.toHex().toStdString());
}
