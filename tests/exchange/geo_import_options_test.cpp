// Named import settings in the registry: their exact layout, defaults,
// expressions holding ";", the open dialog's filter and refused names.

#include "exchange/geo_import_options.h"

#include "foundation/storage.h"
#include "platform/registry.h"

#include "hex_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

namespace {

const char* const SurveyTypes[] = {"Номер", "Изм. угол", "Дир. угол", "Верт. угол", "Длина",
                                   "Y",     "X",         "Высота",    "Высота рейки"};

class ImportSettings : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user.ini"));
    }
    void TearDown() override
    {
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // A fresh cursor on the subkey of setting Name.
    std::unique_ptr<TRegistry> Setting(const std::string& Name)
    {
        auto registry = std::make_unique<TRegistry>();
        if (!registry->OpenKeyReadOnly("\\" + ImportSettingsKeyPath(Storage) + "\\" + Name))
            return nullptr;
        return registry;
    }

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
    wizard.SetColType(1, 7);
    frame.SetColExpression(5, "Val(#)*1000");
    frame.AddTofieldTraverse = true;
    frame.NewFieldTraverse = false;
    frame.EndAPChecked = true;
    frame.PrecItemIndex = 1;

    TGeoImportOptions saved = TGeoImportOptions::CreateFromWizard(wizard, &frame);
    saved.Name = "Тахеометр/км";
    saved.Mask = "*.dat";
    saved.Save(Storage);

    const auto key = Setting("Тахеометр/км");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->GetDataType("ColCount"), rdString);
    EXPECT_EQ(key->ReadString("ColCount"), "3");
    EXPECT_EQ(key->ReadString("DataTypeRG_ItemIndex"), "1");
    EXPECT_EQ(key->ReadString("Mask"), "*.dat");
    EXPECT_EQ(Bytes(*key, "ColWidth"), "06 00 00 00 0A 00 00 00 0C 00 00 00");
    EXPECT_EQ(Bytes(*key, "ColTypes"), "00 00 00 00 07 00 00 00 00 00 00 00");
    EXPECT_EQ(key->ReadString("ColExspressions"), ";;;;;Val(#)*1000;;;;;");
    // Blanks, TABs, semicolons and the other delimiter.
    EXPECT_EQ(Bytes(*key, "DelimeterCheck"), "4E");
    EXPECT_EQ(key->ReadString("Delimeter"), "ж");
    EXPECT_EQ(Bytes(*key, "TraverseOpt"), "44");
    EXPECT_EQ(key->ReadString("PrecRadioGroup_ItemIndex"), "1");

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
    for (int t = 0; t <= 9; ++t)
        EXPECT_EQ(otherFrame.GetColExpression(t), t == 5 ? "Val(#)*1000" : "") << t;
    EXPECT_TRUE(otherFrame.AddTofieldTraverse);
    EXPECT_FALSE(otherFrame.NewFieldTraverse);
    EXPECT_TRUE(otherFrame.EndAPChecked);
    EXPECT_FALSE(otherFrame.BegPChecked);
    EXPECT_EQ(otherFrame.PrecItemIndex, 1);
}

TEST_F(ImportSettings, AnUnknownNameGivesTheDefaultsAndCreatesNothing)
{
    TGeoImportOptions o;
    o.Load(Storage, "Нет такой");
    EXPECT_EQ(o.Name, "Нет такой");
    EXPECT_EQ(o.Mask, "*.*");
    EXPECT_EQ(o.DataTypeRG_ItemIndex, 0);
    EXPECT_EQ(o.FirstLineSe_Value, 1);
    EXPECT_EQ(o.DelimeterCheck, 0);
    EXPECT_EQ(o.Delimeter, ' ');
    EXPECT_EQ(o.ColCount, 1);
    EXPECT_EQ(o.ColWidth, std::vector<int32_t>{0});
    EXPECT_EQ(o.ColTypes, std::vector<int32_t>{0});
    EXPECT_TRUE(o.ColExspressions.empty());
    EXPECT_FALSE(Setting("Нет такой"));
    EXPECT_TRUE(TGeoImportOptionsList(Storage).Names().empty());

    // Without "DelimeterCheck" every delimiter box is unchecked.
    TImportTextEngine wizard("");
    o.ApplyToWizard(wizard, nullptr);
    EXPECT_FALSE(wizard.HasDelimiter(' '));
    EXPECT_FALSE(wizard.HasDelimiter('\t'));
    EXPECT_EQ(wizard.OtherText(), " ");
    EXPECT_EQ(wizard.DataType, 0);
}

