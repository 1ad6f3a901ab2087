/*
 * Tests the rectangle tree and its point variant through subclasses that read bounds from TItem
 * records, one of which can be made to throw. Add and ItemChanged only queue items. InsertPending,
 * InsertItem, Search and GetExtent move them into the tree, so the tests track queued and indexed
 * items separately. CheckTree walks the nodes and confirms parent links, capacity, that each node
 * rectangle is exactly the union of its entries, and that the leaves hold exactly the indexed
 * items. Fixed cases pin down splits, ties, removals and recovery after exceptions, and random
 * sequences compare searches with a linear scan.
 */
#include "foundation/geometry/point_tree.h"
#include "foundation/geometry/rect_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundation/geometry/rect_operations.h"
#include "platform/system/exceptions.h"

namespace {

// An item of the test trees: its rectangle (or point), and a switch that
// makes asking for it fail. The rectangle comes first, so a tree may read it
// in place; a point item's rectangle is the degenerate one at its point, so
// its first bytes are also its point.
struct TItem {
    // Defaults to the empty rectangle, which IsUsable rejects.
    TModelRect Rect = EmptyModelRect;
    // When set, the tree's lookup of this item's rectangle or point throws. This lets a test make
    // an insertion, split or removal fail partway.
    bool Fails = false;
    TRectTreeNode* Leaf = nullptr;  // for trees that keep their leaf records in the items
};

// Byte offset of Leaf. Passed as LeafLink, it makes the tree keep each item's leaf record in the
// item itself. The tests pass -1 for the other mode, which the Clear test calls the leaf table.
const int ItemLeafLink = int(offsetof(TItem, Leaf));

// Arguments are x-min, y-min, x-max, y-max, in the order MakeModelRect takes them.
TModelRect Box(double xmin, double ymin, double xmax, double ymax)
{
    return MakeModelRect(xmin, ymin, xmax, ymax);
}

// A degenerate box whose Left and Bottom are (x, y), which is what TItemPointTree reads back as
// the point.
TModelRect At(double x, double y)
{
    return Box(x, y, x, y);
}

using TItemBounds = TRectTree::TItemBounds;

class TItemTree : public TRectTree {
public:
    explicit TItemTree(TItemBounds Bounds = TItemBounds::Virtual, int LeafLink = -1) : TRectTree(Bounds, LeafLink) {}

protected:
    // Used when the tree is built with TItemBounds::Virtual. Throwing here lets a test check that
    // the tree stays consistent when an item cannot give its rectangle.
    void GetItemRect(void* Item, TModelRect& Rect) const override
    {
        const auto* item = static_cast<TItem*>(Item);
        if (item->Fails)
            throw Exception("item fails");
        Rect = item->Rect;
    }
};

class TItemPointTree : public TPointTree {
public:
    explicit TItemPointTree(TItemBounds Bounds = TItemBounds::Virtual, int LeafLink = -1) : TPointTree(Bounds, LeafLink) {}

protected:
    void GetItemPoint(void* Item, TModelPoint& Point) const override
    {
        const auto* item = static_cast<TItem*>(Item);
        if (item->Fails)
            throw Exception("item fails");
        // For items built with At(x, y), Left and Bottom hold x and y.
        Point = {item->Rect.Left, item->Rect.Bottom};
    }
};

// Rectangles with any NaN bound, or with reversed bounds, are unusable. The tree must never report
// them from a search, and they must not widen any node rectangle.
bool IsUsable(const TModelRect& r)
{
    return !std::isnan(r.Left) && !std::isnan(r.Top) && !std::isnan(r.Right) && !std::isnan(r.Bottom) &&
           !IsEmptyModelRect(r);
}

// What a search must find: every item whose usable rectangle meets Rect.
std::set<void*> Expected(const std::set<TItem*>& items, const TModelRect& rect)
{
    std::set<void*> found;
    for (TItem* item : items)
        if (IsUsable(item->Rect) && ModelRectsIntersect(item->Rect, rect))
            found.insert(item);
    return found;
}

std::set<void*> Found(TRectTree& tree, const TModelRect& rect)
{
    // The list starts with a stray nullptr. If Search appended instead of replacing the list, the
    // set would differ from Expected, whose sets never hold nullptr. Comparing the set's size with
    // the list's size catches an item listed twice.
    std::vector<void*> list{nullptr};
    tree.Search(rect, list);
    const std::set<void*> found(list.begin(), list.end());
    EXPECT_EQ(found.size(), list.size()) << "an item was listed twice";
    return found;
}

bool SameRect(const TModelRect& a, const TModelRect& b)
{
    // Exact comparison with no tolerance, because node rectangles must equal the union of their
    // entries exactly.
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// Checks the structure below Node: parent links, entry counts, levels and
// rectangles that are exactly the union of the entries'. Collects the items.
void CheckNode(const TRectTreeNode* node, int level, std::vector<void*>& items, std::string& failure)
{
    // Only the last failure found is kept; any non-empty string means the check failed.
    if (node->Count > TRectTreeNode::MaxEntries)
        failure = "node over capacity";
    TModelRect r = EmptyModelRect;
    for (int i = 0; i < node->Count; ++i) {
        // Level 1 is a leaf, whose entries are items; unusable items add nothing to the expected
        // rectangle. Higher levels hold child nodes, each checked recursively before its rectangle
        // joins the union.
        if (level == 1) {
            auto* item = static_cast<TItem*>(node->Entries[i]);
            items.push_back(item);
            if (IsUsable(item->Rect))
                r = ModelRectUnion(r, item->Rect);
        } else {
            const auto* child = static_cast<const TRectTreeNode*>(node->Entries[i]);
            if (child->Parent != node)
                failure = "broken parent link";
            CheckNode(child, level - 1, items, failure);
            r = ModelRectUnion(r, child->Rect);
        }
    }
    if (!SameRect(r, node->Rect))
        failure = "node rectangle is not the union of its entries";
}

std::string CheckTree(const TRectTree& tree, const std::set<TItem*>& indexed)
{
    std::string failure;
    if (tree.Root()->Parent)
        failure = "root has a parent";
    // A root above leaf level must hold at least two children.
    if (tree.Height() > 1 && tree.Root()->Count < 2)
        failure = "inner root with fewer than two entries";
    std::vector<void*> items;
    CheckNode(tree.Root(), tree.Height(), items, failure);
    // Sorting the collected pointers lets adjacent_find spot duplicates. It also puts them in the
    // same pointer order as the std::set, so std::equal can compare the two directly.
    std::sort(items.begin(), items.end());
    if (std::adjacent_find(items.begin(), items.end()) != items.end())
        failure = "an item is in the tree twice";
    if (!std::equal(items.begin(), items.end(), indexed.begin(), indexed.end()))
        failure = "the tree does not hold exactly the indexed items";
    return failure;
}

TEST(RectTree, EmptyTree)
{
    TItemTree tree;
    // An empty tree reports the empty extent and keeps a single leaf level.
    EXPECT_TRUE(SameRect(tree.GetExtent(), EmptyModelRect));
    EXPECT_TRUE(Found(tree, Box(-1e9, -1e9, 1e9, 1e9)).empty());
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.Height(), 1);
}

TEST(RectTree, AddingQueuesEachItemOnce)
{
    TItemTree tree;
    TItem a{Box(0, 0, 1, 1)};
    // Adding an item that is already queued, or already indexed, does not add it again. InsertItem
    // on an indexed item also leaves one entry.
    tree.Add(&a);
    tree.Add(&a);
    EXPECT_EQ(tree.Count(), 1);
    tree.InsertPending();
    tree.Add(&a);
    tree.InsertItem(&a);
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_EQ(tree.Root()->Count, 1);
    EXPECT_EQ(CheckTree(tree, {&a}), "");
}

TEST(RectTree, SixteenDisjointItemsSplitTheRootLeaf)
{
    // Unit squares at x = 0, 2, ..., 30. The seeds are the squares furthest
    // apart along X (x = 30 and x = 0); the squares up to x = 14 join x = 0
    // and the rest join x = 30, eight in each leaf.
    TItem items[17];
    TItemTree tree;
    for (int i = 0; i < 16; ++i) {
        items[i].Rect = Box(2 * i, 0, 2 * i + 1, 1);
        tree.Add(&items[i]);
    }
    // GetExtent flushes the queue first. The sixteen queued squares therefore exceed the leaf's
    // capacity and force the split before Height is read.
    EXPECT_TRUE(SameRect(tree.GetExtent(), Box(0, 0, 31, 1)));
    ASSERT_EQ(tree.Height(), 2);
    ASSERT_EQ(tree.Root()->Count, 2);
    const auto* low = static_cast<const TRectTreeNode*>(tree.Root()->Entries[0]);
    const auto* high = static_cast<const TRectTreeNode*>(tree.Root()->Entries[1]);
    EXPECT_EQ(low->Count, 8);
    EXPECT_EQ(high->Count, 8);
    EXPECT_TRUE(SameRect(low->Rect, Box(0, 0, 15, 1)));
    EXPECT_TRUE(SameRect(high->Rect, Box(16, 0, 31, 1)));
    // Each half starts with its seed: square 0 stays in the old leaf, and square 15 starts the new
    // one.
    EXPECT_EQ(low->Entries[0], &items[0]);
    EXPECT_EQ(high->Entries[0], &items[15]);

    // A square at x = -3 grows the low leaf by 3 and the high one by 19.
    items[16].Rect = Box(-3, 0, -2, 1);
    tree.Add(&items[16]);
    tree.InsertPending();
    // The new square is appended as the ninth entry of the low leaf.
    EXPECT_EQ(low->Count, 9);
    EXPECT_EQ(low->Entries[8], &items[16]);
    std::set<TItem*> all;
    for (TItem& item : items)
        all.insert(&item);
    EXPECT_EQ(CheckTree(tree, all), "");
}

TEST(RectTree, EqualGrowthGoesToTheSmallerNode)
{
    // In insertion order: L = [0,1]x[0,1], H = [0,100]x[0,100], six squares
    // right of L, seven half-unit squares at x 50..56.5, y 55..55.5, and
    // R = [60,61]x[60,61]. Both axes separate L and R by 59 over an extent
    // of 100, so the Y pair (R highest bottom, L lowest top) are the seeds:
    // R starts the new node, L stays in the old one. The cluster joins R; H
    // grows either seed by 9999 and the tie sends it to L's node, as do the
    // squares near L.
    TItem items[17];
    items[0].Rect = Box(0, 0, 1, 1);
    items[1].Rect = Box(0, 0, 100, 100);
    for (int k = 1; k <= 6; ++k)
        items[1 + k].Rect = Box(2 * k, 0, 2 * k + 1, 1);
    for (int k = 0; k <= 6; ++k)
        items[8 + k].Rect = Box(50 + k, 55, 50.5 + k, 55.5);
    items[15].Rect = Box(60, 60, 61, 61);
    TItemTree tree;
    for (int i = 0; i < 16; ++i)
        tree.Add(&items[i]);
    tree.InsertPending();
    ASSERT_EQ(tree.Height(), 2);
    const auto* withL = static_cast<const TRectTreeNode*>(tree.Root()->Entries[0]);
    const auto* withR = static_cast<const TRectTreeNode*>(tree.Root()->Entries[1]);
    EXPECT_EQ(withL->Count, 8);
    EXPECT_EQ(withR->Count, 8);
    EXPECT_EQ(withL->Entries[0], &items[0]);
    EXPECT_EQ(withR->Entries[0], &items[15]);
    EXPECT_TRUE(SameRect(withL->Rect, Box(0, 0, 100, 100)));
    EXPECT_TRUE(SameRect(withR->Rect, Box(50, 55, 61, 61)));

    // A point inside both grows neither; the smaller node takes it although
    // the larger one comes first.
    items[16].Rect = At(58, 58);
    tree.Add(&items[16]);
    tree.InsertPending();
    EXPECT_EQ(withL->Count, 8);
    ASSERT_EQ(withR->Count, 9);
    EXPECT_EQ(withR->Entries[8], &items[16]);
}

// Without removals every node but the root holds 7 to 15 entries.
void CheckFill(const TRectTreeNode* node, int level, bool root, std::string& failure)
{
    // Every non-root node must hold between 7 and MaxEntries entries.
    if (!root && (node->Count < 7 || node->Count > TRectTreeNode::MaxEntries))
        failure = "node with " + std::to_string(node->Count) + " entries";
    if (level > 1)
        for (int i = 0; i < node->Count; ++i)
            CheckFill(static_cast<const TRectTreeNode*>(node->Entries[i]), level - 1, false, failure);
}

TEST(PointTree, CoincidingPointsSplitEvenly)
{
    // Seeds among equal rectangles are drawn at random; the halves still
    // get at least seven entries each.
    TItemPointTree tree;
    // A thousand copies of the same point give the split no spatial order to work with.
    std::vector<TItem> items(1000, TItem{At(3, 4)});
    std::set<TItem*> all;
    for (TItem& item : items) {
        tree.Add(&item);
        all.insert(&item);
    }
    EXPECT_EQ(Found(tree, At(3, 4)).size(), 1000u);
    // A thousand entries cannot fit under a root of two levels, since 15 x 15 = 225, so at least
    // three levels are needed.
    EXPECT_GE(tree.Height(), 3);
    std::string failure = CheckTree(tree, all);
    CheckFill(tree.Root(), tree.Height(), true, failure);
    EXPECT_EQ(failure, "");
}

TEST(RectTree, TouchingCountsAsMeeting)
{
    TItemTree tree;
    TItem a{Box(0, 0, 2, 2)};
    tree.Add(&a);
    // A query box touching the item only at the corner (2, 2), or along the edge x = 0, still
    // finds it.
    EXPECT_EQ(Found(tree, Box(2, 2, 5, 5)), std::set<void*>{&a});
    EXPECT_EQ(Found(tree, Box(-3, 2, 0, 4)), std::set<void*>{&a});
    EXPECT_TRUE(Found(tree, Box(2.001, 0, 5, 5)).empty());

    TItemPointTree points;
    TItem p{At(10, 20)};
    points.Add(&p);
    EXPECT_EQ(Found(points, Box(10, 0, 30, 20)), std::set<void*>{&p});
    EXPECT_EQ(Found(points, At(10, 20)), std::set<void*>{&p});
    EXPECT_TRUE(Found(points, Box(10.5, 0, 30, 20)).empty());
}

TEST(RectTree, RemoveFindsAnItemThatMovedUnannounced)
{
    TItemPointTree tree;
    std::vector<TItem> items(100);
    for (int i = 0; i < 100; ++i) {
        items[i].Rect = At(i % 10, i / 10);
        tree.Add(&items[i]);
    }
    tree.InsertPending();
    // The item moves without ItemChanged, so the tree's bounds no longer cover it. Remove must
    // still find it without relying on its current rectangle, and the second Remove reports that
    // it is gone.
    items[42].Rect = At(500, 500);  // no ItemChanged
    EXPECT_TRUE(tree.Remove(&items[42]));
    EXPECT_FALSE(tree.Remove(&items[42]));
    EXPECT_EQ(tree.Count(), 99);
    std::set<TItem*> rest;
    for (auto& item : items)
        if (&item != &items[42])
            rest.insert(&item);
    EXPECT_EQ(CheckTree(tree, rest), "");
}

TEST(RectTree, RemoveSucceedsWhenTheItemCannotGiveItsRectangle)
{
    TItemTree tree;
    std::vector<TItem> items(40);
    for (int i = 0; i < 40; ++i) {
        items[i].Rect = Box(i, 0, i + 0.5, 1);
        tree.Add(&items[i]);
    }
    tree.InsertPending();
    // Remove has to take the item out even though asking for its rectangle now throws. The search
    // over its old place then finds nothing.
    items[7].Fails = true;
    EXPECT_TRUE(tree.Remove(&items[7]));
    EXPECT_EQ(Found(tree, Box(6.9, 0, 7.6, 1)).size(), 0u);
    EXPECT_EQ(tree.Count(), 39);
}

TEST(RectTree, ItemChangedOnAnUnknownItemDoesNothing)
{
    TItemTree tree;
    TItem a{Box(0, 0, 1, 1)}, b{Box(5, 5, 6, 6)};
    tree.Add(&a);
    // b was never added, so ItemChanged ignores it and Remove reports false.
    tree.ItemChanged(&b);
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_FALSE(tree.Remove(&b));
    a.Rect = Box(10, 10, 11, 11);
    tree.ItemChanged(&a);  // queued: stays queued once
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_EQ(Found(tree, Box(10, 10, 10, 10)), std::set<void*>{&a});
    a.Rect = Box(20, 20, 21, 21);
    tree.ItemChanged(&a);  // indexed: taken out and queued again
    EXPECT_EQ(Found(tree, Box(20, 20, 20, 20)), std::set<void*>{&a});
    EXPECT_TRUE(Found(tree, Box(10, 10, 10, 10)).empty());
}

// Removing every item keeps the tree's height, while the root and the extent shrink back to the
// empty rectangle. Added again, the items go into the emptied leaves.
TEST(RectTree, EmptiedLeavesAreReused)
{
    TItemTree tree;
    std::vector<TItem> items(60);
    for (int i = 0; i < 60; ++i) {
        items[i].Rect = Box(i, i, i + 1, i + 1);
        tree.Add(&items[i]);
    }
    tree.InsertPending();
    const int height = tree.Height();
    ASSERT_GT(height, 1);
    for (auto& item : items)
        EXPECT_TRUE(tree.Remove(&item));
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.Height(), height);
    EXPECT_TRUE(SameRect(tree.GetExtent(), EmptyModelRect));
    EXPECT_TRUE(SameRect(tree.Root()->Rect, EmptyModelRect));
    EXPECT_EQ(CheckTree(tree, {}), "");

