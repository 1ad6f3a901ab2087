/*
 * Checks that the calculator history keeps at most thirty expressions, newest first, without
 * repeats or empty entries, and that it survives a save and a load through the registry. The
 * fixture points the current-user hive at an ini file in the scratch folder, so each test reads
 * back only what it wrote under Key.
 */
#include "controls/calculator/calculator_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/registry.h"
#include "scratch_folder.h"

namespace {

const std::string Key = "\\Software\\KelvoSoft\\KelvoSurvey\\2\\Calculator";

class CalculatorHistoryTest : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user/registry.ini"));
    }
    void TearDown() override
    {
        // The override is dropped before the base teardown so that later tests reach the ordinary
        // hive again.
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        ScratchFolderTest::TearDown();
    }
};

TEST_F(CalculatorHistoryTest, ThirtyOneCalculationsKeepThirtyNewestFirst)
{
    std::vector<std::string> history;
    // Thirty-one entries push 1*2 out. Remembering 5*2 again moves it from index 26 to the front
    // instead of adding a copy, and the empty text is ignored, so 2*2 ends last.
    for (int i = 1; i <= 31; ++i)
        RememberCalculatorExpression(history, std::to_string(i) + "*2");
    RememberCalculatorExpression(history, "5*2");
    RememberCalculatorExpression(history, "");
    SaveCalculatorHistory(Key, &history);

    std::vector<std::string> loaded{"stale"};
    LoadCalculatorHistory(Key, &loaded);
    ASSERT_EQ(loaded.size(), 30u);
    EXPECT_EQ(loaded[0], "5*2");
    EXPECT_EQ(loaded[1], "31*2");
    EXPECT_EQ(loaded[29], "2*2") << "1*2 fell off the end, 5*2 moved to the front";

    TRegistry registry;
    // The list is stored under a History subkey as a Count integer plus values Item 0, Item 1 and
    // so on, with the newest entry at Item 0.
    ASSERT_TRUE(registry.OpenKeyReadOnly(Key + "\\History"));
    EXPECT_EQ(registry.ReadInteger("Count"), 30);
    EXPECT_EQ(registry.ReadString("Item 0"), "5*2");
}

TEST_F(CalculatorHistoryTest, EmptyEntriesAreSkippedAndAShorterListRemovesTheRest)
{
    std::vector<std::string> history{"a", "", "b"};
    SaveCalculatorHistory(Key, &history);
    std::vector<std::string> loaded;
    LoadCalculatorHistory(Key, &loaded);
    EXPECT_EQ(loaded, (std::vector<std::string>{"a", "b"}));

    std::vector<std::string> shorter{"c"};
    // The earlier save wrote Item 0 and Item 1; after saving one entry only Item 0 may remain.
    SaveCalculatorHistory(Key, &shorter);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(Key + "\\History"));
    EXPECT_FALSE(registry.ValueExists("Item 1"));
}

TEST_F(CalculatorHistoryTest, MissingOrDamagedHistoryIsEmptyAndNoListDoesNothing)
{
    std::vector<std::string> loaded{"x"};
    LoadCalculatorHistory(Key, &loaded);
    EXPECT_TRUE(loaded.empty());
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(Key + "\\History", true));
        // A Count that is not a number yields an empty list, as a missing key does.
        registry.WriteString("Count", "many");
    }
    LoadCalculatorHistory(Key, &loaded);
    EXPECT_TRUE(loaded.empty());
    // Both calls accept a null list and change nothing.
    LoadCalculatorHistory(Key, nullptr);
    SaveCalculatorHistory(Key, nullptr);
}

} // namespace
