/*
 * Tests THandleTable, which hands out positive integer ids for object links and maps them back.
 * Ids count up from one past the constructor's seed and wrap from the largest value to one.
 * Unknown or removed ids find nothing.
 */
#include "foundation/automation/handle_table.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The table only stores the links; any distinct addresses do.
TComObjectLink* FakeLink(int n) { return reinterpret_cast<TComObjectLink*>(0x1000 + 0x10 * n); }

constexpr OLE_HANDLE Largest = std::numeric_limits<OLE_HANDLE>::max();

} // namespace

TEST(HandleTableTest, IdsCountUpFromOneAndNameTheirLinks)
{
    THandleTable table;
    EXPECT_EQ(table.Add(FakeLink(1)), 1);
    EXPECT_EQ(table.Add(FakeLink(2)), 2);
    EXPECT_EQ(table.Find(1), FakeLink(1));
    EXPECT_EQ(table.Find(2), FakeLink(2));
    EXPECT_EQ(table.Count(), 2u);
}

TEST(HandleTableTest, UnknownAndRemovedIdsNameNothing)
{
    THandleTable table;
    const OLE_HANDLE id = table.Add(FakeLink(1));
    // 0 and -1 are never issued, id + 1 has not been issued yet, and Largest is not reached here.
    for (OLE_HANDLE unknown : {0, -1, id + 1, Largest})
        EXPECT_EQ(table.Find(unknown), nullptr) << unknown;
    table.Remove(id);
    EXPECT_EQ(table.Find(id), nullptr);
    // A removed id is not given out again at once.
    EXPECT_NE(table.Add(FakeLink(2)), id);
}

TEST(HandleTableTest, IdsWrapToOneAfterTheLargestAndStayPositive)
{
    THandleTable table(Largest - 1);
    EXPECT_EQ(table.Add(FakeLink(1)), Largest);
    // After Largest the next id is 1, skipping zero and all negatives.
    EXPECT_EQ(table.Add(FakeLink(2)), 1);

    THandleTable negative(-5);
    // A negative seed starts the count at 1.
    EXPECT_EQ(negative.Add(FakeLink(1)), 1);
}