    for (int i = 0; i < 30; ++i)
        tree.Add(&items[i]);
    // The query [0,10] x [0,10] meets squares 0 to 10, counting square 10's touching corner, which
    // gives 11.
    EXPECT_EQ(Found(tree, Box(0, 0, 10, 10)).size(), 11u);
    std::set<TItem*> inserted;
    for (int i = 0; i < 30; ++i)
        inserted.insert(&items[i]);
    EXPECT_EQ(CheckTree(tree, inserted), "");
}

TEST(RectTree, FailedInsertionKeepsTheRestQueued)
{
    TItemTree tree;
    // The comment ties queue order to the vector's ascending addresses. Item 4 fails, so exactly
    // items 0 to 3 are in the root leaf when the search throws.
    std::vector<TItem> items(10);  // ascending addresses: insertion order
    for (int i = 0; i < 10; ++i) {
        items[i].Rect = Box(i, 0, i + 1, 1);
        tree.Add(&items[i]);
    }
    items[4].Fails = true;
    std::vector<void*> list;
    EXPECT_THROW(tree.Search(Box(0, 0, 10, 1), list), Exception);
    // The failed search loses no item. Items 4 to 9 stay queued and still count.
    EXPECT_EQ(tree.Count(), 10);
    EXPECT_EQ(tree.Root()->Count, 4);  // the items before the failing one
    items[4].Fails = false;
    // Once item 4 stops failing, the next search inserts the rest and finds all ten.
    EXPECT_EQ(Found(tree, Box(0, 0, 10, 1)).size(), 10u);
    EXPECT_EQ(CheckTree(tree, {&items[0], &items[1], &items[2], &items[3], &items[4], &items[5], &items[6],
                               &items[7], &items[8], &items[9]}),
              "");
}

