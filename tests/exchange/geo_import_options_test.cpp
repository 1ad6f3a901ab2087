// Named import settings in the registry: their exact layout, defaults,
// expressions holding ";", the open dialog's filter and refused names.

#include "exchange/geo_import_options.h"

#include "foundation/storage/storage.h"
#include "platform/system/registry.h"

#include "hex_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Nine column types added to each wizard, the same list on the saving and the loading side, so a
// stored type index names the same column type when it comes back.
const char* const SurveyTypes[] = {"Номер", "Изм. угол", "Дир. угол", "Верт. угол", "Длина",
                                   "Y",     "X",         "Высота",    "Высота рейки"};

// Each test points the current-user registry at user.ini in the scratch folder, so settings are
// saved to and read from that file.
class ImportSettings : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user.ini"));
    }
    void TearDown() override
    {
        // The override is cleared before the base class tears the scratch folder down.
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // A fresh cursor on the subkey of setting Name.
    std::unique_ptr<TRegistry> Setting(const std::string& Name)
    {
        // Opened read-only so that looking never creates the key; nullptr means the setting has no
        // subkey, which the unknown-name test relies on.
        auto registry = std::make_unique<TRegistry>();
        if (!registry->OpenKeyReadOnly("\\" + ImportSettingsKeyPath(Storage) + "\\" + Name))
            return nullptr;
        return registry;
    }

    // Reads at most 64 bytes of a binary value and gives them as spaced hex pairs; n is the count
    // ReadBinaryData reports, so only the stored bytes are shown.
    std::string Bytes(const TRegistry& Registry, const std::string& Name)
    {
        std::vector<unsigned char> buffer(64);
        const int32_t n = Registry.ReadBinaryData(Name, buffer.data(), 64);
        return HexOf(buffer.data(), n);
    }

    static void AddSurveyTypes(TImportTextEngine& Wizard)
    {
        for (const char* type : SurveyTypes)
            Wizard.AddColumnType(type, false);
    }

    // ImportSettingsKeyPath derives the settings' registry path from this storage, both for saving
    // and for the raw reads.
    TStorage Storage{nullptr};
};

