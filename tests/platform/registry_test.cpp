/*
 * Tests TRegistry and TRegIniFile against registry hives kept as ini files in a per-test scratch
 * folder. SetUp points both hives at files there with SetRegistryFileOverride, and TearDown
 * removes the overrides. Several tests write through a TRegistry in an inner scope and then read
 * through a new object, so what they check is what reached the files. The tests cover
 * case-insensitive names that keep their first spelling, typed values, read-only keys and hives,
 * and moving and deleting keys. The last test checks the file format with an external script.
 */
#include "platform/system/registry.h"
#include "platform/system/registry_ini_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "command_output.h"
#include "scratch_folder.h"
#include "test_folders.h"

namespace {

// Both hives in files of the test's scratch folder.
class Registry : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, because Path names files inside the folder it prepares.
        ScratchFolderTest::SetUp();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user/registry.ini"));
        SetRegistryFileOverride(TRegistryHive::LocalMachine, Path("machine/registry.ini"));
    }
    void TearDown() override
    {
        // Both overrides are cleared before the folder is torn down, so no later test is left
        // pointing at files that were removed.
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        SetRegistryFileOverride(TRegistryHive::LocalMachine, std::nullopt);
        ScratchFolderTest::TearDown();
    }
};

TEST_F(Registry, NamesMatchWithoutRegardToCaseAndKeepTheirFirstCase)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\KelvoSoft\\Forms", true));
        reg.WriteString("NormPos", "1,2,3,4");
        // Opening with different case and create false finds the same key. CurrentPath keeps the
        // spelling from creation, without the leading backslash.
        ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\kelvosoft\\FORMS", false));
        EXPECT_EQ(reg.CurrentPath(), "Software\\KelvoSoft\\Forms");
        // Writing "NORMPOS" replaces the existing "NormPos" value and keeps its name, so only one
        // value is listed.
        reg.WriteString("NORMPOS", "5,6,7,8");
        EXPECT_EQ(reg.GetValueNames(), std::vector<std::string>{"NormPos"});
        EXPECT_EQ(reg.ReadString("normpos"), "5,6,7,8");
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\software", false));
    EXPECT_EQ(reg.GetKeyNames(), std::vector<std::string>{"KelvoSoft"});
}

TEST_F(Registry, KeysExistWhileEmptyAndNamesMayHoldSlashes)
{
    {
        TRegistry reg;
        // A slash is an ordinary character in a key name, so "A/B" is one key. ".Empty" is created
        // even though it never holds a value.
        ASSERT_TRUE(reg.OpenKey("\\Software\\A/B\\.Empty", true));
        ASSERT_TRUE(reg.OpenKey("\\Software", false));
        reg.WriteString("x/y\\z%41", "slashes");
        EXPECT_FALSE(reg.OpenKey("\\Software\\Missing", false));
        EXPECT_EQ(reg.CurrentPath(), "Software");  // a failed open keeps the open key
    }
    TRegistry reg;
    EXPECT_TRUE(reg.KeyExists("\\Software\\a/b\\.empty"));
    // "\\Software\\a" does not exist, because "A/B" is not split at its slash.
    EXPECT_FALSE(reg.KeyExists("\\Software\\a"));
    ASSERT_TRUE(reg.OpenKey("\\Software", false));
    EXPECT_EQ(reg.GetKeyNames(), std::vector<std::string>{"A/B"});
    EXPECT_EQ(reg.GetValueNames(), std::vector<std::string>{"x/y\\z%41"});
    EXPECT_EQ(reg.ReadString("X/Y\\Z%41"), "slashes");
    // A relative path starts at the open key.
    ASSERT_TRUE(reg.OpenKey("A/B", false));
    EXPECT_EQ(reg.CurrentPath(), "Software\\A/B");
    EXPECT_EQ(reg.GetKeyNames(), std::vector<std::string>{".Empty"});
}