TEST(RectTree, FailedSplitLeavesTheTreeAsItWas)
{
    TItemTree tree;
    std::vector<TItem> items(16);
    std::set<TItem*> first;
    for (int i = 0; i < 15; ++i) {
        items[i].Rect = Box(i, 0, i + 1, 1);
        tree.Add(&items[i]);
        first.insert(&items[i]);
    }
    tree.InsertPending();
    items[15].Rect = Box(20, 0, 21, 1);
    tree.Add(&items[15]);
    // Fifteen squares fill the single leaf, so the sixteenth forces a split, and the split reads
    // the rectangles of the existing entries.
    items[3].Fails = true;  // the split must ask item 3 for its rectangle
    EXPECT_THROW(tree.InsertPending(), Exception);
    // After the throw the tree keeps its single leaf of fifteen items, and the sixteenth is still
    // queued.
    EXPECT_EQ(tree.Height(), 1);
    EXPECT_EQ(tree.Count(), 16);
    items[3].Fails = false;
    EXPECT_EQ(CheckTree(tree, first), "");
    EXPECT_EQ(Found(tree, Box(0, 0, 30, 1)).size(), 16u);
    // The retried search completes the split.
    EXPECT_EQ(tree.Height(), 2);
}

TEST(RectTree, UnusableRectanglesMeetNothingAndHideNothing)
{
    TItemPointTree tree;
    TItem undefined{At(std::nan(""), std::nan(""))};
    tree.Add(&undefined);
    // The NaN point is inserted alone, so it is the first entry of an empty leaf.
    tree.InsertPending();  // the first item of an empty leaf
    std::vector<TItem> items(40);
    for (int i = 0; i < 40; ++i) {
        items[i].Rect = At(i, -i);
        tree.Add(&items[i]);
    }
    // The huge query finds the forty real points but not the NaN one. The extent, from (0, -39) to
    // (39, 0), leaves it out too.
    EXPECT_EQ(Found(tree, Box(-1e300, -1e300, 1e300, 1e300)).size(), 40u);
    EXPECT_TRUE(SameRect(tree.GetExtent(), Box(0, -39, 39, 0)));
    // Remove still succeeds on the unusable item.
    EXPECT_TRUE(tree.Remove(&undefined));
    EXPECT_EQ(tree.Count(), 40);
}