TEST_F(ImportSettings, ASavedSettingKeepsItsLayoutAndComesBack)
{
    TImportTextEngine wizard("");
    AddSurveyTypes(wizard);
    TImportFrameState frame(&wizard);
    // A changed delimiter cuts the (empty) sample again, which sets the
    // column count: the columns come after.
    wizard.CheckDelimiter(';', true);
    wizard.SetOtherText("ж");
    wizard.CheckOther(true);
    wizard.SetColCount(3);
    const int widths[] = {6, 10, 12};
    for (int c = 0; c < 3; ++c)
        wizard.SetColWidth(c, widths[c]);
    // Only column 1 gets a type, so in ColTypes below only the middle four bytes hold 07.
    wizard.SetColType(1, 7);
    // Set for type 5, not for a column; each of the frame's ten expressions is written followed by
    // ';', so entry 5 sits after five empty ones.
    frame.SetColExpression(5, "Val(#)*1000");
    frame.AddTofieldTraverse = true;
    frame.NewFieldTraverse = false;
    frame.EndAPChecked = true;
    frame.PrecItemIndex = 1;

    // CreateFromWizard gathers the wizard's columns and delimiters and the frame's expressions and
    // traverse options into one object that Save writes under its Name.
    TGeoImportOptions saved = TGeoImportOptions::CreateFromWizard(wizard, &frame);
    // A '/' is accepted in a name, unlike '\\', and the subkey is opened under this exact name.
    saved.Name = "Тахеометр/км";
    saved.Mask = "*.dat";
    saved.Save(Storage);

    const auto key = Setting("Тахеометр/км");
    ASSERT_TRUE(key);
    // The column count is stored as a string value, not as an integer.
    EXPECT_EQ(key->GetDataType("ColCount"), rdString);
    EXPECT_EQ(key->ReadString("ColCount"), "3");
    EXPECT_EQ(key->ReadString("DataTypeRG_ItemIndex"), "1");
    EXPECT_EQ(key->ReadString("Mask"), "*.dat");
    // Each width takes four little-endian bytes: 6, 10 and 12 give 06 00 00 00, 0A 00 00 00 and 0C
    // 00 00 00.
    EXPECT_EQ(Bytes(*key, "ColWidth"), "06 00 00 00 0A 00 00 00 0C 00 00 00");
    EXPECT_EQ(Bytes(*key, "ColTypes"), "00 00 00 00 07 00 00 00 00 00 00 00");
    EXPECT_EQ(key->ReadString("ColExspressions"), ";;;;;Val(#)*1000;;;;;");
    // Blanks, TABs, semicolons and the other delimiter.
    EXPECT_EQ(Bytes(*key, "DelimeterCheck"), "4E");
    EXPECT_EQ(key->ReadString("Delimeter"), "ж");
    EXPECT_EQ(Bytes(*key, "TraverseOpt"), "44");
    EXPECT_EQ(key->ReadString("PrecRadioGroup_ItemIndex"), "1");

    // A second wizard and frame with the same types stand for a fresh session loading the setting.
    TImportTextEngine other("");
    AddSurveyTypes(other);
    TImportFrameState otherFrame(&other);
    TGeoImportOptions loaded;
    loaded.Load(Storage, "Тахеометр/км");
    loaded.ApplyToWizard(other, &otherFrame);
    ASSERT_EQ(other.GetColCount(), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(other.GetColWidth(c), widths[c]);
    EXPECT_EQ(other.GetColType(1), 7);
    EXPECT_TRUE(other.HasDelimiter(';'));
    EXPECT_FALSE(other.HasDelimiter(','));
    EXPECT_EQ(other.OtherDelimiter(), 0xE6);  // "ж" in windows-1251
    // All ten expression entries are checked: only entry 5 comes back non-empty.
    for (int t = 0; t <= 9; ++t)
        EXPECT_EQ(otherFrame.GetColExpression(t), t == 5 ? "Val(#)*1000" : "") << t;
    EXPECT_TRUE(otherFrame.AddTofieldTraverse);
    EXPECT_FALSE(otherFrame.NewFieldTraverse);
    EXPECT_TRUE(otherFrame.EndAPChecked);
    // BegPChecked was never set before saving, so it loads as false.
    EXPECT_FALSE(otherFrame.BegPChecked);
    EXPECT_EQ(otherFrame.PrecItemIndex, 1);
}

TEST_F(ImportSettings, AnUnknownNameGivesTheDefaultsAndCreatesNothing)
{
    TGeoImportOptions o;
    // With no subkey for the name, Load keeps the asked name and leaves every field at its
    // default.
    o.Load(Storage, "Нет такой");
    EXPECT_EQ(o.Name, "Нет такой");
    EXPECT_EQ(o.Mask, "*.*");
    EXPECT_EQ(o.DataTypeRG_ItemIndex, 0);
    EXPECT_EQ(o.FirstLineSe_Value, 1);
    EXPECT_EQ(o.DelimeterCheck, 0);
    EXPECT_EQ(o.Delimeter, ' ');
    EXPECT_EQ(o.ColCount, 1);
    // One column of width 0 and type 0, matching the default ColCount of 1.
    EXPECT_EQ(o.ColWidth, std::vector<int32_t>{0});
    EXPECT_EQ(o.ColTypes, std::vector<int32_t>{0});
    EXPECT_TRUE(o.ColExspressions.empty());
    // Setting opens read-only, so this also shows that Load created no subkey.
    EXPECT_FALSE(Setting("Нет такой"));
    EXPECT_TRUE(TGeoImportOptionsList(Storage).Names().empty());

    // Without "DelimeterCheck" every delimiter box is unchecked.
    TImportTextEngine wizard("");
    // A null frame: only the wizard receives the values.
    o.ApplyToWizard(wizard, nullptr);
    EXPECT_FALSE(wizard.HasDelimiter(' '));
    EXPECT_FALSE(wizard.HasDelimiter('\t'));
    // The default Delimeter ' ' still becomes the other-delimiter text, although no delimiter box
    // is checked.
    EXPECT_EQ(wizard.OtherText(), " ");
    EXPECT_EQ(wizard.DataType, 0);
}

TEST_F(ImportSettings, ExpressionsWithSemicolonsAndOldValues)
{
    TGeoImportOptions o;
    o.Name = "S";
    // The middle expression holds ';', so it cannot go into a value whose entries end with ';'.
    o.ColExspressions = {"", "If(#='a'; 1; 2)", "Val(#)"};
    o.Save(Storage);
    {
        const auto key = Setting("S");
        // Entry 1 is left empty here and its text is stored alone under ColExspressions with its
        // index appended.
        EXPECT_EQ(key->ReadString("ColExspressions"), ";;Val(#);");
        EXPECT_EQ(key->ReadString("ColExspressions1"), "If(#='a'; 1; 2)");
    }
    TGeoImportOptions loaded;
    loaded.Load(Storage, "S");
    // Load puts the separately stored expression back into entry 1, so the whole list compares
    // equal.
    EXPECT_EQ(loaded.ColExspressions, o.ColExspressions);

    // Saved again without ";", the setting has no extra value left.
    o.ColExspressions = {"", "Val(#)"};
    o.Save(Storage);
    // Saving again with no expression that needs it removes the extra value.
    EXPECT_FALSE(Setting("S")->ValueExists("ColExspressions1"));

    // A value written before, without the last ";", loads as it did.
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\" + ImportSettingsKeyPath(Storage) + "\\S", false));
        // Three entries with no trailing ';': the last one, b, still loads as its own entry.
        registry.WriteString("ColExspressions", "a;;b");
    }
    loaded.Load(Storage, "S");
    EXPECT_EQ(loaded.ColExspressions, (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(ImportSettings, ABinaryValueLongerThanItsFieldFails)
{
    TGeoImportOptions o;
    o.Name = "Long";
    o.ColCount = 1;
    o.Save(Storage);
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\" + ImportSettingsKeyPath(Storage) + "\\Long", false));
        const unsigned char two[] = {2, 4};
        // DelimeterCheck holds one byte (4E above), so two bytes overflow it and Load throws.
        registry.WriteBinaryData("DelimeterCheck", two, 2);
        const unsigned char three[] = {7, 0, 0};
        // Three bytes, fewer than the four of one width; this is read only once DelimeterCheck is
        // gone.
        registry.WriteBinaryData("ColWidth", three, 3);
    }
    TGeoImportOptions loaded;
    EXPECT_THROW(loaded.Load(Storage, "Long"), ERegistryException);
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\" + ImportSettingsKeyPath(Storage) + "\\Long", false));
        registry.DeleteValue("DelimeterCheck");
    }
    // A shorter one fills its first bytes.
    loaded.Load(Storage, "Long");
    // The bytes 07 00 00 fill the low bytes of the first width, giving 7.
    EXPECT_EQ(loaded.ColWidth, std::vector<int32_t>{7});
}

// A setting as a hand edit or another installation may leave it in the
// settings file: fixed-width columns, the count as text and the widths as
// 32-bit little-endian integers.
class DamagedImportSettings : public ImportSettings {
protected:
    // Writes raw values straight to the registry, bypassing TGeoImportOptions, so any count and
    // any width can be stored; each width is split into four bytes, lowest first.
    void WriteSetting(const std::string& Name, const std::string& Count, const std::vector<uint32_t>& Widths)
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\" + ImportSettingsKeyPath(Storage) + "\\" + Name, true));
        registry.WriteString("DataTypeRG_ItemIndex", "0");
        registry.WriteString("ColCount", Count);
        std::vector<unsigned char> bytes;
        for (const uint32_t width : Widths)
            for (int b = 0; b < 4; ++b)
                bytes.push_back(static_cast<unsigned char>(width >> (8 * b)));
        registry.WriteBinaryData("ColWidth", bytes.data(), static_cast<int32_t>(bytes.size()));
    }

    // The whole settings file as bytes, compared before and after each load to show that nothing
    // was written.
    std::string SettingsFile() const
    {
        std::ifstream in(Path("user.ini"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Widths outside the width edit's 1 .. 1000 come into the wizard within it,
// and the fit to the longest sample line (20 characters) then drops the
// columns past it and stretches the last one to its end, without the
// overflow that the raw widths gave the running sum.
TEST_F(DamagedImportSettings, WidthsComeInWithinTheWidthEdit)
{
    const std::string sample = Path("sample.txt");
    // The longest line has 20 characters; the fit takes it as the line's end.
    std::ofstream(sample, std::ios::binary) << "ABCDEFGHIJKLMNOPQRST\r\nshort\r\n";
    // Stored 0x80000000, 0xFFFFFFFF and 0 come in as 1, while 0x7FFFFFFF and 1001 come in as 1000;
    // values within 1 .. 1000 pass unchanged.
    const struct {
        std::vector<uint32_t> Stored;
        std::vector<int> Applied;
        std::vector<int> Fitted;
    } cases[] = {
        {{0x80000000u, 3}, {1, 3}, {1, 19}},
        {{0x80000000u, 0xFFFFFFFFu, 3}, {1, 1, 3}, {1, 1, 18}},
        {{0x7FFFFFFFu, 0x7FFFFFFFu, 3}, {1000, 1000, 3}, {20}},
        {{0, 1001, 2}, {1, 1000, 2}, {1, 19}},
        {{4, 6, 1000}, {4, 6, 1000}, {4, 6, 10}},
    };
    for (const auto& c : cases) {
        // The same name is rewritten in each case, so every load sees only that case's values.
        WriteSetting("Ширины", std::to_string(c.Stored.size()), c.Stored);
        TGeoImportOptions o;
        o.Load(Storage, "Ширины");
        TImportTextEngine wizard(sample);
        o.ApplyToWizard(wizard, nullptr);
        std::vector<int> widths;
        for (int col = 0; col < wizard.GetColCount(); ++col)
            widths.push_back(wizard.GetColWidth(col));
        // Widths after the clamp to the edit's range, before any fit to the sample.
        EXPECT_EQ(widths, c.Applied);
        // What the wizard does on its way to step 2.
        wizard.RefitFixedWidths(false);
        widths.clear();
        for (int col = 0; col < wizard.GetColCount(); ++col)
            widths.push_back(wizard.GetColWidth(col));
        // For example, {1, 1000, 2}: the first column ends at 1, the second reaches past 20, so it
        // becomes the last and is cut to 19, and the third is dropped.
        EXPECT_EQ(widths, c.Fitted);
    }
}

// A column count above what a text line has fields for is refused before
// anything is allocated: the message names the setting, the object and the
// settings file stay as they were. The largest count still loads.
TEST_F(DamagedImportSettings, AHugeColumnCountIsRefused)
{
    // The limit the message names is 10000, so one column more is already refused.
    const struct {
        const char* Count;
        bool Refused;
    } cases[] = {
        {"2000000000", true},
        {"100000000", true},
        {"10001", true},
        {"10000", false},
    };
    for (const auto& c : cases) {
        // Five widths whatever the count; a larger count fills the rest with zeros, as the 10000
        // case shows at index 5.
        WriteSetting("Столбцы", c.Count, {5, 5, 5, 5, 5});
        const std::string before = SettingsFile();
        TGeoImportOptions o;
        // A refused load must leave this name as it is and ColWidth empty.
        o.Name = "прежняя";
        if (c.Refused) {
            try {
                o.Load(Storage, "Столбцы");
                // Reached only if Load did not throw.
                ADD_FAILURE() << c.Count;
            } catch (const EImportSettingError& e) {
                EXPECT_EQ(e.Message, std::string("Настройка импорта \"Столбцы\" повреждена: число столбцов ") + c.Count +
                                         " больше допустимого (10000)");
            }
            EXPECT_EQ(o.Name, "прежняя");
            EXPECT_TRUE(o.ColWidth.empty());
        } else {
            o.Load(Storage, "Столбцы");
            EXPECT_EQ(o.ColWidth.size(), 10000u);
            EXPECT_EQ(o.ColWidth[4], 5);
            EXPECT_EQ(o.ColWidth[5], 0);
        }
        EXPECT_EQ(SettingsFile(), before) << c.Count;
    }
}

TEST_F(ImportSettings, TheFilterOffersEverySetting)
{
    // Beta is saved first, yet Names gives Alpha first.
    for (const auto& [name, mask] : {std::pair{"Beta", "*.*"}, std::pair{"Alpha", "*.txt"}}) {
        TGeoImportOptions o;
        o.Name = name;
        o.Mask = mask;
        o.Save(Storage);
    }
    const TGeoImportOptionsList list(Storage);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Alpha", "Beta"}));
    // The two fixed entries take filter indices 1 and 2, so Alpha, the third pair, is index 3;
    // index 2 and index 5, past the last pair, name no setting.
    EXPECT_EQ(list.Filter(), "Все файлы (*.*)|*.*|Текстовые файлы (*.txt)|*.txt"
                             "|Alpha (*.txt)|*.txt|Beta (*.*)|*.*");
    EXPECT_EQ(list.SettingOfFilterIndex(3), "Alpha");
    EXPECT_EQ(list.SettingOfFilterIndex(4), "Beta");
    EXPECT_EQ(list.SettingOfFilterIndex(2), std::nullopt);
    EXPECT_EQ(list.SettingOfFilterIndex(5), std::nullopt);
}

TEST_F(ImportSettings, RefusedNamesChangeNothing)
{
    // Gives the Message of any Exception the action throws, or "no error" if none is thrown.
    const auto message = [](const std::function<void()>& Action) {
        try {
            Action();
        } catch (const Exception& error) {
            return error.Message;
        }
        return std::string("no error");
    };
    TGeoImportOptions o;
    // An empty name, one of blanks only and one holding '\\' are each refused by Save, with the
    // name quoted in the message.
    for (const char* name : {"", "  ", "a\\b"}) {
        o.Name = name;
        EXPECT_EQ(message([&] { o.Save(Storage); }),
                  std::string("Недопустимое наименование настройки \"") + name + "\"");
    }
    for (const char* name : {"A", "B"}) {
        o.Name = name;
        o.Save(Storage);
    }
    // Renaming onto a name that already exists is refused.
    EXPECT_EQ(message([&] { RenameImportSetting(Storage, "A", "B"); }), "Настройка \"B\" уже существует");
    EXPECT_EQ(message([&] { RenameImportSetting(Storage, "A", "x\\y"); }),
              "Недопустимое наименование настройки \"x\\y\"");
    // After both refused renames the list still holds exactly A and B.
    EXPECT_EQ(TGeoImportOptionsList(Storage).Names(), (std::vector<std::string>{"A", "B"}));

    RenameImportSetting(Storage, "A", "C/D");
    EXPECT_EQ(TGeoImportOptionsList(Storage).Names(), (std::vector<std::string>{"B", "C/D"}));
    // DeleteImportSetting returns true once, then false when the name is gone.
    EXPECT_TRUE(DeleteImportSetting(Storage, "B"));
    EXPECT_FALSE(DeleteImportSetting(Storage, "B"));
    EXPECT_EQ(TGeoImportOptionsList(Storage).Names(), std::vector<std::string>{"C/D"});
}

} // namespace
