#include "foundation/geometry/rect_tree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "foundation/geometry/rect_operations.h"
#include "foundation/numbers/values.h"
#include "platform/system/exceptions.h"

namespace {

constexpr const char* InternalErrorText = "Внутренняя ошибка R-дерева";

constexpr int SplitCount = TRectTreeNode::MaxEntries + 1;
// A split leaves at least this many entries in each half.
constexpr int MinSplitEntries = 7;

TRectTreeNode* Child(const TRectTreeNode* Node, int Index)
{
    return static_cast<TRectTreeNode*>(Node->Entries[Index]);
}

int PositionInParent(const TRectTreeNode* Node)
{
    const TRectTreeNode* parent = Node->Parent;
    for (int i = 0; i < parent->Count; ++i)
        if (parent->Entries[i] == Node)
            return i;
    throw Exception(InternalErrorText);
}

void Append(TRectTreeNode* Node, void* Entry)
{
    Node->Entries[Node->Count++] = Entry;
}

void AppendChild(TRectTreeNode* Node, TRectTreeNode* Child)
{
    Node->ChildRects[Node->Count] = Child->Rect;
    Append(Node, Child);
}

// Node's Rect copied into its parent.
void CopyRectToParent(const TRectTreeNode* Node)
{
    if (Node->Parent)
        Node->Parent->ChildRects[PositionInParent(Node)] = Node->Rect;
}

} // namespace

TRectTree::TRectTree(TItemBounds Bounds, int LeafLink) : bounds_(Bounds), leafLink_(LeafLink)
{
    Clear();
}

TRectTree::~TRectTree() = default;

TModelRect TRectTree::ItemRect(void* Item) const
{
    TModelRect r;
    switch (bounds_) {
    case TItemBounds::RectAtStart:
        std::memcpy(&r, Item, sizeof r);
        break;
    case TItemBounds::PointAtStart: {
        TModelPoint p;
        std::memcpy(&p, Item, sizeof p);
        r = ModelPointRect(p);
        break;
    }
    case TItemBounds::Virtual:
        GetItemRect(Item, r);
        break;
    }
    if (std::isnan(r.Left) || std::isnan(r.Top) || std::isnan(r.Right) || std::isnan(r.Bottom) ||
        IsEmptyModelRect(r))
        return EmptyModelRect;
    return r;
}

TRectTreeNode** TRectTree::LeafLinkOf(void* Item) const
{
    return reinterpret_cast<TRectTreeNode**>(static_cast<char*>(Item) + leafLink_);
}

TRectTreeNode** TRectTree::FindLeaf(void* Item)
{
    if (leafLink_ < 0)
        return leafOf_.Find(Item);
    TRectTreeNode** link = LeafLinkOf(Item);
    return *link ? link : nullptr;
}

bool TRectTree::RecordLeaf(void* Item, TRectTreeNode* Leaf)
{
    if (leafLink_ < 0) {
        if (!leafOf_.Insert(Item, Leaf))
            return false;
    } else {
        TRectTreeNode** link = LeafLinkOf(Item);
        if (*link)
            return false;
        *link = Leaf;
    }
    ++indexedCount_;
    return true;
}

void TRectTree::ForgetLeaf(void* Item)
{
    if (leafLink_ < 0)
        leafOf_.Erase(Item);
    else
        *LeafLinkOf(Item) = nullptr;
    --indexedCount_;
}

void TRectTree::ForgetLeaves(const TRectTreeNode* Node, int Level)
{
    for (int i = 0; i < Node->Count; ++i) {
        if (Level > 1)
            ForgetLeaves(Child(Node, i), Level - 1);
        else
            *LeafLinkOf(Node->Entries[i]) = nullptr;
    }
}

TModelRect TRectTree::EntryRect(const TRectTreeNode* Node, int Index, int Level) const
{
    return Level == 1 ? ItemRect(Node->Entries[Index]) : Child(Node, Index)->Rect;
}