// Random inserts, deletes, moves and searches on a tree of many small
// rectangles and coinciding points, checked against plain sets of the items
// in the tree and in the queue after every step.
template <typename Tree>
void RunRandomSequence(unsigned seed, bool points, TItemBounds bounds = TItemBounds::Virtual, int leafLink = -1)
{
    Tree tree(bounds, leafLink);
    // A deque keeps every item's address when new ones are appended, which the tree and the sets
    // rely on.
    std::deque<TItem> store;  // stable addresses
    // Removed items are reused, so the same address goes out of and back into the tree, possibly
    // with a stale leaf link.
    std::vector<TItem*> freeItems;
    // live holds the items in the tree's count, pending those still queued, and indexed those the
    // leaves must hold.
    std::set<TItem*> indexed, pending, live;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coord(0, 1000);
    const auto newRect = [&]() {
        // One rectangle in twenty is the shared point (500, 500), and one in twenty has a NaN x.
        // The rest use integer coordinates in [0, 1000], with boxes 0 to 29 units wide and high.
        switch (random() % 20) {
        case 0: return At(500, 500);  // many items on one spot
        case 1: return At(std::nan(""), 0);
        default: break;
        }
        const double x = std::round(coord(random)), y = std::round(coord(random));
        return points ? At(x, y) : Box(x, y, x + random() % 30, y + random() % 30);
    };
    const auto anyLive = [&]() { return *std::next(live.begin(), random() % live.size()); };
    int maxHeight = 1;
    const auto flushed = [&]() {
        indexed.insert(pending.begin(), pending.end());
        pending.clear();
    };

    for (int step = 0; step < 6000; ++step) {
        // Of every 20 draws, 7 add, 5 remove, 4 move, 1 inserts at once and 3 search. An empty
        // tree always gets an add.
        const unsigned op = random() % 20;
        if (op < 7 || live.empty()) {
            TItem* item;
            if (!freeItems.empty()) {
                item = freeItems.back();
                freeItems.pop_back();
            } else {
                item = &store.emplace_back();
            }
            item->Rect = newRect();
            tree.Add(item);
            live.insert(item);
            pending.insert(item);
        } else if (op < 12) {
            TItem* item = anyLive();
            // Remove must succeed for any live item, whether it is queued or indexed.
            ASSERT_TRUE(tree.Remove(item));
            live.erase(item);
            indexed.erase(item);
            pending.erase(item);
            freeItems.push_back(item);
        } else if (op < 16) {
            TItem* item = anyLive();
            item->Rect = newRect();
            // A moved item leaves the leaves and goes back to the queue.
            tree.ItemChanged(item);
            indexed.erase(item);
            pending.insert(item);
        } else if (op == 16) {
            TItem* item = anyLive();
            tree.InsertItem(item);
            pending.erase(item);
            indexed.insert(item);
        } else {
            const double x = coord(random), y = coord(random), size = random() % 4 ? 40 : 400;
            const TModelRect query = Box(x, y, x + size, y + size);
            // Search compares its result with a linear scan over all live items, queued or not. A
            // search flushes the queue, so the sets are updated to match.
            ASSERT_EQ(Found(tree, query), Expected(live, query)) << "step " << step;
            flushed();
        }
        ASSERT_EQ(tree.Count(), int(live.size()));
        ASSERT_EQ(CheckTree(tree, indexed), "") << "step " << step;
        maxHeight = std::max(maxHeight, tree.Height());
        // Every 101 steps the extent is compared with the union of the usable live rectangles.
        // GetExtent flushes the queue as well.
        if (step % 101 == 0) {
            TModelRect extent = EmptyModelRect;
            for (TItem* item : live)
                if (IsUsable(item->Rect))
                    extent = ModelRectUnion(extent, item->Rect);
            ASSERT_TRUE(SameRect(tree.GetExtent(), extent)) << "step " << step;
            flushed();
        }
    }
    // The run must reach at least three levels, so that splits of inner nodes also get exercised.
    EXPECT_GE(maxHeight, 3);
}

