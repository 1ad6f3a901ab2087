#include <gtest/gtest.h>

#include "foundation/undo_manager.h"
#include "recording_figure_set.h"

namespace {

// A document with one recording set of Count figures at (i, 10 i) and an
// empty log.
class FigureSets : public testing::Test {
protected:
    // AddFigures is followed by emptying the log, so each test's expected log holds only what its
    // own steps announce.
    void Fill(int Count)
    {
        AddFigures(set, Count);
        set.Log.clear();
    }
    // The X of every figure, in set order, with its index checked.
    std::vector<double> Xs()
    {
        std::vector<double> xs;
        for (int i = 0; i < set.GetCount(); ++i) {
            // Index() must match the position after every renumbering, so each call to Xs also
            // checks the indexes.
            EXPECT_EQ(set.GetFigure(i)->Index(), i);
            xs.push_back(FigureAt(set, i).P.X);
        }
        return xs;
    }

    TTestBase base;
    // Initialised from base, so base must stay declared above it, because members are constructed
    // in declaration order.
    TRecordingSet& set = base.AddSet();
};

TEST_F(FigureSets, AddsInOneGroupAreAnnouncedOnceWhenItCloses)
{
    set.BeginUpdate("Три фигуры");
    AddFigures(set, 3);
    // Nothing is announced while the group is open; on close the three adds are merged into a
    // single mask of 256.
    EXPECT_TRUE(set.Log.empty());
    set.EndUpdate(0);
    EXPECT_EQ(set.Log, TLog{"modified 256"});
    EXPECT_FALSE(set.IsUpdating());
}

TEST_F(FigureSets, AnAddOutsideAGroupIsAGroupOfItsOwn)
{
    // With no open group the add wraps itself in one, so it announces at once and marks both the
    // set and the document modified.
    AddFigures(set, 1);
    EXPECT_EQ(set.Log, TLog{"modified 256"});
    EXPECT_TRUE(set.Modified());
    EXPECT_TRUE(base.Modified());
}

TEST_F(FigureSets, DeletingRenumbersTheFiguresAfterIt)
{
    Fill(4);
    // Deleting figure 1 of x 0..3 logs its index before the closing mask, and the figures that
    // were at 2 and 3 take indexes 1 and 2.
    set.Delete(set.GetFigure(1));
    EXPECT_EQ(Xs(), (std::vector<double>{0, 2, 3}));
    EXPECT_EQ(set.Log, (TLog{"base deleted 1", "modified 512"}));
}

TEST_F(FigureSets, MoveToTheSameIndexDoesNothing)
{
    Fill(4);
    // A move onto its own index is dropped before any phase is announced.
    set.Move(2, 2);
    EXPECT_TRUE(set.Log.empty());
    EXPECT_EQ(Xs(), (std::vector<double>{0, 1, 2, 3}));
}

TEST_F(FigureSets, MoveAndExchangeRenumberAndAnnounceWithoutAGroup)
{
    Fill(4);
    // Each move or exchange logs its before phase (last field 0), then the group's mask, then its
    // after phase (1). Move(0, 3) takes x 0 to the end, giving 1 2 3 0; Exchange(0, 2) then swaps
    // the 1 and the 3.
    set.Move(0, 3);
    EXPECT_EQ(Xs(), (std::vector<double>{1, 2, 3, 0}));
    set.Exchange(0, 2);
    EXPECT_EQ(Xs(), (std::vector<double>{3, 2, 1, 0}));
    EXPECT_EQ(set.Log, (TLog{"moved 0 3 0", "modified 2048", "moved 0 3 1", "exchanged 0 2 0", "modified 1024",
                             "exchanged 0 2 1"}));
}

TEST_F(FigureSets, MovesInsideAGroupOnlyAddToTheMask)
{
    Fill(3);
    // Inside a group the before and after pairs are not logged; only the closing mask, the union
    // of all three kinds, appears.
    set.BeginUpdate("Порядок");
    set.Move(0, 2);
    set.Exchange(0, 1);
    FigureAt(set, 0).SetPoint({9, 9});
    set.EndUpdate(0);
    EXPECT_EQ(set.Log, (TLog{"modified 3088"}));  // 2048 + 1024 + 16
}

TEST_F(FigureSets, AFigureOfAnotherSetIsNotDeleted)
{
    Fill(2);
    TRecordingSet& other = base.AddSet();
    AddFigures(other, 1);
    // A figure of another set and a figure in no set both get the same error, and both sets keep
    // their counts and leave no group open.
    EXPECT_EQ(ErrorOf([&] { set.Delete(other.GetFigure(0)); }), FigureNotInSetText);
    TTestFigure loose;
    EXPECT_EQ(ErrorOf([&] { set.Delete(&loose); }), FigureNotInSetText);
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_EQ(other.GetCount(), 1);
    EXPECT_FALSE(set.IsUpdating());
    // A null figure must pass without throwing.
    set.Delete(nullptr);
}

TEST_F(FigureSets, TheTreeFollowsEditsAndStartsAnewAfterAClear)
{
    Fill(3);
    // The figures sit at (0,0), (1,10) and (2,20); the extent takes Top from the largest Y and
    // Bottom from the smallest.
    TModelRect extent = set.GetExtent();
    EXPECT_EQ(extent.Left, 0);
    EXPECT_EQ(extent.Top, 20);
    EXPECT_EQ(extent.Right, 2);
    EXPECT_EQ(extent.Bottom, 0);
    // Moving figure 2 to (-5, 40) widens Left and Top, while Right drops to 1, the largest
    // remaining X, so the tree was updated rather than only grown.
    FigureAt(set, 2).SetPoint({-5, 40});
    extent = set.GetExtent();
    EXPECT_EQ(extent.Left, -5);
    EXPECT_EQ(extent.Top, 40);
    EXPECT_EQ(extent.Right, 1);

    set.Clear();
    // Clear drops the tree; the next query rebuilds it from the one figure at (5, 7), giving a
    // zero-size extent that the search rectangle around it finds.
    EXPECT_FALSE(set.IsTreeBuilt());
    auto figure = std::make_unique<TTestFigure>();
    figure->P = {5, 7};
    set.Add(std::move(figure));
    extent = set.GetExtent();
    EXPECT_EQ(extent.Left, 5);
    EXPECT_EQ(extent.Top, 7);
    EXPECT_EQ(extent.Right, 5);
    EXPECT_EQ(extent.Bottom, 7);
    std::vector<void*> found;
    set.Tree().Search({4, 8, 6, 6}, found);
    EXPECT_EQ(found, std::vector<void*>{set.GetFigure(0)});
}

TEST_F(FigureSets, ClearIsOneGroup)
{
    Fill(3);
    // Clearing three figures is one group announcing 512, and clearing the now empty set announces
    // nothing.
    set.Clear();
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_EQ(set.Log, TLog{"modified 512"});
    set.Log.clear();
    set.Clear();
    EXPECT_TRUE(set.Log.empty());
}

TEST_F(FigureSets, ClearingTheDocumentsModifiedFlagReachesEverySet)
{
    TRecordingSet& other = base.AddSet();
    AddFigures(set, 1);
    AddFigures(other, 1);
    ASSERT_TRUE(set.Modified() && other.Modified() && base.Modified());
    // Resetting the document's flag resets the flag of every set. A later height change on one
    // figure marks its set and the document again.
    base.SetModified(false);
    EXPECT_FALSE(set.Modified());
    EXPECT_FALSE(other.Modified());
    FigureAt(other, 0).SetHeight(3);
    EXPECT_TRUE(other.Modified());
    EXPECT_TRUE(base.Modified());
}

TEST_F(FigureSets, DestroyingAFigureInItsSetTakesItOutOnce)
{
    Fill(3);
    // Destroying a figure held by a set removes it through the set, logged like a Delete and only
    // once.
    delete set.GetFigure(1);
    EXPECT_EQ(Xs(), (std::vector<double>{0, 2}));
    EXPECT_EQ(set.Log, (TLog{"base deleted 1", "modified 512"}));
}

TEST_F(FigureSets, AFigureOfARefusingSetStaysInIt)
{
    Fill(2);
    set.SetReadOnly(true);
    // When the set is read-only the figure stays counted and nothing is logged.
    delete set.GetFigure(0);
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_TRUE(set.Log.empty());
}

TEST_F(FigureSets, ReleaseLeavesTheSetOrFreesALooseFigure)
{
    Fill(2);
    // Release takes a held figure out of the set; the next line releases a figure in no set.
    set.GetFigure(0)->Release();
    EXPECT_EQ(Xs(), (std::vector<double>{1}));
    (new TTestFigure)->Release();
}

TEST_F(FigureSets, NewFigureNeedsAFigureClass)
{
    // NewFigure makes a figure of the set's figure class, links it to the set and adds it, as the
    // count of 1 below shows.
    TFigure* figure = set.NewFigure();
    EXPECT_NE(dynamic_cast<TTestFigure*>(figure), nullptr);
    EXPECT_EQ(figure->Set(), &set);
    set.SetFigureClass(nullptr);
    // With no figure class, NewFigure raises and adds nothing.
    EXPECT_EQ(ErrorOf([&] { set.NewFigure(); }), FigureClassMissingText);
    EXPECT_EQ(set.GetCount(), 1);
}

TEST_F(FigureSets, GroupsMustBeBalanced)
{
    EXPECT_EQ(ErrorOf([&] { set.EndUpdate(0); }), FigureSetEndUpdateWithoutBeginText);
    set.BeginUpdate("Группа");
    EXPECT_TRUE(set.IsUpdating());
    set.EndUpdate(0);
    EXPECT_FALSE(set.IsUpdating());
}

TEST_F(FigureSets, AFailingHookLeavesGroupsAndUndoBalanced)
{
    base.SetUndoEnabled(true);
    Fill(2);
    // The recording set's modified hook now throws, and each edit below must still close its
    // group, its figure update and its undo level.
    set.FailModified = true;
    EXPECT_THROW(AddFigures(set, 1), std::runtime_error);
    EXPECT_THROW(FigureAt(set, 0).SetPoint({4, 4}), std::runtime_error);
    EXPECT_EQ(set.GetFigure(0)->UpdateCount(), 0);
    EXPECT_THROW(set.Clear(), std::runtime_error);
    EXPECT_FALSE(set.IsUpdating());
    EXPECT_EQ(base.GetUndoManager()->Nesting(), 0);
}

TEST_F(FigureSets, AReadOnlySetRefusesEveryChange)
{
    Fill(2);
    set.SetReadOnly(true);
    // Each entry, including BeginUpdate and a figure's own SetPoint, must raise the read-only
    // error, and the figures keep their x values; selection remains allowed.
    const std::vector<std::function<void()>> changes = {
        [&] { set.BeginUpdate("Группа"); },
        [&] { set.Clear(); },
        [&] { set.NewFigure(); },
        [&] { set.Add(std::make_unique<TTestFigure>()); },
        [&] { set.Delete(set.GetFigure(0)); },
        [&] { set.Move(0, 1); },
        [&] { set.Exchange(0, 1); },
        [&] { FigureAt(set, 0).SetPoint({5, 5}); },
        [&] { set.SetAttributeText(TField{}, set.GetFigure(0), nullptr); },
    };
    for (const auto& change : changes)
        EXPECT_EQ(ErrorOf(change), FigureSetReadOnlyText);
    EXPECT_EQ(Xs(), (std::vector<double>{0, 1}));
    FigureAt(set, 0).SetSelected(true);
    EXPECT_TRUE(FigureAt(set, 0).Selected());
}

TEST_F(FigureSets, UserPointersKeepStepWithTheFigures)
{
    Fill(3);
    int a = 0, c = 0;
    EXPECT_EQ(set.GetFigureData(0), nullptr);
    // Data pointers belong to the set's entries and travel with them. [a, -, c] gains an empty
    // fourth entry; Move(0, 3) gives [-, c, -, a]; deleting 0 gives [c, -, a]; Exchange(0, 2)
    // gives [a, -, c].
    set.GetFigure(0)->SetData(&a);
    set.GetFigure(2)->SetData(&c);
    AddFigures(set, 1);
    EXPECT_EQ(set.GetFigure(3)->Data(), nullptr);
    set.Move(0, 3);
    EXPECT_EQ(set.GetFigure(3)->Data(), &a);
    EXPECT_EQ(set.GetFigure(1)->Data(), &c);
    set.Delete(set.GetFigure(0));
    EXPECT_EQ(set.GetFigure(0)->Data(), &c);
    set.Exchange(0, 2);
    EXPECT_EQ(set.GetFigure(0)->Data(), &a);
    EXPECT_EQ(set.GetFigure(1)->Data(), nullptr);
    EXPECT_EQ(set.GetFigure(2)->Data(), &c);
}

TEST_F(FigureSets, PutAndSetCountCompactTheEntries)
{
    Fill(3);
    int a = 0;
    set.GetFigure(2)->SetData(&a);
    TFigure* first = set.GetFigure(0);
    TFigure* middle = set.GetFigure(1);
    TFigure* last = set.GetFigure(2);
    // DoPut writes entry 2, with its data, into slot 0, and SetCount(1) cuts the rest, so only the
    // last figure stays held.
    set.DoPut(0, 2);
    set.SetCount(1);
    EXPECT_EQ(set.GetCount(), 1);
    EXPECT_EQ(set.GetFigure(0), last);
    EXPECT_EQ(set.GetFigureData(0), &a);
    // Figures put out of the storage are freed by whoever took them out.
    delete first;
    delete middle;
    EXPECT_EQ(set.GetCount(), 1);
}

TEST_F(FigureSets, TransformFigureConvertsThroughTheFigure)
{
    Fill(2);
    const ComPtr<ICoordinateConvertor> doubling = MakeComObject<TAffineConvertor>(2, 0, 0, 0, 2, 0);
    // The doubling convertor turns figure 1 at (1, 10) into Y 20; a null figure is ignored.
    set.TransformFigure(set.GetFigure(1), *doubling);
    set.TransformFigure(nullptr, *doubling);
    EXPECT_EQ(FigureAt(set, 1).P.Y, 20);
}

// A read-only view over no figures.
class TEmptyView : public TFigureSet {
public:
    TEmptyView() : TFigureSet(nullptr) {}
    int GetCount() const override { return 0; }
    TFigure* GetFigure(int) const override { return nullptr; }
};

TEST(FigureSetView, EveryModifyingSlotRefuses)
{
    // The base set's modifying members raise the read-only error, while Clear passes silently and
    // the captions and field list keep their defaults.
    TEmptyView view;
    const ComPtr<ICoordinateConvertor> identity = MakeComObject<TAffineConvertor>(1, 0, 0, 0, 1, 0);
    const std::vector<std::function<void()>> changes = {
        [&] { view.BeginUpdate("Группа"); },
        [&] { view.EndUpdate(0); },
        [&] { view.NewFigure(); },
        [&] { view.Add(std::make_unique<TTestFigure>()); },
        [&] { view.Delete(nullptr); },
        [&] { view.Move(0, 1); },
        [&] { view.Exchange(0, 1); },
        [&] { view.TransformFigure(nullptr, *identity); },
    };
    for (const auto& change : changes)
        EXPECT_EQ(ErrorOf(change), FigureSetReadOnlyText);
    view.Clear();
    EXPECT_FALSE(view.IsUpdating());
    EXPECT_EQ(view.GetCaption(), "Фигуры");
    EXPECT_EQ(view.GetFigureCaption(), "Фигура");
    TFieldList fields;
    view.CreateFields(fields);
    EXPECT_TRUE(fields.empty());
}

// An editable set that leaves its storage to a descendant it does not have.
class TBareSet : public TEditableFigureSet {
public:
    // Only the queries are overridden, so each Do* hook falls through to the base, which raises an
    // error naming that hook.
    TBareSet() : TEditableFigureSet(nullptr) {}
    int GetCount() const override { return 0; }
    TFigure* GetFigure(int) const override { return nullptr; }
    using TEditableFigureSet::DoAdd;
    using TEditableFigureSet::DoClear;
    using TEditableFigureSet::DoDelete;
    using TEditableFigureSet::DoExchange;
    using TEditableFigureSet::DoMove;
};

TEST(EditableFigureSet, StorageIsLeftToDescendants)
{
    TBareSet set;
    EXPECT_EQ(ErrorOf([&] { set.DoClear(); }), "Метод DoClear не реализован");
    EXPECT_EQ(ErrorOf([&] { set.DoAdd(nullptr); }), "Метод DoAdd не реализован");
    EXPECT_EQ(ErrorOf([&] { set.DoDelete(0); }), "Метод DoDelete не реализован");
    EXPECT_EQ(ErrorOf([&] { set.DoMove(0, 1); }), "Метод DoMove не реализован");
    EXPECT_EQ(ErrorOf([&] { set.DoExchange(0, 1); }), "Метод DoExchange не реализован");
    // Add reaches DoAdd inside its own group, and the failure still leaves that group closed.
    EXPECT_EQ(ErrorOf([&] { set.Add(std::make_unique<TTestFigure>()); }), "Метод DoAdd не реализован");
    EXPECT_FALSE(set.IsUpdating());
}

TEST(FigureBaseDocument, UndoIsOffUntilEnabledAndMadeOnce)
{
    TTestBase base;
    // Undo starts off: there is no manager and group calls do nothing. Enabling creates the
    // manager once, later calls return that same one, and each Begin/End pair raises and lowers
    // its nesting.
    EXPECT_FALSE(base.UndoEnabled());
    EXPECT_EQ(base.GetUndoManager(), nullptr);
    base.BeginUndoGroup("Ничего");
    base.EndUndoGroup(0);
    base.SetUndoEnabled(true);
    TUndoManager* undo = base.GetUndoManager();
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(base.GetUndoManager(), undo);
    base.BeginUndoGroup("Группа");
    EXPECT_EQ(undo->Nesting(), 1);
    base.EndUndoGroup(0);
    EXPECT_EQ(undo->Nesting(), 0);
    EXPECT_EQ(base.GetCaption(), "Фигуры");
}

}  // namespace
