/*
 * Keeps values in a red-black tree whose nodes also carry subtree sizes, so rank lookups (IndexOf,
 * GetNode) walk one path. Each node comes from heap_ with its value bytes right after the header,
 * sized, copied and ordered by the subclass's GetValueSize, CopyValue and Compare; node memory
 * returns only when the last value goes and the heap is cleared whole. Every change reports
 * through Changed, which BeginUpdate and EndUpdate fold into one OnChange per outermost pair, and
 * deletions raise while Enumerate runs.
 */
#include "foundation/collections/value_pack.h"

#include "platform/system/exceptions.h"

#include <utility>

namespace {

constexpr const char* BadIndexText = "Недопустимый номер элемента в дереве";
constexpr const char* UnpairedEndUpdateText =
    "Метод EndUpdate нельзя вызывать без\nпредшествующего парного вызова BeginUpdate";
constexpr const char* DeleteWhileEnumeratingText =
    "Удаление элементов из дерева невозможно,\nпока выполняется метод Enumerate";

constexpr int NodeHeaderSize = sizeof(TPackNode);
static_assert(NodeHeaderSize % 8 == 0, "values must start on an 8-byte boundary");

} // namespace

// The sentinel nil_ is black, has size 0 and points to itself, so size sums and colour tests need
// no null checks.
TValuePack::TValuePack() : nil_{&nil_, &nil_, &nil_, 0, false}, root_(&nil_) {}

TValuePack::~TValuePack() = default;

void* TValuePack::NodeValue(TPackNode* Node) const
{
    return reinterpret_cast<std::byte*>(Node) + NodeHeaderSize;
}

void TValuePack::BeginUpdate()
{
    if (updateNesting_++ == 0)
        changedMark_ = false;
}

void TValuePack::EndUpdate()
{
    if (updateNesting_ == 0)
        throw Exception(UnpairedEndUpdateText);
    if (--updateNesting_ == 0 && changedMark_)
        DoChange();
}

void TValuePack::Changed()
{
    if (updateNesting_ > 0)
        changedMark_ = true;
    else
        DoChange();
}

void TValuePack::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TValuePack::ValueDeleted(const void*) {}

void TValuePack::ValueMoved(const void*) {}

void TValuePack::CheckNotEnumerating() const
{
    if (enumerateNesting_ > 0)
        throw Exception(DeleteWhileEnumeratingText);
}

void TValuePack::Add(const void* Value, bool Duplicates)
{
    if (!Duplicates && Contains(Value))
        return;
    // Find the place first: a failing comparison leaves the tree as it was.
    // Equal values go right, so they keep their insertion order.
    TPackNode* parent = &nil_;
    bool left = false;
    for (TPackNode* x = root_; x != &nil_;) {
        parent = x;
        left = Compare(Value, NodeValue(x)) < 0;
        x = left ? x->Left : x->Right;
    }
    // New gives a zero-filled piece holding the header plus GetValueSize bytes for the value.
    TPackNode* z = heap_.New<TPackNode>(GetValueSize());
    *z = TPackNode{parent, &nil_, &nil_, 1, true};
    CopyValue(NodeValue(z), Value);
    if (parent == &nil_)
        root_ = z;
    else if (left)
        parent->Left = z;
    else
        parent->Right = z;
    for (TPackNode* a = parent; a != &nil_; a = a->Parent)
        ++a->Size;
    ++count_;
    InsertFixup(z);
    Changed();
}