TModelRect TRectTree::NodeRect(const TRectTreeNode* Node, int Level) const
{
    TModelRect r = EmptyModelRect;
    for (int i = 0; i < Node->Count; ++i)
        r = ModelRectUnion(r, EntryRect(Node, i, Level));
    return r;
}

TRectTreeNode* TRectTree::NewNode(bool Inner)
{
    // Nodes start on a cache line (heap pieces start on 8 bytes), so that a
    // node's rectangle, count and first entries arrive in one read.
    constexpr std::uintptr_t Line = 64;
    const auto piece = reinterpret_cast<std::uintptr_t>(heap_.Alloc(int(sizeof(TRectTreeNode) + Line - 8)));
    auto* node = ::new (reinterpret_cast<void*>((piece + Line - 1) & ~(Line - 1))) TRectTreeNode;
    node->Parent = nullptr;
    node->Rect = EmptyModelRect;
    node->Count = 0;
    constexpr int ChildRectsSize = int(sizeof(TModelRect)) * (TRectTreeNode::MaxEntries + 2);
    node->ChildRects = Inner ? static_cast<TModelRect*>(heap_.Alloc(ChildRectsSize)) : nullptr;
    return node;
}

void TRectTree::Clear()
{
    if (leafLink_ >= 0 && root_)
        ForgetLeaves(root_, height_);
    leafOf_.Clear();
    indexedCount_ = 0;
    pending_.Clear();
    heap_.Clear();
    root_ = NewNode(false);
    height_ = 1;
}

void TRectTree::Add(void* Item)
{
    if (!FindLeaf(Item))
        pending_.Add(Item, false);
}

bool TRectTree::Remove(void* Item)
{
    TRectTreeNode** found = FindLeaf(Item);
    if (!found)
        return pending_.Remove(Item, false);
    // Each item's leaf is on record, so an item whose rectangle changed
    // unannounced needs no search through the whole tree.
    TRectTreeNode* leaf = *found;
    ForgetLeaf(Item);
    int position = 0;
    while (position < leaf->Count && leaf->Entries[position] != Item)
        ++position;
    if (position == leaf->Count)
        throw Exception(InternalErrorText);
    for (int i = position + 1; i < leaf->Count; ++i)
        leaf->Entries[i - 1] = leaf->Entries[i];
    --leaf->Count;
    // Tighten the rectangles on the path up. Until this completes the old
    // rectangles still hold every remaining entry, so an error from an item's
    // rectangle leaves a sound tree behind.
    // A rectangle that comes out as it was leaves those above it as they
    // were.
    int level = 1;
    for (TRectTreeNode* n = leaf; n; n = n->Parent, ++level) {
        const TModelRect before = n->Rect;
        n->Rect = NodeRect(n, level);
        if (std::memcmp(&before, &n->Rect, sizeof before) == 0)
            break;
        CopyRectToParent(n);
    }
    return true;
}

void TRectTree::ItemChanged(void* Item)
{
    if (Remove(Item))
        Add(Item);
}

void TRectTree::Search(const TModelRect& Rect, std::vector<void*>& List)
{
    List.clear();
    InsertPending();
    if (root_->Count > 0 && ModelRectsIntersect(root_->Rect, Rect))
        SearchNode(root_, height_, Rect, List);
}

