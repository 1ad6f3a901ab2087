/*
 * Tests TPointerMap, a map from raw pointers to values. Insert keeps the first value and reports
 * whether it added one, and Find returns a writable pointer or null. Erase reports whether it
 * removed anything. A seeded random run compares every step with std::unordered_map.
 */
#include "foundation/collections/pointer_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

namespace {

// Turns an integer into a pointer key for the tests.
void* Key(std::uintptr_t N) { return reinterpret_cast<void*>(N); }

TEST(PointerMapTest, FindsInsertsAndErases)
{
    TPointerMap<int> map;
    EXPECT_EQ(map.Find(Key(8)), nullptr);
    EXPECT_FALSE(map.Erase(Key(8)));
    EXPECT_TRUE(map.Insert(Key(8), 1));
    EXPECT_FALSE(map.Insert(Key(8), 2));  // the first value stays
    ASSERT_NE(map.Find(Key(8)), nullptr);
    EXPECT_EQ(*map.Find(Key(8)), 1);
    *map.Find(Key(8)) = 3;
    // Find points into the stored value, so the write above changes what later lookups return.
    EXPECT_EQ(*map.Find(Key(8)), 3);
    EXPECT_TRUE(map.Insert(nullptr, 4));  // null is a key like any other
    EXPECT_EQ(map.Size(), 2u);
    EXPECT_EQ(*map.Find(nullptr), 4);
    EXPECT_TRUE(map.Erase(nullptr));
    EXPECT_FALSE(map.Contains(nullptr));
    EXPECT_TRUE(map.Erase(Key(8)));
    EXPECT_EQ(map.Size(), 0u);
    map.Insert(Key(16), 5);
    map.Clear();
    EXPECT_FALSE(map.Contains(Key(16)));
    EXPECT_EQ(map.Size(), 0u);
}

// Random additions and removals of aligned addresses, as a tree's items
// are, checked against the standard map after every step.
TEST(PointerMapTest, AgreesWithTheStandardMap)
{
    // The fixed seed makes the run repeatable. Keys are multiples of 8 from 0 to 24000, so null
    // comes up and keys repeat often.
    std::mt19937 random(11);
    std::uniform_int_distribution<std::uintptr_t> address(0, 3000);
    TPointerMap<std::uintptr_t> map;
    std::unordered_map<void*, std::uintptr_t> expected;
    for (int step = 0; step < 200000; ++step) {
        void* key = Key(address(random) * 8);
        // About one step in three erases; the rest insert, often onto keys already present.
        if (random() % 3 == 0) {
            ASSERT_EQ(map.Erase(key), expected.erase(key) == 1);
        } else {
            const bool added = expected.emplace(key, step).second;
            ASSERT_EQ(map.Insert(key, step), added);
        }
        ASSERT_EQ(map.Size(), expected.size());
        void* probe = Key(address(random) * 8);
        const auto found = expected.find(probe);
        if (found == expected.end()) {
            ASSERT_EQ(map.Find(probe), nullptr);
        } else {
            ASSERT_NE(map.Find(probe), nullptr);
            ASSERT_EQ(*map.Find(probe), found->second);
        }
    }
    // After the run, every key still in the standard map must map to the same value.
    for (const auto& [key, value] : expected)
        ASSERT_EQ(*map.Find(key), value);
}

} // namespace