TEST_F(ImportSettings, ExpressionsWithSemicolonsAndOldValues)
{
    TGeoImportOptions o;
    o.Name = "S";
    o.ColExspressions = {"", "If(#='a'; 1; 2)", "Val(#)"};
    o.Save(Storage);
    {
        const auto key = Setting("S");
        EXPECT_EQ(key->ReadString("ColExspressions"), ";;Val(#);");
        EXPECT_EQ(key->ReadString("ColExspressions1"), "If(#='a'; 1; 2)");
    }
    TGeoImportOptions loaded;
    loaded.Load(Storage, "S");
    EXPECT_EQ(loaded.ColExspressions, o.ColExspressions);

    // Saved again without ";", the setting has no extra value left.
    o.ColExspressions = {"", "Val(#)"};
    o.Save(Storage);
    EXPECT_FALSE(Setting("S")->ValueExists("ColExspressions1"));

    // A value written before, without the last ";", loads as it did.
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\" + ImportSettingsKeyPath(Storage) + "\\S", false));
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
        registry.WriteBinaryData("DelimeterCheck", two, 2);
        const unsigned char three[] = {7, 0, 0};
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
    EXPECT_EQ(loaded.ColWidth, std::vector<int32_t>{7});
}

TEST_F(ImportSettings, TheFilterOffersEverySetting)
{
    for (const auto& [name, mask] : {std::pair{"Beta", "*.*"}, std::pair{"Alpha", "*.txt"}}) {
        TGeoImportOptions o;
        o.Name = name;
        o.Mask = mask;
        o.Save(Storage);
    }
    const TGeoImportOptionsList list(Storage);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(list.Filter(), "Все файлы (*.*)|*.*|Текстовые файлы (*.txt)|*.txt"
                             "|Alpha (*.txt)|*.txt|Beta (*.*)|*.*");
    EXPECT_EQ(list.SettingOfFilterIndex(3), "Alpha");
    EXPECT_EQ(list.SettingOfFilterIndex(4), "Beta");
    EXPECT_EQ(list.SettingOfFilterIndex(2), std::nullopt);
    EXPECT_EQ(list.SettingOfFilterIndex(5), std::nullopt);
}

TEST_F(ImportSettings, RefusedNamesChangeNothing)
{
    const auto message = [](const std::function<void()>& Action) {
        try {
            Action();
        } catch (const Exception& error) {
            return error.Message;
        }
        return std::string("no error");
    };
    TGeoImportOptions o;
    for (const char* name : {"", "  ", "a\\b"}) {
        o.Name = name;
        EXPECT_EQ(message([&] { o.Save(Storage); }),
                  std::string("Недопустимое наименование настройки \"") + name + "\"");
    }
    for (const char* name : {"A", "B"}) {
        o.Name = name;
        o.Save(Storage);
    }
    EXPECT_EQ(message([&] { RenameImportSetting(Storage, "A", "B"); }), "Настройка \"B\" уже существует");
    EXPECT_EQ(message([&] { RenameImportSetting(Storage, "A", "x\\y"); }),
              "Недопустимое наименование настройки \"x\\y\"");
    EXPECT_EQ(TGeoImportOptionsList(Storage).Names(), (std::vector<std::string>{"A", "B"}));

    RenameImportSetting(Storage, "A", "C/D");
    EXPECT_EQ(TGeoImportOptionsList(Storage).Names(), (std::vector<std::string>{"B", "C/D"}));
    EXPECT_TRUE(DeleteImportSetting(Storage, "B"));
    EXPECT_FALSE(DeleteImportSetting(Storage, "B"));
    EXPECT_EQ(TGeoImportOptionsList(Storage).Names(), std::vector<std::string>{"C/D"});
}

} // namespace