TEST_F(Registry, ValuesKeepTheirKindInANewObject)
{
    const unsigned char bytes[] = {0, 1, 0xFE, 0xFF};
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\Kinds", true));
        reg.WriteString("Text", "Значение, \"в кавычках\"");
        // A number written as text keeps its string kind; it is not turned into an integer.
        reg.WriteString("Number as text", "7");
        reg.WriteInteger("Number", -42);
        reg.WriteBinaryData("Bytes", bytes, sizeof bytes);
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Kinds"));
    EXPECT_EQ(reg.GetDataType("Text"), rdString);
    EXPECT_EQ(reg.GetDataType("Number as text"), rdString);
    EXPECT_EQ(reg.GetDataType("Number"), rdInteger);
    EXPECT_EQ(reg.GetDataType("Bytes"), rdBinary);
    EXPECT_EQ(reg.GetDataType("Missing"), rdUnknown);
    EXPECT_EQ(reg.ReadString("Text"), "Значение, \"в кавычках\"");
    EXPECT_EQ(reg.ReadInteger("Number"), -42);
    unsigned char read[8] = {};
    // The eight-byte buffer is larger than needed, and the call returns the four bytes actually
    // read.
    EXPECT_EQ(reg.ReadBinaryData("Bytes", read, sizeof read), 4);
    EXPECT_EQ(std::vector<unsigned char>(read, read + 4), std::vector<unsigned char>(bytes, bytes + 4));
    // A missing value reads as 0 bytes or as an empty string, but reading a missing integer or a
    // string as an integer throws.
    EXPECT_EQ(reg.ReadBinaryData("Missing", read, sizeof read), 0);
    EXPECT_EQ(reg.ReadString("Missing"), "");
    EXPECT_THROW(reg.ReadInteger("Missing"), ERegistryException);
    EXPECT_THROW(reg.ReadInteger("Text"), ERegistryException);
    // A key opened for reading is not written.
    EXPECT_THROW(reg.WriteString("Text", "x"), ERegistryException);
}

TEST_F(Registry, BinaryDataOfAnotherKindOrLargerThanTheBufferRaises)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Kinds", true));
    const char bytes[] = "12345";
    reg.WriteBinaryData("Bytes", bytes, 5);
    reg.WriteString("Text", "12345");
    char buffer[4] = {};
    // The five stored bytes do not fit a four-byte buffer, which throws rather than truncating; a
    // string value read as binary throws too.
    EXPECT_THROW(reg.ReadBinaryData("Bytes", buffer, 4), ERegistryException);
    EXPECT_THROW(reg.ReadBinaryData("Text", buffer, 4), ERegistryException);
}

TEST_F(Registry, ListsDeletesAndMovesKeysAndValues)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Old\\Sub", true));
    reg.WriteInteger("Deep", 1);
    ASSERT_TRUE(reg.OpenKey("\\Software\\Old", false));
    reg.WriteString("A", "a");
    reg.WriteString("B", "b");
    // After the rename the value names list A and C.
    reg.RenameValue("B", "C");
    EXPECT_EQ(reg.GetValueNames(), (std::vector<std::string>{"A", "C"}));
    // Value names match without regard to case, and deleting a value that is already gone returns
    // false.
    EXPECT_TRUE(reg.DeleteValue("a"));
    EXPECT_FALSE(reg.DeleteValue("a"));
    EXPECT_EQ(reg.GetValueNames(), std::vector<std::string>{"C"});

    // Old disappears afterwards, and its subkey Sub and the value Deep are found under New.
    reg.MoveKey("\\Software\\Old", "\\Software\\New", true);
    EXPECT_FALSE(reg.KeyExists("\\Software\\Old"));
    ASSERT_TRUE(reg.OpenKey("\\Software\\New\\Sub", false));
    EXPECT_EQ(reg.ReadInteger("Deep"), 1);
    // New still has the subkey Sub and is deleted along with it; a second delete of the missing
    // key returns false.
    EXPECT_TRUE(reg.DeleteKey("\\Software\\New"));
    EXPECT_FALSE(reg.KeyExists("\\Software\\New"));
    EXPECT_FALSE(reg.DeleteKey("\\Software\\New"));
}