void TRectTree::SearchNode(const TRectTreeNode* Node, int Level, const TModelRect& Rect,
                           std::vector<void*>& List) const
{
    if (Level > 1) {
        // The children to visit are all asked for first, so that their
        // reads overlap; then they are searched in order.
        // The four comparisons of ModelRectsIntersect without branches:
        // which children meet the rectangle is hard to foresee.
        int hits[TRectTreeNode::MaxEntries + 2];
        int count = 0;
        for (int i = 0; i < Node->Count; ++i) {
            const TModelRect& r = Node->ChildRects[i];
            hits[count] = i;
            count += (r.Left <= Rect.Right) & (r.Right >= Rect.Left) & (r.Top >= Rect.Bottom) & (r.Bottom <= Rect.Top);
        }
        for (int k = 0; k < count; ++k) {
            const char* child = static_cast<const char*>(Node->Entries[hits[k]]);
            __builtin_prefetch(child);
            __builtin_prefetch(child + 64);
            __builtin_prefetch(child + 128);
        }
        if (Level > 2) {
            for (int k = 0; k < count; ++k)
                SearchNode(Child(Node, hits[k]), Level - 1, Rect, List);
            return;
        }
        // The children are leaves: the items of the next one are asked for
        // while this one's are tested, so that more reads are under way.
        if (count > 0)
            PrefetchItems(Child(Node, hits[0]));
        for (int k = 0; k < count; ++k) {
            if (k + 1 < count)
                PrefetchItems(Child(Node, hits[k + 1]));
            SearchLeaf(Child(Node, hits[k]), Rect, List);
        }
        return;
    }
    PrefetchItems(Node);
    SearchLeaf(Node, Rect, List);
}

// Every item is asked for its rectangle: asking for them all at once lets
// their reads overlap instead of waiting for each in turn.
void TRectTree::PrefetchItems(const TRectTreeNode* Leaf)
{
    for (int i = 0; i < Leaf->Count; ++i)
        __builtin_prefetch(Leaf->Entries[i]);
}

void TRectTree::SearchLeaf(const TRectTreeNode* Leaf, const TModelRect& Rect, std::vector<void*>& List) const
{
    // A rectangle or point with a NaN meets nothing, so the tests need no
    // separate check for it.
    switch (bounds_) {
    case TItemBounds::PointAtStart:
        for (int i = 0; i < Leaf->Count; ++i) {
            TModelPoint p;
            std::memcpy(&p, Leaf->Entries[i], sizeof p);
            if (p.X >= Rect.Left && p.X <= Rect.Right && p.Y >= Rect.Bottom && p.Y <= Rect.Top)
                List.push_back(Leaf->Entries[i]);
        }
        return;
    case TItemBounds::RectAtStart:
        for (int i = 0; i < Leaf->Count; ++i) {
            TModelRect r;
            std::memcpy(&r, Leaf->Entries[i], sizeof r);
            if (ModelRectsIntersect(r, Rect) && !IsEmptyModelRect(r))
                List.push_back(Leaf->Entries[i]);
        }
        return;
    case TItemBounds::Virtual:
        for (int i = 0; i < Leaf->Count; ++i) {
            TModelRect r;
            GetItemRect(Leaf->Entries[i], r);
            if (ModelRectsIntersect(r, Rect) && !IsEmptyModelRect(r))
                List.push_back(Leaf->Entries[i]);
        }
        return;
    }
}

TModelRect TRectTree::GetExtent()
{
    InsertPending();
    return root_->Count > 0 ? root_->Rect : EmptyModelRect;
}

void TRectTree::InsertPending()
{
    if (pending_.Count() == 0)
        return;
    std::vector<void*> items;
    PackToList(pending_, &items);
    size_t inserted = 0;
    try {
        for (; inserted < items.size(); ++inserted)
            Insert(items[inserted]);
    } catch (...) {
        for (size_t i = 0; i < inserted; ++i)
            pending_.Remove(items[i], false);
        throw;
    }
    pending_.Clear();
}

void TRectTree::InsertItem(void* Item)
{
    Insert(Item);
    pending_.Remove(Item, false);
}

