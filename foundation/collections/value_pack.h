#pragma once
// An ordered multiset of fixed-size values, kept in a red-black tree whose
// nodes also count their subtree, so that the value at a position and the
// position of a value are both found in logarithmic time.
//
// The nodes live on the pack's own block heap and are never freed one by
// one; their memory comes back when the pack becomes empty or is cleared.
// Subclasses define the values: their size, their order and how one is
// copied. Equal values keep their insertion order.

#include <cstdint>
#include <functional>

#include "foundation/collections/local_heap.h"

// A node of a pack; its value follows the header in the same heap piece.
struct TPackNode {
    TPackNode* Parent;
    TPackNode* Left;
    TPackNode* Right;
    std::int32_t Size;  // this node and all below it
    bool Red;
};

// A link from a node to one of its children: &TPackNode::Left or &TPackNode::Right.
using TPackChildLink = TPackNode* TPackNode::*;

class TValuePack {
public:
    TValuePack();
    // Drops the values without reporting a change.
    virtual ~TValuePack();
    TValuePack(const TValuePack&) = delete;
    TValuePack& operator=(const TValuePack&) = delete;

    // Number of values.
    int Count() const { return count_; }

    // Fired by DoChange with the pack itself.
    std::function<void(TValuePack* Sender)> OnChange;

    // Batches changes: nested batches report one change at the outermost
    // EndUpdate, and only when something changed inside.
    void BeginUpdate();
    void EndUpdate();
    // Reports a change now, or at the end of the current batch.
    void Changed();

    // Inserts a copy of Value; when Duplicates is false and an equal value is
    // present, nothing happens and no change is reported.
    void Add(const void* Value, bool Duplicates);
    // Removes one value equal to Value, or with All every equal value (one
    // change reported); tells whether one was found.
    bool Remove(const void* Value, bool All);
    // Removes the value at Index.
    void Delete(int Index);

    bool Contains(const void* Value) const;
    // The node of an equal value (the first found on the search path), or null.
    TPackNode* FindNode(const void* Value) const;
    // The position of an equal value in ascending order, or -1.
    int IndexOf(const void* Value) const;
    // The node at Index (0-based, ascending order).
    TPackNode* GetNode(int Index) const;
    // Removes that node's value; null does nothing. Refused while an
    // enumeration runs.
    void DeleteNode(TPackNode* Node);

    // Calls Callback with every value in ascending order. Removing values from
    // inside the callback is refused; a value added from inside it is visited
    // when it sorts after the value being visited.
    void Enumerate(const std::function<void(const void* Value)>& Callback);

    // Drops every value at once (ValueDeleted is not called) and reports a
    // change when there were any. Refused while an enumeration runs.
    virtual void Clear();

    // The value held by a node.
    void* NodeValue(TPackNode* Node) const;

protected:
    // Bytes of one value.
    virtual int GetValueSize() const = 0;
    // Negative, zero or positive as A sorts before, with or after B.
    virtual int Compare(const void* A, const void* B) const = 0;
    // Copies one value; must not throw.
    virtual void CopyValue(void* Dest, const void* Source) const = 0;
    // Value leaves the pack from its own node.
    virtual void ValueDeleted(const void* Value);
    // Deleting a node with two children copies its in-order successor's value
    // into it and drops the successor's node; this is called with the value as
    // it was in the dropped node. The overwritten value gets no ValueDeleted.
    virtual void ValueMoved(const void* Value);
    // Fires OnChange.
    virtual void DoChange();

    // The structure, for subclasses that inspect it: the root (the sentinel
    // when the pack is empty) and the sentinel that stands for every absent
    // child and for the root's parent.
    const TPackNode* Root() const { return root_; }
    const TPackNode* Sentinel() const { return &nil_; }

private:
    TPackNode* Successor(TPackNode* Node) const;
    // Links New where Old hangs: in Old's parent, or as the root. New's own
    // parent link is the caller's to set.
    void ReplaceInParent(TPackNode* Old, TPackNode* New);
    // X goes down on its Near side; its Far child takes its place.
    void Rotate(TPackNode* X, TPackChildLink Near, TPackChildLink Far);
    void InsertFixup(TPackNode* Z);
    void DeleteFixup(TPackNode* X);
    void CheckNotEnumerating() const;
    // Gives all node memory back once the last value has gone.
    void ReleaseIfEmpty();

    TLocalHeap heap_;
    TPackNode nil_;  // the sentinel: every absent child, and the root's parent
    TPackNode* root_;
    int count_ = 0;
    int updateNesting_ = 0;
    bool changedMark_ = false;
    int enumerateNesting_ = 0;
};