TEST_F(Registry, AHiveThatCannotBeWrittenIsStillRead)
{
    {
        TRegistry machine(TRegistryHive::LocalMachine);
        ASSERT_TRUE(machine.OpenKey("\\Software\\Shared", true));
        machine.WriteString("Default", "from the machine");
    }
    // The third argument makes the hive read-only. Reads still work, and opening an existing key
    // with create true still succeeds, but writing a value, creating a key or deleting a key
    // fails.
    SetRegistryFileOverride(TRegistryHive::LocalMachine, Path("machine/registry.ini"), true);
    TRegistry machine(TRegistryHive::LocalMachine);
    ASSERT_TRUE(machine.OpenKey("\\Software\\Shared", true));
    EXPECT_EQ(machine.ReadString("Default"), "from the machine");
    EXPECT_THROW(machine.WriteString("Default", "x"), ERegistryException);
    EXPECT_FALSE(machine.OpenKey("\\Software\\Shared\\New", true));
    EXPECT_FALSE(machine.DeleteKey("\\Software\\Shared"));

    // A file in a folder that cannot be made: never written, no error.
    std::FILE* file = std::fopen(Path("plain").c_str(), "w");
    std::fclose(file);
    // "plain" is an ordinary file, so no folder can be made for this path; opening for creation
    // just returns false without throwing.
    SetRegistryFileOverride(TRegistryHive::LocalMachine, Path("plain/registry.ini"));
    TRegistry nowhere(TRegistryHive::LocalMachine);
    EXPECT_FALSE(nowhere.OpenKey("\\Software\\Shared", true));
}

TEST_F(Registry, SectionFileReadsDefaultsAndWritesIntegersAsText)
{
    // The path given here is the root, and each section is a subkey under it.
    TRegIniFile ini("Software\\KelvoSoft\\KelvoSurvey\\2\\Forms");
    EXPECT_EQ(ini.ReadString("TMainForm", "NormPos", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("TMainForm", "Flags", 5), 5);
    ini.WriteInteger("TMainForm", "Flags", 7);
    ini.WriteBool("TMainForm", "Visible", true);
    ini.WriteString("TMainForm", "Bad", "12x");
    EXPECT_EQ(ini.ReadString("TMainForm", "Flags", ""), "7");
    EXPECT_EQ(ini.ReadInteger("tmainform", "flags", 5), 7);
    // "12x" is not a whole integer, so the default 5 is returned.
    EXPECT_EQ(ini.ReadInteger("TMainForm", "Bad", 5), 5);
    EXPECT_TRUE(ini.ReadBool("TMainForm", "Visible", false));
    EXPECT_EQ(ini.CurrentPath(), "Software\\KelvoSoft\\KelvoSurvey\\2\\Forms");

    TRegistry raw;
    ASSERT_TRUE(raw.OpenKey("\\Software\\KelvoSoft\\KelvoSurvey\\2\\Forms\\TMainForm", false));
    // WriteInteger stores the number as text, so the raw key reports a string kind.
    EXPECT_EQ(raw.GetDataType("Flags"), rdString);
}

TEST_F(Registry, TheFileIsAPlainIniFile)
{
    // The test is skipped when python3 or its configparser module is missing.
    if (std::system("python3 -c 'import configparser' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3 is missing";
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\KelvoSoft\\KelvoSurvey\\2\\Forms\\TMainForm", true));
        reg.WriteString("NormPos", "10,20,500,400");
        reg.WriteInteger("Count", 3);
        reg.WriteBinaryData("Bytes", "\x01\xAB", 2);
        reg.WriteString("a/b", "slash");
        ASSERT_TRUE(reg.OpenKey("\\Top", true));
        reg.WriteString("Name", "value");
    }
    const std::string script = TestDataPath("registry_ini.py");
    // The script prints one line per value as "key|name=kind:data". Integers appear as dword,
    // bytes as hex and strings as sz, and a slash in a value name is kept.
    EXPECT_EQ(CommandOutput("python3 " + script + " " + Path("user/registry.ini")),
              "Software\\KelvoSoft\\KelvoSurvey\\2\\Forms\\TMainForm|Bytes=hex:01ab\n"
              "Software\\KelvoSoft\\KelvoSurvey\\2\\Forms\\TMainForm|Count=dword:3\n"
              "Software\\KelvoSoft\\KelvoSurvey\\2\\Forms\\TMainForm|NormPos=sz:10,20,500,400\n"
              "Software\\KelvoSoft\\KelvoSurvey\\2\\Forms\\TMainForm|a/b=sz:slash\n"
              "Top|Name=sz:value\n");
}

} // namespace
