/*
 * Checks TValuePack, an order-statistic red-black tree of fixed-size values, through a subclass of
 * keyed values. The subclass records the ValueDeleted and ValueMoved notices and can verify the
 * tree's colour, size, parent and order rules. A long random run compares the pack with a
 * std::multiset after every step. Targeted tests cover successor moves, failed lookups, index
 * bounds, changes made during Enumerate, batched OnChange notices and Clear. The remaining tests
 * cover TPointerPack and its helper functions, which store pointers, optionally with a data word
 * each.
 */
#include "foundation/collections/pointer_pack.h"
#include "foundation/collections/value_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/system/exceptions.h"

namespace {

// A value ordered by Key alone; Serial tells equal keys apart.
struct TKeyed {
    // The only field Compare looks at.
    int Key;
    // Ignored by Compare. It shows which of several equal keys a slot holds.
    int Serial;
};

// A pack of keyed values that records what it is told about leaving values
// and checks its own tree.
class TKeyedPack : public TValuePack {
public:
    std::vector<int> Deleted;  // serials passed to ValueDeleted
    std::vector<int> Moved;    // serials passed to ValueMoved

    // Passes the address of a local value. The pack keeps its own copy through CopyValue.
    void AddKey(int Key, int Serial, bool Duplicates = true)
    {
        const TKeyed v{Key, Serial};
        Add(&v, Duplicates);
    }
    bool RemoveKey(int Key, bool All = false)
    {
        // Serial is 0 because the search compares keys only.
        const TKeyed v{Key, 0};
        return Remove(&v, All);
    }
    int IndexOfKey(int Key) const
    {
        const TKeyed v{Key, 0};
        return IndexOf(&v);
    }
    // Reads the value at an in-order index, where 0 is the smallest key.
    TKeyed At(int Index) const { return *static_cast<const TKeyed*>(NodeValue(GetNode(Index))); }
    std::vector<TKeyed> Values()
    {
        std::vector<TKeyed> all;
        Enumerate([&](const void* v) { all.push_back(*static_cast<const TKeyed*>(v)); });
        return all;
    }

