/*
 * Checks how file names become display names. A dictionary read once per process turns English
 * words into translations, after plurals and numeric framing are stripped. Names written in a
 * single case get a capital first letter. The suite set-up writes the dictionary into a temporary
 * folder beside a program path, points the module file name there for LoadDictionary, then removes
 * the override; every test reads the lines loaded then.
 */
#include "foundation/storage/file_display_names.h"

#include "platform/text/ansi_codec.h"
#include "platform/system/system_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The dictionary is read once per process: the suite writes one beside a
// program of its own and loads it before the first test.
class FileDisplayNames : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // mkdtemp replaces the XXXXXX with a unique suffix and creates the folder, which
        // TearDownTestSuite removes with its contents.
        char name[] = "/tmp/kelvo-dictionary-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
        std::ofstream file(Folder / "KelvoDictionary.dic", std::ios::binary);
        // Lines are written in Windows-1251 with CRLF ends; the blank line, the line with an empty
        // key, the line with no '=' and the 1100-character value test how loading treats odd
        // lines.
        file << Utf8ToAnsi("road=Дороги\r\n\r\nCity=Города\r\nriver_bank=Берег\r\n=безымянное\r\nбез знака\r\n")
             << "LONG=" << std::string(1100, 'x') << "\r\n";
        file.close();
        // LoadDictionary looks for the dictionary beside the module file, so the override must be
        // in place during the call and removed after it.
        SetModuleFileNameOverride((Folder / "KelvoSurvey").string());
        LoadDictionary();
        SetModuleFileNameOverride(std::nullopt);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(Folder); }

    static std::filesystem::path Folder;
};

std::filesystem::path FileDisplayNames::Folder;

TEST_F(FileDisplayNames, TheDictionaryIsReadFromWindows1251Lines)
{
    const std::vector<std::string>& lines = DictionaryLines();
    // Six lines survive: the blank one is dropped, keys are upper-cased while values keep their
    // case, and the long value is cut to 1024 characters.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "ROAD=Дороги");
    EXPECT_EQ(lines[1], "CITY=Города");
    EXPECT_EQ(lines[2], "RIVER_BANK=Берег");
    EXPECT_EQ(lines[3], "=безымянное");
    EXPECT_EQ(lines[4], "без знака");
    EXPECT_EQ(lines[5], "LONG=" + std::string(1024, 'x'));
}

TEST_F(FileDisplayNames, WordsAreLookedUpWithoutPluralsAndFraming)
{
    struct Case {
        const char* Word;
        const char* Translated;
    };
    // By these cases, a plural is dropped only when the word has no framing: ROADS_1 finds no line
    // for ROADS, while 1_ROAD_2 translates ROAD and keeps the framing. RIVER_BANKS becomes
    // RIVER_BANK, and a word with no line, like the empty word, comes back unchanged.
    const Case cases[] = {
        {"roads", "Дороги"},
        {"Road", "Дороги"},
        {"cities", "Города"},   // IES -> Y
        {"ROADS_1", "ROADS_1"}, // no line for ROADS
        {"1_ROAD_2", "1_Дороги_2"},
        {"river_banks", "Берег"},
        {"lakes", "lakes"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslateWord(c.Word), c.Translated) << c.Word;
}

TEST_F(FileDisplayNames, NamesInOneCaseGetACapitalFirstLetter)
{
    struct Case {
        const char* FileName;
        const char* DisplayName;
    };
    // Single-case names such as RIVERS or реки are capitalised, Cyrillic included; mixed-case
    // names and names with a further dot keep their form. A dictionary word is translated instead,
    // digits stay as they are, the extension is dropped, and a bare name with no folder works too.
    const Case cases[] = {
        {"/x/RIVERS.shp", "Rivers"},
        {"/x/MyRivers.shp", "MyRivers"},
        {"/x/реки.shp", "Реки"},
        {"/x/ОЗЁРА.shp", "Озёра"},
        {"/x/ОЗЁРА.old.shp", "ОЗЁРА.old"},
        {"/x/roads.shp", "Дороги"},
        {"/x/2024.shp", "2024"},
        {"lakes", "Lakes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFileDisplayName(c.FileName), c.DisplayName) << c.FileName;
}

} // namespace
