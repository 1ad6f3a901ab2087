#pragma once
// Named import settings: the whole state of a text import (format, first
// line, delimiters, columns with their types, the frame's expressions and
// options) saved in the registry under a name and applied to a later
// import. Each setting is one subkey of the book window's settings key
// followed by "\TGeodesyBookForm\Imports"; integers are decimal text, the
// bit sets and column arrays binary, as the settings were always kept.
//
// An expression holding ";" cannot live in the ";"-separated
// "ColExspressions" text: it is written there empty and in full under
// "ColExspressions<type index>", which loading prefers.

#include "exchange/import_frame_state.h"
#include "exchange/import_text_engine.h"
#include "platform/system/exceptions.h"
#include "platform/system/registry_ini_file.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TStorage;

// Bits of "DelimeterCheck".
enum : uint8_t {
    dcBlanks = 0x02,
    dcTabs = 0x04,
    dcSemicolons = 0x08,
    dcCommas = 0x10,
    dcOther = 0x40,
};

// Bits of "TraverseOpt".
enum : uint8_t {
    toNewTraverse = 0x02,
    toAddToTraverse = 0x04,
    toBeginStanding = 0x08,
    toBeginAiming = 0x10,
    toEndStanding = 0x20,
    toEndAiming = 0x40,
};

// The settings key path from the root of the current user's hive.
std::string ImportSettingsKeyPath(const TStorage& Storage);
// The settings key as a registry file, created when missing.
std::unique_ptr<TRegIniFile> OpenImportSettingsKey(const TStorage& Storage);

// Raises Exception for a name a setting cannot have: empty once trimmed,
// or holding "\", which would be read as a key path.
void CheckImportSettingName(const std::string& Name);
// Deletes a setting with all its values; false when there is none.
bool DeleteImportSetting(const TStorage& Storage, const std::string& Name);
// Moves a setting to NewName (checked as above); a NewName taken by another
// setting is refused with "Настройка \"%s\" уже существует".
void RenameImportSetting(const TStorage& Storage, const std::string& OldName, const std::string& NewName);

// A saved setting that cannot be applied (damaged by hand or by another
// installation); the import goes on without it.
class EImportSettingError : public Exception {
public:
    using Exception::Exception;
};

class TGeoImportOptions {
public:
    std::string Name;
    std::string Mask;
    int32_t DataTypeRG_ItemIndex = 0;
    int32_t FirstLineSe_Value = 0;
    uint8_t DelimeterCheck = 0;
    unsigned char Delimeter = 0;  // a windows-1251 byte; 0 = none
    int32_t ColCount = 0;
    std::vector<int32_t> ColWidth;
    std::vector<TColumnType> ColTypes;
    std::vector<std::string> ColExspressions;  // by column data type
    uint8_t TraverseOpt = 0;
    int32_t PicketsRadioPanel_ItemIndex = 0;
    int32_t AngleFormatRadioGroup_ItemIndex = 0;
    int32_t VertAnglesRadioGroup_ItemIndex = 0;
    int32_t LeftRightAnglesRadioGroup_ItemIndex = 0;
    int32_t PrecRadioGroup_ItemIndex = 0;

    // Reads the setting Name; a missing one gives the defaults and is not
    // created. A binary value longer than its field raises
    // ERegistryException; a column count above
    // TImportTextEngine::MaxColCount raises EImportSettingError and leaves
    // the object as it was.
    void Load(const TStorage& Storage, const std::string& Name);
    // Writes the setting under its Name (checked, see CheckImportSettingName),
    // overwriting one saved before.
    void Save(const TStorage& Storage) const;

    // The state of a wizard and its frame (without one, the frame's values
    // stay zero); Name and Mask are left to the caller.
    static TGeoImportOptions CreateFromWizard(const TImportTextEngine& Wizard, const TImportFrameState* Frame);
    // Puts the setting into a wizard and its frame, each change with its
    // consequence (a changed delimiter cuts the sample again, a type stays
    // on one column). Widths outside what the width edit offers are brought
    // within it.
    void ApplyToWizard(TImportTextEngine& Wizard, TImportFrameState* Frame) const;
};

// The names of the saved settings, in registry order, and the open
// dialog's filter that offers each as a file type.
class TGeoImportOptionsList {
public:
    explicit TGeoImportOptionsList(const TStorage& Storage);

    const std::vector<std::string>& Names() const { return names_; }
    // "Все файлы (*.*)|*.*|Текстовые файлы (*.txt)|*.txt", then
    // "|name (mask)|mask" for each setting.
    const std::string& Filter() const { return filter_; }
    // The setting a filter index (from 1) chose: index i > 2 is entry i - 3.
    std::optional<std::string> SettingOfFilterIndex(int FilterIndex) const;

private:
    std::vector<std::string> names_;
    std::string filter_;
};