    // Red-black rules, subtree sizes, parent links and order; returns the
    // number of values and sets Failure on the first broken rule.
    int CheckTree(std::string& Failure) const
    {
        // A red root breaks the red-black rules. A root's parent must be the sentinel.
        if (Root()->Red)
            Failure = "red root";
        if (Root() != Sentinel() && Root()->Parent != Sentinel())
            Failure = "root has a parent";
        int blackHeight = 0;
        return Check(Root(), Failure, blackHeight);
    }

protected:
    int GetValueSize() const override { return sizeof(TKeyed); }
    int Compare(const void* A, const void* B) const override
    {
        const int a = static_cast<const TKeyed*>(A)->Key, b = static_cast<const TKeyed*>(B)->Key;
        return a < b ? -1 : a > b ? 1 : 0;
    }
    void CopyValue(void* Dest, const void* Source) const override { *static_cast<TKeyed*>(Dest) = *static_cast<const TKeyed*>(Source); }
    void ValueDeleted(const void* Value) override { Deleted.push_back(static_cast<const TKeyed*>(Value)->Serial); }
    void ValueMoved(const void* Value) override { Moved.push_back(static_cast<const TKeyed*>(Value)->Serial); }

private:
    // Walks the subtree from the bottom up. It returns the node count, sets blackHeight for the
    // caller, and sets Failure whenever a rule breaks at n.
    int Check(const TPackNode* n, std::string& Failure, int& blackHeight) const
    {
        if (n == Sentinel()) {
            // The sentinel counts as one black leaf.
            blackHeight = 1;
            return 0;
        }
        int lh = 0, rh = 0;
        const int ls = Check(n->Left, Failure, lh);
        const int rs = Check(n->Right, Failure, rh);
        if (lh != rh)
            Failure = "black heights differ";
        if (n->Red && (n->Left->Red || n->Right->Red))
            Failure = "red node with a red child";
        if (n->Size != 1 + ls + rs)
            Failure = "wrong subtree size";
        if ((n->Left != Sentinel() && n->Left->Parent != n) || (n->Right != Sentinel() && n->Right->Parent != n))
            Failure = "broken parent link";
        // Equal keys are allowed on either side, so only strictly wrong order is reported.
        if (n->Left != Sentinel() && Compare(NodeValue(const_cast<TPackNode*>(n->Left)), NodeValue(const_cast<TPackNode*>(n))) > 0)
            Failure = "left child sorts after its parent";
        if (n->Right != Sentinel() && Compare(NodeValue(const_cast<TPackNode*>(n->Right)), NodeValue(const_cast<TPackNode*>(n))) < 0)
            Failure = "right child sorts before its parent";
        blackHeight = lh + (n->Red ? 0 : 1);
        return 1 + ls + rs;
    }
};

TEST(ValuePack, AgreesWithAMultisetUnderRandomOperations)
{
    TKeyedPack pack;
    std::multiset<int> model;
    // A fixed seed makes every run replay the same 6000 steps.
    std::mt19937 random(20240611);
    int serial = 0;
    for (int step = 0; step < 6000; ++step) {
        const int key = int(random() % 300);
        // The outcomes 0 to 2 add, 3 removes by key, 4 deletes by index and 5 looks up a key.
        // Adding therefore happens half the time, which lets the tree grow.
        switch (random() % 6) {
        case 0:
        case 1:
        case 2: {
            const bool duplicates = random() % 4 != 0;
            const bool present = model.count(key) > 0;
            pack.AddKey(key, ++serial, duplicates);
            // Adding without duplicates leaves the pack unchanged when the key is already there,
            // so the model gets the key only if it may.
            if (duplicates || !present)
                model.insert(key);
            break;
        }
        case 3: {
            const bool all = random() % 3 == 0;
            const bool present = model.count(key) > 0;
            // Remove reports whether the key was present. With All it removes every copy,
            // otherwise just one.
            EXPECT_EQ(pack.RemoveKey(key, all), present);
            if (present) {
                if (all)
                    model.erase(key);
                else
                    model.erase(model.find(key));
            }
            break;
        }
        case 4:
            if (!model.empty()) {
                const int index = int(random() % model.size());
                // The pack's indices follow sorted order, so deleting index i matches erasing the
                // multiset's i-th element.
                pack.Delete(index);
                model.erase(std::next(model.begin(), index));
            }
            break;
        case 5: {
            const auto found = model.find(key);
            const int expected = found == model.end() ? -1 : int(std::distance(model.begin(), found));
            const int index = pack.IndexOfKey(key);
            if (expected < 0) {
                EXPECT_EQ(index, -1);
            } else {
                // With duplicates any position of an equal key is right.
                ASSERT_GE(index, 0);
                EXPECT_EQ(pack.At(index).Key, key);
            }
            break;
        }
        }
        std::string failure;
        // After each step the tree must obey every rule and hold exactly as many values as the
        // model.
        ASSERT_EQ(pack.CheckTree(failure), int(model.size())) << "step " << step;
        ASSERT_EQ(failure, "") << "step " << step;
        ASSERT_EQ(pack.Count(), int(model.size()));
        // Every 50 steps the full order and the indexed reads are compared as well. This is
        // costlier than the checks on every step.
        if (step % 50 == 0) {
            const auto values = pack.Values();
            ASSERT_TRUE(std::equal(values.begin(), values.end(), model.begin(), model.end(),
                                   [](const TKeyed& v, int k) { return v.Key == k; }));
            // Equal keys stay in the order they were added.
            for (size_t i = 1; i < values.size(); ++i) {
                if (values[i].Key == values[i - 1].Key) {
                    // Serials rise with each add, so a stable order shows up as rising serials
                    // within equal keys.
                    ASSERT_LT(values[i - 1].Serial, values[i].Serial);
                }
            }
            for (int i = 0; i < pack.Count(); i += 7)
                ASSERT_EQ(pack.At(i).Key, values[i].Key);
        }
    }
}

TEST(ValuePack, DeletingANodeWithTwoChildrenMovesItsSuccessor)
{
    // Keys 1, 2, 3 make a root 2 with children 1 and 3.
    TKeyedPack pack;
    pack.AddKey(1, 10);
    pack.AddKey(2, 20);
    pack.AddKey(3, 30);
    // Key 2 has two children, so its successor's value takes its place. This reports ValueMoved
    // for serial 30 and no ValueDeleted.
    pack.RemoveKey(2);
    EXPECT_EQ(pack.Moved, std::vector<int>{30});  // 3 took the place of 2
    EXPECT_TRUE(pack.Deleted.empty());
    // Key 1 is now a leaf, and removing it reports ValueDeleted for its serial 10.
    pack.RemoveKey(1);
    EXPECT_EQ(pack.Deleted, std::vector<int>{10});
    ASSERT_EQ(pack.Count(), 1);
    EXPECT_EQ(pack.At(0).Serial, 30);
}

TEST(ValuePack, IndexOfMissingValues)
{
    TKeyedPack pack;
    EXPECT_EQ(pack.IndexOfKey(5), -1);
    for (int k : {10, 20, 30})
        pack.AddKey(k, k);
    // The missing keys lie below, between and above the stored keys. Each must give -1.
    EXPECT_EQ(pack.IndexOfKey(5), -1);
    EXPECT_EQ(pack.IndexOfKey(25), -1);
    EXPECT_EQ(pack.IndexOfKey(35), -1);
    EXPECT_EQ(pack.IndexOfKey(30), 2);
}

TEST(ValuePack, IndexOutsideTheRangeIsRefused)
{
    TKeyedPack pack;
    const std::string message = "Недопустимый номер элемента в дереве";
    try {
        // Index 0 is already out of range in an empty pack.
        pack.GetNode(0);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, message);
    }
    pack.AddKey(1, 1);
    EXPECT_THROW(pack.GetNode(1), Exception);
    EXPECT_THROW(pack.GetNode(-1), Exception);
    // A refused Delete leaves the count unchanged.
    EXPECT_THROW(pack.Delete(1), Exception);
    EXPECT_EQ(pack.Count(), 1);
}

