#pragma once
// An R-tree over opaque items (pointers) whose bounding rectangles in model
// space a subclass supplies. It answers which items meet a rectangle and the
// extent of all items.
//
// Items added are queued and only inserted when the next search, extent
// request or InsertPending comes, so a burst of additions costs nothing until
// the index is needed. A node holds at most 15 entries at rest and splits
// when a 16th arrives; removal takes the entry out of its leaf and tightens
// the rectangles above it, without merging nodes. An item whose rectangle is
// empty or not a number meets nothing and widens no node.
//
//   class TPositionIndex : public TPointTree {   // items are TModelPoint*
//       void GetItemPoint(void* Item, TModelPoint& P) const override { P = *static_cast<TModelPoint*>(Item); }
//   };
//   index.Add(&point);                      // queued
//   index.Search(window, found);            // inserted, then searched
//   point = moved; index.ItemChanged(&point);

#include <cstdint>
#include <random>
#include <vector>

#include "foundation/geometry/geometry_records.h"
#include "foundation/collections/local_heap.h"
#include "foundation/collections/pointer_map.h"
#include "foundation/collections/pointer_pack.h"

// A node: entries of a leaf are items, entries of an inner node are its child
// nodes, whose Parent points back. Rect is the union of the entries'
// rectangles (EmptyModelRect when there are none). An inner node keeps a
// copy of each child's Rect in a row of its own, so that a search reads them
// together instead of visiting every child.
struct TRectTreeNode {
    static constexpr int MaxEntries = 15;  // at rest; the 16th splits the node

    TRectTreeNode* Parent;
    TModelRect Rect;
    std::int32_t Count;
    void* Entries[MaxEntries + 2];
    TModelRect* ChildRects;  // room for MaxEntries + 2; null in a leaf
};

class TRectTree {
public:
    // Where the tree reads an item's rectangle: through GetItemRect, or
    // straight from the item's first bytes when they hold its rectangle (a
    // TModelRect) or its point (a TModelPoint, the rectangle being the
    // degenerate one there). Reading in place spares a virtual call per item
    // of every visited leaf, insertion and split; GetItemRect must give the
    // same rectangle.
    enum class TItemBounds { Virtual, RectAtStart, PointAtStart };

    // The tree records which leaf holds each item, so that Remove needs no
    // search: by default in a table of its own. A LeafLink of 0 or more says
    // that every item has a TRectTreeNode* at that byte offset to keep the
    // record in, which spares the table's lookups. The link must read null
    // while the item is in no tree; the tree sets it on insertion and nulls
    // it on removal and on Clear, but not on destruction (an item outliving
    // the tree needs its link nulled before it joins another tree).
    explicit TRectTree(TItemBounds Bounds = TItemBounds::Virtual, int LeafLink = -1);
    virtual ~TRectTree();
    TRectTree(const TRectTree&) = delete;
    TRectTree& operator=(const TRectTree&) = delete;

    // Forgets every item (the items themselves are not touched).
    void Clear();
    // Queues Item for insertion unless it is indexed or queued already.
    void Add(void* Item);
    // Takes Item out of the index or out of the queue; tells whether it was
    // there. Works whether or not the item's rectangle changed since it was
    // inserted.
    bool Remove(void* Item);
    // Call after Item's rectangle changed: an item in the tree or the queue
    // is queued again.
    void ItemChanged(void* Item);
    // Replaces List with the items whose rectangles meet Rect (touching
    // counts), after inserting the queued items.
    void Search(const TModelRect& Rect, std::vector<void*>& List);
    // The union of all item rectangles (EmptyModelRect when there are none),
    // after inserting the queued items.
    TModelRect GetExtent();
    // Indexed plus queued items.
    int Count() const { return int(indexedCount_) + pending_.Count(); }
    // Inserts the queued items in ascending pointer order. An item leaves the
    // queue once it is in the tree: when an insertion fails, the error
    // propagates and that item and the rest stay queued.
    void InsertPending();
    // Inserts Item into the tree now (taking it out of the queue); an item
    // already in the tree is left as it is (its rectangle is still asked
    // for).
    void InsertItem(void* Item);

    // The structure, for inspection: the root and the number of levels (1
    // when the root is a leaf).
    const TRectTreeNode* Root() const { return root_; }
    int Height() const { return height_; }

protected:
    // The item's current bounding rectangle.
    virtual void GetItemRect(void* Item, TModelRect& Rect) const = 0;

private:
    TModelRect ItemRect(void* Item) const;
    TRectTreeNode** LeafLinkOf(void* Item) const;
    // The record of the leaf holding Item; null when Item is not in the tree.
    TRectTreeNode** FindLeaf(void* Item);
    // Records Leaf as Item's; false when Item is in the tree already.
    bool RecordLeaf(void* Item, TRectTreeNode* Leaf);
    void ForgetLeaf(void* Item);
    void ForgetLeaves(const TRectTreeNode* Node, int Level);
    TModelRect EntryRect(const TRectTreeNode* Node, int Index, int Level) const;
    TModelRect NodeRect(const TRectTreeNode* Node, int Level) const;
    TRectTreeNode* NewNode(bool Inner);
    TRectTreeNode* ChooseNode(const TModelRect& EntryRect, int Level) const;
    void SplitNode(TRectTreeNode* Node, int Index, int Level, const TModelRect& NewRect);
    void Insert(void* Item);
    void SearchNode(const TRectTreeNode* Node, int Level, const TModelRect& Rect, std::vector<void*>& List) const;
    static void PrefetchItems(const TRectTreeNode* Leaf);
    void SearchLeaf(const TRectTreeNode* Leaf, const TModelRect& Rect, std::vector<void*>& List) const;

    TLocalHeap heap_;
    TRectTreeNode* root_ = nullptr;
    int height_ = 1;
    TPointerMap<TRectTreeNode*> leafOf_;  // every item in the tree, and its leaf (without leaf links)
    std::size_t indexedCount_ = 0;
    TPointerPack pending_{false};
    std::minstd_rand random_;  // seeds of a split among coinciding rectangles
    TItemBounds bounds_;
    int leafLink_;
};