TEST(RectTree, AgreesWithALinearScanUnderRandomOperations)
{
    RunRandomSequence<TItemTree>(17, false);
}

TEST(PointTree, AgreesWithALinearScanUnderRandomOperations)
{
    RunRandomSequence<TItemPointTree>(4711, true);
}

TEST(RectTree, RectanglesReadInPlaceAgreeWithALinearScan)
{
    // The tree reads each rectangle directly from the item's first bytes, which works because Rect
    // is TItem's first field.
    RunRandomSequence<TItemTree>(23, false, TItemBounds::RectAtStart);
}

TEST(PointTree, PointsReadInPlaceAgreeWithALinearScan)
{
    RunRandomSequence<TItemPointTree>(815, true, TItemBounds::PointAtStart);
}

TEST(RectTree, LeafLinksInTheItemsAgreeWithALinearScan)
{
    // Combines rectangles read in place with leaf records kept in the items.
    RunRandomSequence<TItemTree>(29, false, TItemBounds::RectAtStart, ItemLeafLink);
}

TEST(PointTree, LeafLinksInTheItemsAgreeWithALinearScan)
{
    RunRandomSequence<TItemPointTree>(4242, true, TItemBounds::Virtual, ItemLeafLink);
}

TEST(RectTree, ClearForgetsEverything)
{
    // Both leaf-record modes are run. One item is queued again before Clear, so Clear has to
    // forget queued items as well as indexed ones.
    for (const int leafLink : {-1, ItemLeafLink}) {
        SCOPED_TRACE(leafLink < 0 ? "leaf table" : "leaf links");
        TItemTree tree(TItemBounds::Virtual, leafLink);
        std::vector<TItem> items(50);
        for (int i = 0; i < 50; ++i) {
            items[i].Rect = Box(i, 0, i + 1, 1);
            tree.Add(&items[i]);
        }
        tree.InsertPending();
        tree.Add(&items[0]);
        tree.Clear();
        EXPECT_EQ(tree.Count(), 0);
        EXPECT_EQ(tree.Height(), 1);
        EXPECT_TRUE(Found(tree, Box(0, 0, 50, 1)).empty());
        // Clear must reset the leaf link in every item, or later removals could follow a link to a
        // freed leaf.
        EXPECT_TRUE(std::all_of(items.begin(), items.end(), [](const TItem& item) { return !item.Leaf; }));
        // The cleared tree stays usable for adding, searching and removing.
        tree.Add(&items[3]);
        EXPECT_EQ(Found(tree, Box(0, 0, 50, 1)), std::set<void*>{&items[3]});
        EXPECT_TRUE(tree.Remove(&items[3]));
        EXPECT_EQ(tree.Count(), 0);
    }
}

} // namespace
