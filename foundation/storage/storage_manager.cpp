/*
 * Keeps a process-wide list of every live TStorageManager and checks each part of the registry key
 * a manager builds. The constructor picks a default name that no sibling manager of the same owner
 * bears and adds the manager to the list; the destructor takes it out again.
 * ApplicationRegistryKey picks one listed manager and asks it for its key without plug-in and
 * section.
 */
#include "foundation/storage/storage_manager.h"

#include "platform/system/exceptions.h"

#include <algorithm>

namespace {

// The managers still alive when the program ends are freed with the list.
struct TManagerList {
    std::vector<TStorageManager*> Managers;
    ~TManagerList()
    {
        // Each delete runs ~TStorageManager, which erases that manager from this same vector, so
        // the list shrinks by one manager per pass until it is empty.
        while (!Managers.empty())
            delete Managers.back();
    }
};

// A function-local static is built on its first call, so the list exists before the first manager
// adds itself.
TManagerList& List()
{
    static TManagerList list;
    return list;
}

[[noreturn]] void Refuse(const std::string& Message)
{
    throw Exception(Message);
}

std::string Quoted(const std::string& Value)
{
    return "\"" + Value + "\"";
}

bool HasBackslash(const std::string& Value)
{
    return Value.find('\\') != std::string::npos;
}

} // namespace

TStorageManager::TStorageManager(TComponent* AOwner) : TComponent(AOwner)
{
    // Tries StorageManager1, StorageManager2 and so on; with siblings already named
    // StorageManager1 and StorageManager2 the new one becomes StorageManager3. The bare name
    // StorageManager is never chosen here.
    int number = 1;
    while (NameTaken("StorageManager" + std::to_string(number)))
        ++number;
    managerName_ = "StorageManager" + std::to_string(number);
    List().Managers.push_back(this);
}

bool TStorageManager::NameTaken(const std::string& Value) const
{
    // Without an owner there are no siblings, so every name counts as free.
    if (!Owner())
        return false;
    for (int i = 0; i < Owner()->ComponentCount(); ++i) {
        const auto* other = dynamic_cast<const TStorageManager*>(Owner()->Components(i));
        if (other && other != this && other->managerName_ == Value)
            return true;
    }
    return false;
}

TStorageManager::~TStorageManager()
{
    std::erase(List().Managers, this);
}

void TStorageManager::SetManagerName(const std::string& Value)
{
    if (Value == managerName_)
        return;
    if (Value.empty())
        Refuse("Менеджер хранилищ не может иметь пустое имя");
    if (NameTaken(Value))
        Refuse("Имя менеджера хранилищ " + Quoted(Value) + " уже используется");
    managerName_ = Value;
}

void TStorageManager::SetCompany(const std::string& Value)
{
    if (Value.empty() || HasBackslash(Value))
        Refuse("Недопустимый название компании " + Quoted(Value)
               + "\n(название не должно включать символ \"\\\")");
    company_ = Value;
}

void TStorageManager::SetProduct(const std::string& Value)
{
    if (Value.empty() || HasBackslash(Value))
        Refuse("Недопустимый название продукта " + Quoted(Value)
               + "\n(название не должно включать символ \"\\\")");
    product_ = Value;
}

void TStorageManager::SetVersion(const std::string& Value)
{
    if (HasBackslash(Value))
        Refuse("Недопустимая версия продукта " + Quoted(Value) + "\n(версия не должна включать символ \"\\\")");
    version_ = Value;
}

void TStorageManager::SetPlugin(const std::string& Value)
{
    if (HasBackslash(Value))
        Refuse("Недопустимое имя встраиваемого модуля " + Quoted(Value)
               + "\n(имя не должно включать символ \"\\\")");
    plugin_ = Value;
}

void TStorageManager::SetSection(const std::string& Value)
{
    // A single backslash inside is allowed and gives nested keys: "A\B" passes, while "\A", "A\"
    // and "A\\B" are refused. An empty section passes and adds nothing to the key.
    if (Value.starts_with('\\') || Value.ends_with('\\') || Value.find("\\\\") != std::string::npos)
        Refuse("Недопустимая секция в реестре " + Quoted(Value)
               + "\n(секция не должно включать символ \"\\\" вначале и\nв конце строки, а также двойных "
                 "символов \"\\\\\")");
    section_ = Value;
}

std::string TStorageManager::GetRegistryKey(bool WithPluginAndSection) const
{
    // With Company "C", Product "P", Version "2", Plugin "X" and Section "S" this yields
    // "Software\C\P\2\Plug-ins\X\S\"; with WithPluginAndSection false it yields "Software\C\P\2\".
    std::string key = "Software\\" + company_ + "\\" + product_ + "\\";
    if (!version_.empty())
        key += version_ + "\\";
    if (WithPluginAndSection && !plugin_.empty())
        key += "Plug-ins\\" + plugin_ + "\\";
    if (WithPluginAndSection && !section_.empty())
        key += section_ + "\\";
    return key;
}

const std::vector<TStorageManager*>& StorageManagers()
{
    return List().Managers;
}

std::string ApplicationRegistryKey()
{
    const std::vector<TStorageManager*>& managers = StorageManagers();
    // Prefers the first listed manager named exactly StorageManager, a name only SetManagerName
    // can give; failing that, the earliest one made.
    if (managers.empty())
        return "Software\\Company\\Product\\";
    const auto main = std::find_if(managers.begin(), managers.end(),
                                   [](const TStorageManager* m) { return m->ManagerName() == "StorageManager"; });
    return (main != managers.end() ? *main : managers.front())->GetRegistryKey(false);
}