bool TValuePack::Remove(const void* Value, bool All)
{
    TPackNode* node = FindNode(Value);
    if (!node)
        return false;
    if (!All) {
        DeleteNode(node);
        return true;
    }
    // Removing every match inside an update pair raises at most one OnChange; the catch closes the
    // pair so the nesting stays balanced.
    BeginUpdate();
    try {
        DeleteNode(node);
        while ((node = FindNode(Value)))
            DeleteNode(node);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return true;
}

void TValuePack::Delete(int Index)
{
    DeleteNode(GetNode(Index));
}

bool TValuePack::Contains(const void* Value) const
{
    return FindNode(Value) != nullptr;
}

TPackNode* TValuePack::FindNode(const void* Value) const
{
    for (TPackNode* x = root_; x != &nil_;) {
        const int c = Compare(Value, NodeValue(x));
        if (c == 0)
            return x;
        x = c < 0 ? x->Left : x->Right;
    }
    return nullptr;
}

int TValuePack::IndexOf(const void* Value) const
{
    TPackNode* x = root_;
    // r is the rank of x: stepping to a left child subtracts 1 plus that child's right subtree,
    // stepping right adds 1 plus its left subtree. Example: a root with 3 values on its left has
    // rank 3, and its right child with 1 value on its left has rank 3 + 1 + 1 = 5. On an empty
    // tree r is 0 and the loop never runs.
    int r = x->Left->Size;
    while (x != &nil_) {
        const int c = Compare(Value, NodeValue(x));
        if (c == 0)
            return r;
        if (c < 0) {
            x = x->Left;
            r -= 1 + x->Right->Size;
        } else {
            x = x->Right;
            r += 1 + x->Left->Size;
        }
    }
    return -1;
}

TPackNode* TValuePack::GetNode(int Index) const
{
    if (Index < 0 || Index >= count_)
        throw Exception(BadIndexText);
    TPackNode* x = root_;
    for (;;) {
        // b values lie before x in its subtree; going right drops them and x from Index, so Index
        // 5 under a root with b = 3 looks for index 1 in the right subtree.
        const int b = x->Left->Size;
        if (Index == b)
            return x;
        if (Index < b) {
            x = x->Left;
        } else {
            Index -= b + 1;
            x = x->Right;
        }
    }
}

TPackNode* TValuePack::Successor(TPackNode* Node) const
{
    if (Node->Right != &nil_) {
        Node = Node->Right;
        while (Node->Left != &nil_)
            Node = Node->Left;
        return Node;
    }
    // Without a right subtree the successor is the first ancestor reached from a left child; past
    // the last value this is nil_.
    TPackNode* up = Node->Parent;
    while (up != &nil_ && Node == up->Right) {
        Node = up;
        up = up->Parent;
    }
    return up;
}

void TValuePack::DeleteNode(TPackNode* Node)
{
    if (!Node)
        return;
    // The enumeration check comes before any change, so a refused delete leaves the tree
    // untouched.
    CheckNotEnumerating();
    // y is the node actually spliced out: Node itself when it has at most one child, else its
    // successor, which has no left child; x is y's only child or nil_.
    TPackNode* y = Node->Left == &nil_ || Node->Right == &nil_ ? Node : Successor(Node);
    TPackNode* x = y->Left != &nil_ ? y->Left : y->Right;
    // x's parent is set even when x is nil_, since DeleteFixup climbs from it.
    x->Parent = y->Parent;
    for (TPackNode* a = y->Parent; a != &nil_; a = a->Parent)
        --a->Size;
    ReplaceInParent(y, x);
    // Node stays in the tree carrying the successor's value, so the subclass hears ValueMoved for
    // that value rather than ValueDeleted.
    if (y != Node)
        CopyValue(NodeValue(Node), NodeValue(y));
    // Splicing out a red node keeps every black height, so only a black one needs the fixup.
    if (!y->Red)
        DeleteFixup(x);
    --count_;
    // The tree is whole again before the subclass hears of the value, so an
    // error raised there cannot leave it half rebuilt. The dropped node's
    // memory stays valid until the heap is cleared below.
    try {
        if (y != Node)
            ValueMoved(NodeValue(y));
        else
            ValueDeleted(NodeValue(Node));
    } catch (...) {
        ReleaseIfEmpty();
        throw;
    }
    ReleaseIfEmpty();
    Changed();
}

void TValuePack::ReleaseIfEmpty()
{
    // Node memory is reclaimed only here, all at once, when the last value is gone.
    if (count_ == 0) {
        root_ = &nil_;
        heap_.Clear();
    }
}

void TValuePack::Enumerate(const std::function<void(const void* Value)>& Callback)
{
    if (!Callback || root_ == &nil_)
        return;
    // The guard restores the nesting even when the callback raises, so later deletions are not
    // refused.
    struct TNesting {
        int& Depth;
        explicit TNesting(int& depth) : Depth(depth) { ++Depth; }
        ~TNesting() { --Depth; }
    } nesting(enumerateNesting_);
    // Walk by successors rather than recursion: the next node is found after
    // the callback returns, so values it adds do not derail the walk.
    TPackNode* x = root_;
    while (x->Left != &nil_)
        x = x->Left;
    for (; x != &nil_; x = Successor(x))
        Callback(NodeValue(x));
}

void TValuePack::Clear()
{
    if (count_ == 0)
        return;
    CheckNotEnumerating();
    root_ = &nil_;
    count_ = 0;
    heap_.Clear();
    Changed();
}

namespace {
// The links to the child on a node's own side of its parent (Near) and to
// the other child (Far), for a node on the left (OnLeft) or on the right.
// The rebalancing below is written once and mirrored through them.
std::pair<TPackChildLink, TPackChildLink> Sides(bool OnLeft)
{
    if (OnLeft)
        return {&TPackNode::Left, &TPackNode::Right};
    return {&TPackNode::Right, &TPackNode::Left};
}
} // namespace

void TValuePack::ReplaceInParent(TPackNode* Old, TPackNode* New)
{
    if (Old->Parent == &nil_)
        root_ = New;
    else if (Old == Old->Parent->Left)
        Old->Parent->Left = New;
    else
        Old->Parent->Right = New;
}

// Rotations keep the subtree sizes: the node moving up takes the old size of
// the node it replaces, the one moving down is recounted from its children.
void TValuePack::Rotate(TPackNode* X, TPackChildLink Near, TPackChildLink Far)
{
    // y, X's far child, moves up into X's place and X becomes its near child; with Near = Left and
    // Far = Right this is a left rotation.
    TPackNode* y = X->*Far;
    X->*Far = y->*Near;
    if (y->*Near != &nil_)
        (y->*Near)->Parent = X;
    y->Parent = X->Parent;
    ReplaceInParent(X, y);
    y->*Near = X;
    X->Parent = y;
    y->Size = X->Size;
    X->Size = 1 + X->Left->Size + X->Right->Size;
}

void TValuePack::InsertFixup(TPackNode* Z)
{
    // The root and nil_ are black, so a red parent is never the root and Z always has a real
    // grandparent.
    while (Z->Parent->Red) {
        TPackNode* grand = Z->Parent->Parent;
        const auto [nearSide, farSide] = Sides(Z->Parent == grand->Left);
        TPackNode* uncle = grand->*farSide;
        if (uncle->Red) {
            Z->Parent->Red = false;
            uncle->Red = false;
            grand->Red = true;
            Z = grand;
        } else {
            // Z on the inner side is first rotated to the outer side, so that one rotation at the
            // grandparent finishes.
            if (Z == Z->Parent->*farSide) {
                Z = Z->Parent;
                Rotate(Z, nearSide, farSide);
            }
            Z->Parent->Red = false;
            Z->Parent->Parent->Red = true;
            Rotate(Z->Parent->Parent, farSide, nearSide);
        }
    }
    root_->Red = false;
}

void TValuePack::DeleteFixup(TPackNode* X)
{
    // X carries an extra black; the loop moves it up or removes it with rotations, and the final
    // line absorbs it when X is red or the root.
    while (X != root_ && !X->Red) {
        const auto [nearSide, farSide] = Sides(X == X->Parent->Left);
        TPackNode* w = X->Parent->*farSide;
        if (w->Red) {
            w->Red = false;
            X->Parent->Red = true;
            Rotate(X->Parent, nearSide, farSide);
            w = X->Parent->*farSide;
        }
        if (!(w->*nearSide)->Red && !(w->*farSide)->Red) {
            w->Red = true;
            X = X->Parent;
        } else {
            if (!(w->*farSide)->Red) {
                (w->*nearSide)->Red = false;
                w->Red = true;
                Rotate(w, farSide, nearSide);
                w = X->Parent->*farSide;
            }
            w->Red = X->Parent->Red;
            X->Parent->Red = false;
            (w->*farSide)->Red = false;
            Rotate(X->Parent, nearSide, farSide);
            X = root_;
        }
    }
    X->Red = false;
}
