#pragma once
// TStorage: the settings of one form between runs, and typed settings
// that any code can keep.
//
// Dropped on a form, a storage saves the form's placement, its active
// control and the listed properties of its components (StoredProps) when
// the form is closed, hidden or destroyed, and restores them when the form
// is shown. Its typed reads and writes work on any storage, also on one
// made in code without a form.
//
// Values lie under the key of the storage's manager followed by "Forms"
// (GetRegistryKey), in the subkey named after the form's class: the
// current user's hive holds them; when the manager stores to the local
// machine every write also goes to the machine's hive (silently skipped
// where that hive cannot be written), and a machine value is the default of
// the user's value. Integers are kept as decimal text.

#include "platform/forms/components.h"
#include "platform/drawing/point_rect.h"
#include "platform/forms/props_storage.h"
#include "platform/system/registry_ini_file.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm;
class TStorageManager;
enum TWindowState : uint8_t;

enum TStorageOption : uint8_t { soState = 1 << 0, soPosition = 1 << 1, soActiveControl = 1 << 2 };
using TStorageOptions = uint8_t;

// Where a form without a stored placement goes: the value div 9 picks the
// rectangle (main form, last active form, desktop, work area), the value
// mod 9 the spot in it.
enum TDefaultWindowPos : uint8_t {
    dwpMainFormCenter, dwpMainFormLeft, dwpMainFormLeftTop, dwpMainFormLeftBottom, dwpMainFormTop,
    dwpMainFormRight, dwpMainFormRightTop, dwpMainFormRightBottom, dwpMainFormBottom,
    dwpLastFormCenter, dwpLastFormLeft, dwpLastFormLeftTop, dwpLastFormLeftBottom, dwpLastFormTop,
    dwpLastFormRight, dwpLastFormRightTop, dwpLastFormRightBottom, dwpLastFormBottom,
    dwpDesktopCenter, dwpDesktopLeft, dwpDesktopLeftTop, dwpDesktopLeftBottom, dwpDesktopTop,
    dwpDesktopRight, dwpDesktopRightTop, dwpDesktopRightBottom, dwpDesktopBottom,
    dwpWorkAreaCenter, dwpWorkAreaLeft, dwpWorkAreaLeftTop, dwpWorkAreaLeftBottom, dwpWorkAreaTop,
    dwpWorkAreaRight, dwpWorkAreaRightTop, dwpWorkAreaRightBottom, dwpWorkAreaBottom,
};

using TGetDefaultWindowPosEvent = std::function<void(TObject* Sender, TRect& WindowPos)>;
using TGetDefaultWindowStateEvent = std::function<void(TObject* Sender, TWindowState& WindowState)>;
using TStorateFilterFunc = std::function<void(TObject* Sender, bool& Proceed)>;

class TStorage : public TComponent {
public:
    explicit TStorage(TComponent* AOwner);
    ~TStorage() override;

    // Save and restore with the owner form.
    bool Active = true;
    // Take the manager's plug-in and section into the key.
    bool Plugin = true;
    TStorageOptions Options = soState | soPosition;
    TDefaultWindowPos DefaultWindowPos = dwpMainFormCenter;

    // The properties saved with the form. Entries that name no component of
    // the form are dropped when the form has built its components.
    std::vector<TStoredProp> StoredProps;

    // The name of the manager to use; only a name that a live manager bears
    // is kept, any other clears it.
    const std::string& ManagerName() const { return managerName_; }
    void SetManagerName(const std::string& Value);

    // The owner's manager of that name, else any manager of that name, else
    // the first manager; nullptr when none lives.
    TStorageManager* GetManager() const;
    bool GetStoreToLocalMachine() const;
    // The manager's key and "Forms" ("Software\Company\Product\Forms"
    // without a manager).
    std::string GetRegistryKey() const;
    // The owner form's class name, or "TUniversalForm".
    std::string GetSectionName() const;

    void Save();
    void Restore();

    // Typed values in a subkey Section of the storage's key.
    int32_t ReadSectionInteger(const std::string& Section, const std::string& Name, int32_t Default);
    std::string ReadSectionString(const std::string& Section, const std::string& Name, const std::string& Default);
    bool ReadSectionBool(const std::string& Section, const std::string& Name, bool Default);
    // The count of bytes read; 0 when the value is missing. Raises
    // ERegistryException for data of another kind or more than BufSize.
    int32_t ReadSectionBinary(const std::string& Section, const std::string& Name, void* Buffer, int32_t BufSize);
    void WriteSectionInteger(const std::string& Section, const std::string& Name, int32_t Value);
    void WriteSectionString(const std::string& Section, const std::string& Name, const std::string& Value);
    void WriteSectionBool(const std::string& Section, const std::string& Name, bool Value);
    void WriteSectionBinary(const std::string& Section, const std::string& Name, const void* Buffer,
                            int32_t BufSize);

    // The same in the form's own section (GetSectionName).
    int32_t ReadInteger(const std::string& Name, int32_t Default);
    std::string ReadString(const std::string& Name, const std::string& Default);
    bool ReadBool(const std::string& Name, bool Default);
    void ReadBinary(const std::string& Name, void* Buffer, int32_t BufSize);
    void WriteInteger(const std::string& Name, int32_t Value);
    void WriteString(const std::string& Name, const std::string& Value);
    void WriteBool(const std::string& Name, bool Value);
    void WriteBinary(const std::string& Name, const void* Buffer, int32_t BufSize);

    // The reader and writer of the stored properties.
    std::string PropsReadString(const std::string& Section, const std::string& Name, const std::string& Default);
    void PropsWriteString(const std::string& Section, const std::string& Name, const std::string& Value);

    TNotifyEvent OnSave;
    TNotifyEvent OnRestore;
    TStorateFilterFunc OnSaveFilter;
    TStorateFilterFunc OnRestoreFilter;
    TGetDefaultWindowPosEvent OnGetDefaultWindowPos;
    TGetDefaultWindowStateEvent OnGetDefaultWindowState;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    virtual void DoSave();
    virtual void DoRestore();

private:
    TForm* OwnerForm() const;
    TRegIniFile& UserFile();
    TRegIniFile& MachineFile();
    void FreeFiles();
    void HookForm();
    void UnhookForm();
    void SavePlacement(TForm& Form);
    void RestorePlacement(TForm& Form);
    bool RestorePosition(TForm& Form);
    void RestoreDefaultPosition(TForm& Form);
    void RestoreState(TForm& Form);
    // Points the entries at the form's components of their names, dropping
    // the entries that name none.
    void ResolveStoredProps();
    // Writes the components' current names into the entries, dropping the
    // entries without a component.
    void RenameStoredProps();
    TPropsStorage PropsStorage();

    std::string managerName_;
    std::string sectionName_;  // the form's class, taken when it was hooked
    std::unique_ptr<TRegIniFile> userFile_;
    std::unique_ptr<TRegIniFile> machineFile_;
    bool saved_ = false;
    bool hooked_ = false;
    TNotifyEvent previousShow_;
    TNotifyEvent previousHide_;
    TNotifyEvent previousDestroy_;
    std::function<void(TObject*, bool&)> previousCloseQuery_;
};
