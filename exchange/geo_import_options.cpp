/*
 * Stores and restores named text-import settings in the registry, one subkey per setting, below
 * the storage's key. TGeoImportOptions moves a setting between the registry (Load, Save) and the
 * import wizard and its frame (CreateFromWizard, ApplyToWizard). TGeoImportOptionsList lists the
 * saved settings as extra entries of an open dialog's filter. Column widths and types are kept as
 * little-endian 32-bit binary arrays, flags as single bytes, and other values as strings. Column
 * expressions are joined by ';' in one value. An expression that itself holds ';' is kept whole in
 * its own numbered value.
 */
#include "exchange/geo_import_options.h"

#include "foundation/storage/storage.h"
#include "platform/text/ansi_codec.h"
#include "platform/system/exceptions.h"
#include "platform/text/format.h"
#include "platform/text/text_case.h"
#include "platform/text/trim.h"

#include <algorithm>
#include <cctype>

namespace {

// The name of the joined-expressions value; the numbered values take it as their prefix.
constexpr const char* ExpressionsValue = "ColExspressions";

// The value that keeps the whole expression of type Index when it holds ";".
std::string SplitExpressionValue(size_t Index)
{
    // Index 2 gives "ColExspressions2".
    return ExpressionsValue + std::to_string(Index);
}

bool IsSplitExpressionValue(const std::string& Name)
{
    // Only the prefix followed by one or more digits matches; the bare prefix is not a split
    // value, so Save's cleanup keeps the joined value.
    const size_t prefix = std::char_traits<char>::length(ExpressionsValue);
    return Name.size() > prefix && Name.compare(0, prefix, ExpressionsValue) == 0 &&
           std::all_of(Name.begin() + prefix, Name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads binary data into an array of Count 32-bit integers (little-endian,
// as they are kept); missing data leaves zeros.
std::vector<int32_t> ReadIntegers(const TRegistry& Registry, const std::string& Name, int32_t Count)
{
    // The bytes start zeroed, so a shorter or missing value leaves zeros; a Count of 0 reads
    // nothing.
    std::vector<unsigned char> bytes(static_cast<size_t>(Count) * 4, 0);
    if (Count > 0)
        Registry.ReadBinaryData(Name, bytes.data(), static_cast<int32_t>(bytes.size()));
    std::vector<int32_t> values(Count);
    // Byte 4i is the lowest, so bytes 01 00 00 00 give 1; the top byte is widened to unsigned
    // before its shift by 24.
    for (int32_t i = 0; i < Count; ++i)
        values[i] = static_cast<int32_t>(bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                                         static_cast<uint32_t>(bytes[4 * i + 3]) << 24);
    return values;
}

void WriteIntegers(TRegistry& Registry, const std::string& Name, const std::vector<int32_t>& Values, int32_t Count)
{
    // A negative Count writes an empty value. Values shorter than Count are padded with zero
    // bytes, and values past Count are dropped.
    std::vector<unsigned char> bytes(static_cast<size_t>(std::max(Count, 0)) * 4, 0);
    for (int32_t i = 0; i < Count && i < static_cast<int32_t>(Values.size()); ++i)
        for (int b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<unsigned char>(static_cast<uint32_t>(Values[i]) >> (8 * b));
    Registry.WriteBinaryData(Name, bytes.data(), static_cast<int32_t>(bytes.size()));
}

uint8_t ReadByte(const TRegistry& Registry, const std::string& Name)
{
    // Starts at 0, so the result is defined even when the read fills nothing.
    uint8_t value = 0;
    Registry.ReadBinaryData(Name, &value, 1);
    return value;
}

} // namespace

std::string ImportSettingsKeyPath(const TStorage& Storage)
{
    // For a storage key K, the settings live under K\TGeodesyBookForm\Imports.
    return Storage.GetRegistryKey() + "\\TGeodesyBookForm\\Imports";
}

std::unique_ptr<TRegIniFile> OpenImportSettingsKey(const TStorage& Storage)
{
    return std::make_unique<TRegIniFile>(ImportSettingsKeyPath(Storage));
}

void CheckImportSettingName(const std::string& Name)
{
    // A blank name, or one holding a backslash (which would name a nested key), is refused.
    if (Trim(Name).empty() || Name.find('\\') != std::string::npos)
        throw Exception(Format("Недопустимое наименование настройки \"%s\"", {Name}));
}

bool DeleteImportSetting(const TStorage& Storage, const std::string& Name)
{
    // An invalid name returns false without opening the key; unlike CheckImportSettingName, blanks
    // are not trimmed here.
    if (Name.empty() || Name.find('\\') != std::string::npos)
        return false;
    return OpenImportSettingsKey(Storage)->DeleteKey(Name);
}

void RenameImportSetting(const TStorage& Storage, const std::string& OldName, const std::string& NewName)
{
    // The new name is checked before the key is opened, so an invalid name changes nothing.
    CheckImportSettingName(NewName);
    const auto key = OpenImportSettingsKey(Storage);
    // Only a change of letter case may keep the name of an existing key.
    if (key->KeyExists(NewName) && AnsiCompareText(OldName, NewName) != 0)
        throw Exception(Format("Настройка \"%s\" уже существует", {NewName}));
    key->MoveKey(OldName, NewName, true);
}

void TGeoImportOptions::Load(const TStorage& Storage, const std::string& AName)
{
    const auto key = OpenImportSettingsKey(Storage);
    // An empty name, one with a backslash, or one with no subkey loads the defaults set below.
    const bool present = !AName.empty() && AName.find('\\') == std::string::npos && key->KeyExists(AName);
    // The count sizes the column arrays: a damaged one is refused before
    // anything is allocated or changed.
    const int32_t count = present ? key->ReadInteger(AName, "ColCount", 1) : 1;
    // Only too many columns is refused; a negative count is raised to 0 below.
    if (count > TImportTextEngine::MaxColCount)
        throw EImportSettingError(Format("Настройка импорта \"%s\" повреждена: число столбцов %d больше допустимого (%d)",
                                         {AName, count, TImportTextEngine::MaxColCount}));
    *this = TGeoImportOptions();
    Name = AName;
    // These defaults equal the defaults passed to the reads below, so a missing setting and a
    // missing value load alike.
    Mask = "*.*";
    FirstLineSe_Value = 1;
    Delimeter = ' ';
    ColCount = std::max(count, 0);
    if (present) {
        Mask = key->ReadString(AName, "Mask", "*.*");
        DataTypeRG_ItemIndex = key->ReadInteger(AName, "DataTypeRG_ItemIndex", 0);
        FirstLineSe_Value = key->ReadInteger(AName, "FirstLineSe_Value", 1);
        // The delimiter is kept as UTF-8 and held as one ANSI byte; an empty value gives 0, which
        // Save writes back as an empty string.
        const std::string other = Utf8ToAnsi(key->ReadString(AName, "Delimeter", " "));
        Delimeter = other.empty() ? 0 : static_cast<unsigned char>(other[0]);
        PicketsRadioPanel_ItemIndex = key->ReadInteger(AName, "PicketsRadioPanel_ItemIndex", 0);
        AngleFormatRadioGroup_ItemIndex = key->ReadInteger(AName, "AngleFormatRadioGroup_ItemIndex", 0);
        VertAnglesRadioGroup_ItemIndex = key->ReadInteger(AName, "VertAnglesRadioGroup_ItemIndex", 0);
        LeftRightAnglesRadioGroup_ItemIndex = key->ReadInteger(AName, "LeftRightAnglesRadioGroup_ItemIndex", 0);
        PrecRadioGroup_ItemIndex = key->ReadInteger(AName, "PrecRadioGroup_ItemIndex", 0);
        const std::string expressions = key->ReadString(AName, ExpressionsValue, "");
        size_t start = 0;
        // Splitting on ';' turns "a;b;" into a and b; a last part without ';' is kept too, so
        // "a;b" gives the same, and "a;;b" keeps an empty slot.
        for (size_t end; (end = expressions.find(';', start)) != std::string::npos; start = end + 1)
            ColExspressions.push_back(expressions.substr(start, end - start));
        if (start < expressions.size())
            ColExspressions.push_back(expressions.substr(start));
        // Opening the subkey makes it current, so the reads that follow, which name no section,
        // come from it.
        key->OpenKey(AName, false);
        DelimeterCheck = ReadByte(*key, "DelimeterCheck");
        TraverseOpt = ReadByte(*key, "TraverseOpt");
        // An expression that held ';' was saved as an empty slot in the joined value and in full
        // in its numbered value, which replaces the slot here.
        for (size_t i = 0; i < ColExspressions.size(); ++i)
            if (key->ValueExists(SplitExpressionValue(i)))
                ColExspressions[i] = key->ReadString(SplitExpressionValue(i));
    }
    // Widths and types are sized to ColCount first, so with no setting each column gets 0.
    ColWidth.assign(ColCount, 0);
    ColTypes.assign(ColCount, 0);
    if (present) {
        // ReadIntegers returns exactly ColCount entries, zero-filled where the stored value is
        // short.
        ColWidth = ReadIntegers(*key, "ColWidth", ColCount);
        ColTypes = ReadIntegers(*key, "ColTypes", ColCount);
    }
}

void TGeoImportOptions::Save(const TStorage& Storage) const
{
    // An invalid name throws; a key that fails to open writes nothing and returns without error.
    CheckImportSettingName(Name);
    const auto key = OpenImportSettingsKey(Storage);
    if (!key->OpenKey(Name, true))
        return;
    key->WriteString("Mask", Mask);
    // Integers are written as decimal strings.
    key->WriteString("DataTypeRG_ItemIndex", std::to_string(DataTypeRG_ItemIndex));
    key->WriteString("FirstLineSe_Value", std::to_string(FirstLineSe_Value));
    key->WriteBinaryData("DelimeterCheck", &DelimeterCheck, 1);
    // A delimiter of 0 writes an empty string, which Load reads back as 0.
    key->WriteString("Delimeter", Delimeter ? AnsiToUtf8(std::string(1, static_cast<char>(Delimeter))) : "");
    key->WriteString("ColCount", std::to_string(ColCount));
    WriteIntegers(*key, "ColWidth", ColWidth, ColCount);
    WriteIntegers(*key, "ColTypes", ColTypes, ColCount);
    // Numbered values from an earlier save are deleted first, so a slot whose expression no longer
    // holds ';' is not overwritten by a stale value on Load.
    for (const std::string& value : key->GetValueNames())
        if (IsSplitExpressionValue(value))
            key->DeleteValue(value);
    std::string expressions;
    // Expressions x, "a;b" and y give the joined value "x;;y;" and ColExspressions1 holding "a;b",
    // so Load restores the slot positions.
    for (size_t i = 0; i < ColExspressions.size(); ++i) {
        const std::string& text = ColExspressions[i];
        if (text.find(';') != std::string::npos)
            key->WriteString(SplitExpressionValue(i), text);
        else
            expressions += text;
        expressions += ';';
    }
    key->WriteString(ExpressionsValue, expressions);
    key->WriteBinaryData("TraverseOpt", &TraverseOpt, 1);
    key->WriteString("PicketsRadioPanel_ItemIndex", std::to_string(PicketsRadioPanel_ItemIndex));
    key->WriteString("AngleFormatRadioGroup_ItemIndex", std::to_string(AngleFormatRadioGroup_ItemIndex));
    key->WriteString("VertAnglesRadioGroup_ItemIndex", std::to_string(VertAnglesRadioGroup_ItemIndex));
    key->WriteString("LeftRightAnglesRadioGroup_ItemIndex", std::to_string(LeftRightAnglesRadioGroup_ItemIndex));
    key->WriteString("PrecRadioGroup_ItemIndex", std::to_string(PrecRadioGroup_ItemIndex));
}

TGeoImportOptions TGeoImportOptions::CreateFromWizard(const TImportTextEngine& Wizard, const TImportFrameState* Frame)
{
    TGeoImportOptions o;
    o.DataTypeRG_ItemIndex = Wizard.DataType;
    o.FirstLineSe_Value = Wizard.GetFirstLine();
    // One byte packs the four fixed delimiters and the other option as dc flags.
    o.DelimeterCheck = (Wizard.HasDelimiter(' ') ? dcBlanks : 0) | (Wizard.HasDelimiter('\t') ? dcTabs : 0) |
                       (Wizard.HasDelimiter(';') ? dcSemicolons : 0) | (Wizard.HasDelimiter(',') ? dcCommas : 0) |
                       (Wizard.OtherChecked() ? dcOther : 0);
    // Only the first byte of the ANSI text is kept as the other delimiter.
    const std::string other = Utf8ToAnsi(Wizard.OtherText());
    o.Delimeter = other.empty() ? 0 : static_cast<unsigned char>(other[0]);
    o.ColCount = Wizard.GetColCount();
    for (int c = 0; c < o.ColCount; ++c) {
        o.ColWidth.push_back(Wizard.GetColWidth(c));
        o.ColTypes.push_back(Wizard.GetColType(c));
    }
    // Without a frame, expressions, traverse flags and the frame's indexes keep their defaults.
    if (!Frame)
        return o;
    // One expression per type caption, in caption order.
    for (size_t t = 0; t < Wizard.TypeCaptions().size(); ++t)
        o.ColExspressions.push_back(Frame->GetColExpression(static_cast<int>(t)));
    // One byte packs the traverse check boxes as to flags, the inverse of ApplyToWizard's
    // unpacking.
    o.TraverseOpt = (Frame->NewFieldTraverse ? toNewTraverse : 0) | (Frame->AddTofieldTraverse ? toAddToTraverse : 0) |
                    (Frame->BegPChecked ? toBeginStanding : 0) | (Frame->BegAPChecked ? toBeginAiming : 0) |
                    (Frame->EndPChecked ? toEndStanding : 0) | (Frame->EndAPChecked ? toEndAiming : 0);
    o.PicketsRadioPanel_ItemIndex = Frame->PicketsItemIndex;
    o.AngleFormatRadioGroup_ItemIndex = Frame->AngleFormatItemIndex;
    o.VertAnglesRadioGroup_ItemIndex = Frame->VertAnglesItemIndex;
    o.LeftRightAnglesRadioGroup_ItemIndex = Frame->LeftRightAnglesItemIndex;
    o.PrecRadioGroup_ItemIndex = Frame->PrecItemIndex;
    return o;
}

void TGeoImportOptions::ApplyToWizard(TImportTextEngine& Wizard, TImportFrameState* Frame) const
{
    // Only data types 0 and 1 are applied; any other stored value leaves the wizard's current
    // type.
    if (DataTypeRG_ItemIndex == 0 || DataTypeRG_ItemIndex == 1)
        Wizard.DataType = DataTypeRG_ItemIndex;
    Wizard.SetFirstLine(FirstLineSe_Value);
    Wizard.CheckDelimiter(' ', DelimeterCheck & dcBlanks);
    Wizard.CheckDelimiter('\t', DelimeterCheck & dcTabs);
    Wizard.CheckDelimiter(';', DelimeterCheck & dcSemicolons);
    Wizard.CheckDelimiter(',', DelimeterCheck & dcCommas);
    Wizard.CheckOther(DelimeterCheck & dcOther);
    Wizard.SetOtherText(Delimeter ? AnsiToUtf8(std::string(1, static_cast<char>(Delimeter))) : "");
    Wizard.SetColCount(ColCount);
    const int types = static_cast<int>(Wizard.TypeCaptions().size());
    for (int c = 0; c < ColCount; ++c) {
        const int32_t width = c < static_cast<int>(ColWidth.size()) ? ColWidth[c] : 0;
        // A missing or out-of-range width is clamped into the wizard's allowed range, so 0 becomes
        // MinColWidth when that is larger.
        Wizard.SetColWidth(c, std::clamp(width, TImportTextEngine::MinColWidth, TImportTextEngine::MaxColWidth));
        // A column past the stored types gets 0.
        const TColumnType type = c < static_cast<int>(ColTypes.size()) ? ColTypes[c] : 0;
        // A type the wizard does not offer leaves the column without one.
        Wizard.SetColType(c, type >= 0 && type < types ? type : 0);
    }
    if (!Frame)
        return;
    // Expressions are passed on by index, as many as were loaded.
    for (size_t t = 0; t < ColExspressions.size(); ++t)
        Frame->SetColExpression(static_cast<int>(t), ColExspressions[t]);
    // Each frame check box takes its own bit of TraverseOpt.
    Frame->NewFieldTraverse = TraverseOpt & toNewTraverse;
    Frame->AddTofieldTraverse = TraverseOpt & toAddToTraverse;
    Frame->BegPChecked = TraverseOpt & toBeginStanding;
    Frame->BegAPChecked = TraverseOpt & toBeginAiming;
    Frame->EndPChecked = TraverseOpt & toEndStanding;
    Frame->EndAPChecked = TraverseOpt & toEndAiming;
    Frame->PicketsItemIndex = PicketsRadioPanel_ItemIndex;
    Frame->AngleFormatItemIndex = AngleFormatRadioGroup_ItemIndex;
    Frame->VertAnglesItemIndex = VertAnglesRadioGroup_ItemIndex;
    Frame->LeftRightAnglesItemIndex = LeftRightAnglesRadioGroup_ItemIndex;
    Frame->PrecItemIndex = PrecRadioGroup_ItemIndex;
}

TGeoImportOptionsList::TGeoImportOptionsList(const TStorage& Storage)
{
    const auto key = OpenImportSettingsKey(Storage);
    // Each subkey is one setting; the filter's settings follow the order GetKeyNames returns.
    names_ = key->GetKeyNames();
    // Two fixed entries come first, each a caption and mask separated by "|".
    filter_ = "Все файлы (*.*)|*.*|Текстовые файлы (*.txt)|*.txt";
    for (const std::string& name : names_) {
        const std::string mask = key->ReadString(name, "Mask", "*.*");
        // A setting A with mask *.csv adds "|A (*.csv)|*.csv".
        filter_ += "|" + name + " (" + mask + ")|" + mask;
    }
}

std::optional<std::string> TGeoImportOptionsList::SettingOfFilterIndex(int FilterIndex) const
{
    // Filter indexes count from 1: 1 and 2 are the fixed entries, so index 3 maps to the first
    // setting; lower indexes and indexes past the last setting give nullopt.
    const int entry = FilterIndex - 3;
    if (FilterIndex <= 2 || entry >= static_cast<int>(names_.size()))
        return std::nullopt;
    return names_[entry];
}