TEST(ValuePack, RemovalDuringEnumerationIsRefused)
{
    TKeyedPack pack;
    for (int k = 1; k <= 5; ++k)
        pack.AddKey(k, k);
    std::string message;
    // Inside Enumerate, removing by key, Clear and Delete are all refused.
    pack.Enumerate([&](const void*) {
        try {
            pack.RemoveKey(3);
        } catch (const Exception& e) {
            message = e.Message;
        }
        EXPECT_THROW(pack.Clear(), Exception);
        EXPECT_THROW(pack.Delete(0), Exception);
    });
    EXPECT_EQ(message, "Удаление элементов из дерева невозможно,\nпока выполняется метод Enumerate");
    EXPECT_EQ(pack.Count(), 5);

    // An enumeration ended by an error no longer blocks removals.
    EXPECT_THROW(pack.Enumerate([](const void*) { throw Exception("stop"); }), Exception);
    EXPECT_TRUE(pack.RemoveKey(3));
    EXPECT_EQ(pack.Count(), 4);
}

TEST(ValuePack, AdditionsDuringEnumerationAreSafe)
{
    TKeyedPack pack;
    for (int k : {10, 20, 30})
        pack.AddKey(k, k);
    std::vector<int> seen;
    pack.Enumerate([&](const void* v) {
        const int key = static_cast<const TKeyed*>(v)->Key;
        seen.push_back(key);
        if (key == 20) {
            // 5 sorts before the value being visited and is skipped. 25 sorts after it and is
            // reached later in the same walk.
            pack.AddKey(5, 5);   // before the current value: not visited
            pack.AddKey(25, 25); // after it: visited
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 25, 30}));
    EXPECT_EQ(pack.Count(), 5);
}

TEST(ValuePack, BatchesReportOneChange)
{
    TKeyedPack pack;
    int changes = 0;
    pack.OnChange = [&](TValuePack* sender) {
        EXPECT_EQ(sender, &pack);
        ++changes;
    };
    pack.AddKey(1, 1);
    // A change outside any batch is reported at once.
    EXPECT_EQ(changes, 1);

    pack.BeginUpdate();
    pack.BeginUpdate();
    pack.AddKey(2, 2);
    pack.AddKey(3, 3);
    pack.EndUpdate();
    pack.AddKey(4, 4);
    // Nested batches defer the notice until the outermost EndUpdate, even for changes made between
    // the inner and outer ends.
    EXPECT_EQ(changes, 1);
    pack.EndUpdate();
    EXPECT_EQ(changes, 2);

    pack.BeginUpdate();
    // A batch with no change reports nothing.
    pack.EndUpdate();
    EXPECT_EQ(changes, 2);

    try {
        pack.EndUpdate();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Метод EndUpdate нельзя вызывать без\nпредшествующего парного вызова BeginUpdate");
    }
}

