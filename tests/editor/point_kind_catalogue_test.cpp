// The catalogue of point kinds: its shape, the codes of its kinds and the
// node texts that carry them.

#include "editor/dialogs/point_kind_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The kind named Item in the group named Group, as (group, item) indices;
// (-1, -1) when there is none.
std::pair<int, int> Find(const std::string& Group, const std::string& Item)
{
    const auto groups = PointKindCatalogue();
    for (size_t g = 0; g < groups.size(); ++g)
        for (size_t k = 0; k < groups[g].Items.size(); ++k)
            if (Group == groups[g].Name && Item == groups[g].Items[k])
                return {int(g), int(k)};
    return {-1, -1};
}

TEST(PointKindCatalogue, HasSixteenGroupsOf142Kinds)
{
    std::vector<size_t> sizes;
    size_t total = 0;
    for (const TPointKindGroup& group : PointKindCatalogue()) {
        sizes.push_back(group.Items.size());
        total += group.Items.size();
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{7, 5, 9, 7, 25, 10, 8, 9, 5, 11, 16, 9, 3, 15, 2, 1}));
    EXPECT_EQ(total, 142u);
    EXPECT_STREQ(PointKindCatalogue()[0].Name, "Пункты государственной геодезической сети");
    EXPECT_STREQ(PointKindCatalogue()[15].Name, "Столбики ограждения");
}

// Codes are group * 65536 + 4 * item: (1, 1) = 65540, (3, 1) = 196608 + 4,
// (15, 0) = 15 * 65536; node texts carry 0x80000000 + code.
TEST(PointKindCatalogue, CodesAndNodeTextsOfKinds)
{
    struct Case {
        const char* Group;
        const char* Item;
        int Code;
        const char* NodeText;
    };
    const Case cases[] = {
        {"Пункты геодезических сетей сгущения", "На курганах", 65540, "80010004 : На курганах"},
        {"Знаки нивелирные", "Репер грунтовый", 196612, "80030004 : Репер грунтовый"},
        {"Столбики ограждения", "Направляющий столбик", 983040, "800F0000 : Направляющий столбик"},
        {"Пункты государственной геодезической сети", "Стандартный", 0, "80000000 : Стандартный"},
        {"Строения, здания и их части", "Памятник \"Вечный огонь\"", 262232,
         "80040058 : Памятник \"Вечный огонь\""},
        {"Объекты водоснабжения", "Источник естественный (ключ) необорудованнй", 851968 + 48,
         "800D0030 : Источник естественный (ключ) необорудованнй"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        const auto [group, item] = Find(c.Group, c.Item);
        ASSERT_GE(group, 0);
        EXPECT_EQ(PointKindCode(group, item), c.Code);
        EXPECT_EQ(PointKindNodeText(c.Code, c.Item), c.NodeText);
    }
    EXPECT_EQ(PointKindDescription("Знаки нивелирные", "Репер грунтовый"), "Знаки нивелирные; Репер грунтовый");
}

TEST(PointKindCatalogue, NodeTextsAreReadBack)
{
    struct Case {
        std::string Text;
        bool Valid;
        int Code;
        std::string Name;
    };
    const std::string longName(300, 'x');
    const Case cases[] = {
        {"80010004 : На курганах", true, 65540, "На курганах"},
        {"800f0000:Направляющий столбик  ", true, 983040, "Направляющий столбик"},
        {"8 1A : a : b", true, 26, "a : b"},
        {"8" + std::string(" 10 :") + longName, true, 16, std::string(255, 'x')},
        {"80010004 На курганах", false, 0, ""},
        {"8 : Пусто", false, 0, ""},
        {"8001G004 : Буква", false, 0, ""},
        {": Без кода", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto node = ParsePointKindNodeText(c.Text);
        ASSERT_EQ(node.has_value(), c.Valid);
        if (!c.Valid)
            continue;
        EXPECT_EQ(node->Code, c.Code);
        EXPECT_EQ(node->Name, c.Name);
    }
}

TEST(PointKindCatalogue, CyrillicNamesAreCutByCharacters)
{
    std::string cyrillic;
    for (int i = 0; i < 300; ++i)
        cyrillic += "ж";
    const auto node = ParsePointKindNodeText("80000004 :" + cyrillic);
    ASSERT_TRUE(node);
    std::string expected;
    for (int i = 0; i < 255; ++i)
        expected += "ж";
    EXPECT_EQ(node->Name, expected);
}

} // namespace