void TRectTree::Insert(void* Item)
{
    // The item's record is looked at only once the leaf is chosen; a slot
    // of the table is asked for first, so that its read overlaps the
    // descent.
    if (leafLink_ < 0)
        leafOf_.Prefetch(Item);
    const TModelRect rect = ItemRect(Item);
    TRectTreeNode* leaf = ChooseNode(rect, 1);
    if (!RecordLeaf(Item, leaf))
        return;
    Append(leaf, Item);
    try {
        SplitNode(leaf, leaf->Count - 1, 1, rect);
    } catch (...) {
        // A split fails only while it asks the items of the leaf for their
        // rectangles, before it changes anything: taking the entry back
        // restores the tree.
        --leaf->Count;
        ForgetLeaf(Item);
        throw;
    }
}

TRectTreeNode* TRectTree::ChooseNode(const TModelRect& EntryRect, int Level) const
{
    if (root_->Count == 0) {
        if (height_ != Level)
            throw Exception(InternalErrorText);
        return root_;
    }
    // The entry's own emptiness and area are the same for every child, so
    // they are found once; the rest is ModelRectEnlargement and
    // ModelRectArea written out, with the same arithmetic.
    const bool entryEmpty = IsEmptyModelRect(EntryRect);
    const double entryArea = ModelRectArea(EntryRect);
    TRectTreeNode* node = root_;
    for (int level = height_; level > Level; --level) {
        int best = 0;
        double bestGrowth = 1.7e308;
        double bestArea = 1.7e308;
        for (int i = 0; i < node->Count; ++i) {
            const TModelRect& r = node->ChildRects[i];
            double area = 0;
            double growth = entryArea;
            if (!IsEmptyModelRect(r)) {
                area = (r.Right - r.Left) * (r.Top - r.Bottom);
                growth = 0;
                if (!entryEmpty) {
                    // The union of two rectangles that are not empty.
                    const double left = std::min(r.Left, EntryRect.Left);
                    const double top = std::max(r.Top, EntryRect.Top);
                    const double right = std::max(r.Right, EntryRect.Right);
                    const double bottom = std::min(r.Bottom, EntryRect.Bottom);
                    growth = (right - left) * (top - bottom) - area;
                }
            }
            if (growth < bestGrowth || (area < bestArea && SameValue(growth, bestGrowth))) {
                best = i;
                bestGrowth = growth;
                bestArea = area;
            }
        }
        node = Child(node, best);
    }
    return node;
}