TEST(ValuePack, ClearAndEmptying)
{
    TKeyedPack pack;
    int changes = 0;
    pack.OnChange = [&](TValuePack*) { ++changes; };
    pack.Clear();
    // Clearing an empty pack reports no change.
    EXPECT_EQ(changes, 0);  // nothing to clear

    for (int k = 0; k < 200; ++k)
        pack.AddKey(k, k);
    changes = 0;
    pack.Clear();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pack.Count(), 0);
    // Clear reports one change and sends no ValueDeleted notices for the cleared values.
    EXPECT_TRUE(pack.Deleted.empty());

    pack.AddKey(7, 7);
    pack.RemoveKey(7);
    EXPECT_EQ(pack.Count(), 0);
    // Node memory that was freed by the remove is reused by the next add.
    pack.AddKey(8, 8);  // usable after its node memory went back
    EXPECT_EQ(pack.At(0).Key, 8);
}

// Elements of one array, so their addresses sort in index order.
int Slots[8];

TEST(PointerPack, DuplicatesAndRemoveAll)
{
    // false creates a pack without data words.
    TPointerPack pack(false);
    int changes = 0;
    pack.OnChange = [&](TValuePack*) { ++changes; };
    pack.Add(&Slots[1], false);
    pack.Add(&Slots[1], false);
    EXPECT_EQ(pack.Count(), 1);
    // The refused duplicate neither adds a value nor reports a change.
    EXPECT_EQ(changes, 1);

    pack.Add(&Slots[2], true);
    pack.Add(&Slots[2], true);
    EXPECT_EQ(pack.Count(), 3);
    changes = 0;
    // Removing both copies of Slots[2] reports a single change. Removing it again finds nothing
    // and returns false.
    EXPECT_TRUE(pack.Remove(&Slots[2], true));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pack.Count(), 1);
    EXPECT_FALSE(pack.Remove(&Slots[2], true));
    EXPECT_TRUE(pack.Contains(&Slots[1]));
    EXPECT_FALSE(pack.Contains(&Slots[2]));
}

TEST(PointerPack, DataWords)
{
    TPointerPack plain(false);
    plain.Add(&Slots[3], false);
    SetPackData(plain, 0, 99);
    // A pack without data words ignores SetPackData and reads 0 for any index without checking its
    // range.
    EXPECT_EQ(GetPackData(plain, 0), 0);
    EXPECT_EQ(GetPackData(plain, 5), 0);  // index not tested without data words

    TPointerPack withData(true);
    withData.Add(&Slots[4], false);
    withData.AddWithData(&Slots[2], -7, false);
    // &Slots[2] sorts before &Slots[4], so the added data word -7 is at index 0 and Slots[4] at
    // index 1 starts with 0.
    EXPECT_EQ(GetPackData(withData, 0), -7);
    EXPECT_EQ(GetPackData(withData, 1), 0);
    SetPackData(withData, 1, 12345);
    EXPECT_EQ(GetPackData(withData, 1), 12345);
    EXPECT_EQ(PointerIndexOf(withData, &Slots[4]), 1);
    // With data words the index is checked, and index 2 is past the two values.
    EXPECT_THROW(GetPackData(withData, 2), Exception);
}

TEST(PointerPack, RemovePointerHonoursAllOnlyWithoutData)
{
    TPointerPack plain(false), withData(true);
    for (TPointerPack* pack : {&plain, &withData}) {
        pack->Add(&Slots[5], true);
        pack->Add(&Slots[5], true);
        EXPECT_TRUE(RemovePointer(*pack, &Slots[5], true));
    }
    EXPECT_EQ(plain.Count(), 0);
    // With All set, the plain pack loses both copies while the pack with data words loses only
    // one.
    EXPECT_EQ(withData.Count(), 1);
}

TEST(PointerPack, ListsPointersInAscendingOrder)
{
    TPointerPack pack(false);
    for (int i : {6, 0, 3, 7, 1})
        pack.Add(&Slots[i], false);
    std::vector<void*> list{&Slots[2]};
    // PackToList replaces the list's contents with the pointers in ascending address order. The
    // earlier &Slots[2] entry is gone.
    PackToList(pack, &list);
    EXPECT_EQ(list, (std::vector<void*>{&Slots[0], &Slots[1], &Slots[3], &Slots[6], &Slots[7]}));
    // A null list is accepted.
    PackToList(pack, nullptr);

    std::vector<void*> seen;
    EnumeratePointers(pack, [&](void* p) { seen.push_back(p); });
    EXPECT_EQ(seen, list);
    // A null callback is accepted.
    EnumeratePointers(pack, nullptr);
    EXPECT_EQ(PointerIndexOf(pack, &Slots[6]), 3);
    EXPECT_EQ(PointerIndexOf(pack, &Slots[2]), -1);
}

} // namespace
