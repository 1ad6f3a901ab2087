#pragma once
// TStorageManager: names the registry key under which a program keeps its
// settings: "Software\" Company "\" Product "\", then Version "\" when
// given, and for storages that ask for it "Plug-ins\" Plugin "\" and
// Section "\" when given. The main window carries the program's one manager,
// named "StorageManager"; every live manager is listed in StorageManagers.

#include "platform/forms/components.h"

#include <string>
#include <vector>

class TStorageManager : public TComponent {
public:
    // Named "StorageManager" and the first of 1, 2, 3 ... that no other
    // manager of the same owner bears; Company "Company", Product "Product".
    explicit TStorageManager(TComponent* AOwner);
    ~TStorageManager() override;

    // The writers refuse what the key cannot hold with an exception and
    // keep the old value: an empty name or one another manager of the owner
    // bears; an empty company or product; a backslash in a company,
    // product, version or plug-in; a section beginning or ending with a
    // backslash or holding two in a row.
    const std::string& ManagerName() const { return managerName_; }
    void SetManagerName(const std::string& Value);
    const std::string& Company() const { return company_; }
    void SetCompany(const std::string& Value);
    const std::string& Product() const { return product_; }
    void SetProduct(const std::string& Value);
    const std::string& Version() const { return version_; }
    void SetVersion(const std::string& Value);
    const std::string& Plugin() const { return plugin_; }
    void SetPlugin(const std::string& Value);
    const std::string& Section() const { return section_; }
    void SetSection(const std::string& Value);

    // Every value a storage writes also goes to the machine's hive, where it
    // serves as the default of the user's value.
    bool StoreToLocalMachine = false;

    // The manager's key, ending with "\".
    std::string GetRegistryKey(bool WithPluginAndSection) const;

private:
    // Whether another manager of the same owner bears Value.
    bool NameTaken(const std::string& Value) const;

    std::string managerName_;
    std::string company_ = "Company";
    std::string product_ = "Product";
    std::string version_;
    std::string plugin_;
    std::string section_;
};

// Every live manager, in the order they were made.
const std::vector<TStorageManager*>& StorageManagers();

// The program's settings key: the key of the main window's manager without
// plug-in and section ("Software\KelvoSoft\KelvoSurvey\2\"); without such a
// manager, that of the first one, or "Software\Company\Product\" when none
// lives.
std::string ApplicationRegistryKey();