void TRectTree::SplitNode(TRectTreeNode* Node, int Index, int Level, const TModelRect& NewRect)
{
    TModelRect entryRect = NewRect;  // the rectangle of the entry at Index
    int level = Level;
    while (Node) {
        if (Node->Count < SplitCount) {
            const TModelRect before = Node->Rect;
            if (Index >= 0 && Node->Count > 1)
                Node->Rect = ModelRectUnion(Node->Rect, entryRect);
            else if (Index >= 0)
                Node->Rect = entryRect;
            else
                Node->Rect = NodeRect(Node, level);
            // A rectangle that stays as it was leaves every one above it as
            // it was too: each already holds it, and its copy in the parent
            // is already equal.
            if (!Node->Parent || std::memcmp(&before, &Node->Rect, sizeof before) == 0)
                return;
            Index = PositionInParent(Node);
            Node->Parent->ChildRects[Index] = Node->Rect;
            entryRect = Node->Rect;
            Node = Node->Parent;
            ++level;
            continue;
        }

        // Every rectangle is gathered before anything changes: asking items
        // for theirs is the one step of a leaf's split that may fail, and
        // then the tree is as it was.
        TModelRect rects[SplitCount];
        for (int i = 0; i < SplitCount; ++i)
            rects[i] = level == 1 && i == Index ? entryRect : EntryRect(Node, i, level);

        // Seeds: the pair lying furthest apart along X or along Y, relative
        // to the whole extent along that axis.
        int highLeft = 0, lowRight = 0, highBottom = 0, lowTop = 0;
        double minLeft = rects[0].Left, maxRight = rects[0].Right;
        double minBottom = rects[0].Bottom, maxTop = rects[0].Top;
        for (int i = 1; i < SplitCount; ++i) {
            const TModelRect& r = rects[i];
            if (r.Left > rects[highLeft].Left) highLeft = i;
            if (r.Right < rects[lowRight].Right) lowRight = i;
            if (r.Bottom > rects[highBottom].Bottom) highBottom = i;
            if (r.Top < rects[lowTop].Top) lowTop = i;
            minLeft = std::fmin(minLeft, r.Left);
            maxRight = std::fmax(maxRight, r.Right);
            minBottom = std::fmin(minBottom, r.Bottom);
            maxTop = std::fmax(maxTop, r.Top);
        }
        const double sepX = rects[highLeft].Left - rects[lowRight].Right;
        const double sepY = rects[highBottom].Bottom - rects[lowTop].Top;
        const double extX = maxRight - minLeft;
        const double extY = maxTop - minBottom;
        int seed1, seed2;
        if (sepX * extY > sepY * extX && highLeft != lowRight) {
            seed1 = highLeft;
            seed2 = lowRight;
        } else if (highBottom != lowTop) {
            seed1 = highBottom;
            seed2 = lowTop;
        } else {
            std::uniform_int_distribution<int> pick(0, SplitCount - 1);
            seed1 = pick(random_);
            seed2 = pick(random_);
            if (seed2 == seed1)
                seed2 = (seed1 + 1) % SplitCount;
        }

        // The first half is a new node; the second is built aside and then
        // copied over Node, so Node keeps its place and its children's links.
        TRectTreeNode* first = NewNode(level > 1);
        TRectTreeNode* newRoot = Node->Parent ? nullptr : NewNode(true);
        // The second half fills Node's own child rectangles: they are all
        // in rects already.
        TRectTreeNode second{Node->Parent, EmptyModelRect, 0, {}, Node->ChildRects};
        first->Parent = Node->Parent;
        const auto put = [&](TRectTreeNode* half, int k) {
            if (level > 1)
                half->ChildRects[half->Count] = rects[k];
            Append(half, Node->Entries[k]);
            half->Rect = ModelRectUnion(half->Rect, rects[k]);
        };
        put(first, seed1);
        put(&second, seed2);

        int rest[SplitCount];
        int restCount = 0;
        for (int k = 0; k < SplitCount; ++k)
            if (k != seed1 && k != seed2)
                rest[restCount++] = k;
        // From the last entry down, each goes to the half it enlarges less
        // (ties to the second), measured against the seeds' rectangles; once
        // a half needs all the remaining entries to reach its minimum, they
        // go there.
        const TModelRect firstSeed = rects[seed1];
        const TModelRect secondSeed = rects[seed2];
        int i = restCount - 1;
        for (; i >= 0 && first->Count + i >= MinSplitEntries && second.Count + i >= MinSplitEntries; --i) {
            const TModelRect& r = rects[rest[i]];
            put(ModelRectEnlargement(firstSeed, r) < ModelRectEnlargement(secondSeed, r) ? first : &second, rest[i]);
        }
        TRectTreeNode* smaller = first->Count < second.Count ? first : &second;
        for (; i >= 0; --i)
            put(smaller, rest[i]);
        if (level > 1) {
            for (int j = 0; j < first->Count; ++j)
                Child(first, j)->Parent = first;
        } else {
            // The items of the first half now live in a new leaf; those of
            // the second stay in Node.
            for (int j = 0; j < first->Count; ++j)
                *FindLeaf(first->Entries[j]) = first;
        }

        TRectTreeNode* parent = Node->Parent;
        *Node = second;
        if (parent) {
            CopyRectToParent(Node);
            AppendChild(parent, first);
            Index = -1;
            Node = parent;
            ++level;
            continue;
        }
        newRoot->Rect = ModelRectUnion(Node->Rect, first->Rect);
        AppendChild(newRoot, Node);
        AppendChild(newRoot, first);
        Node->Parent = newRoot;
        first->Parent = newRoot;
        root_ = newRoot;
        ++height_;
        return;
    }
}
