// Rolling back an open undo level (TUndoManager::Finish(1)) plays the set's
// changes back as ordinary changes, last first.

#include <gtest/gtest.h>

#include "foundation/undo_manager.h"
#include "recording_figure_set.h"

namespace {

class FigureUndo : public testing::Test {
protected:
    // Count figures at (i, 10 i) with heights 100 i, then undo on, an empty
    // log and an open level "Проверка".
    void Start(int Count)
    {
        AddFigures(set, Count);
        for (int i = 0; i < Count; ++i)
            FigureAt(set, i).H = 100.0 * i;
        base.SetUndoEnabled(true);
        undo().Start("Проверка");
        set.Log.clear();
    }
    // Rolls the level back and returns what the set announced meanwhile.
    TLog RollBack()
    {
        set.Log.clear();
        undo().Finish(1);
        return set.Log;
    }
    TUndoManager& undo() { return *base.GetUndoManager(); }
    // (X, H) of every figure in set order, indexes checked.
    std::vector<std::pair<double, double>> State()
    {
        std::vector<std::pair<double, double>> state;
        for (int i = 0; i < set.GetCount(); ++i) {
            EXPECT_EQ(set.GetFigure(i)->Index(), i);
            state.emplace_back(FigureAt(set, i).P.X, FigureAt(set, i).H);
        }
        return state;
    }

    TTestBase base;
    TRecordingSet& set = base.AddSet();
};

using TState = std::vector<std::pair<double, double>>;

TEST_F(FigureUndo, AnAddIsTakenBackByADeleteInAGroup)
{
    Start(2);
    AddFigures(set, 1);
    EXPECT_EQ(RollBack(), (TLog{"image 2", "base deleted 2", "modified 512"}));
    EXPECT_EQ(State(), (TState{{0, 0}, {1, 100}}));
    EXPECT_EQ(undo().Nesting(), 0);
    EXPECT_TRUE(undo().History().empty());
}

TEST_F(FigureUndo, ADeletedFigureComesBackAtItsIndexWithItsData)
{
    Start(4);
    FigureAt(set, 1).SetVisible(false);
    set.Delete(set.GetFigure(1));
    RollBack();
    EXPECT_EQ(State(), (TState{{0, 0}, {1, 100}, {2, 200}, {3, 300}}));
    EXPECT_EQ(FigureAt(set, 1).P.Y, 10);
    EXPECT_FALSE(FigureAt(set, 1).Visible());
}

TEST_F(FigureUndo, MovesAndExchangesAreReversed)
{
    Start(4);
    set.Move(0, 3);
    set.Exchange(0, 2);
    EXPECT_EQ(RollBack(), (TLog{"exchanged 0 2 0", "modified 1024", "exchanged 0 2 1", "moved 3 0 0",
                                "modified 2048", "moved 3 0 1"}));
    EXPECT_EQ(State(), (TState{{0, 0}, {1, 100}, {2, 200}, {3, 300}}));
}

TEST_F(FigureUndo, AnEditPlaysBackAsAnOrdinaryChange)
{
    Start(2);
    FigureAt(set, 1).SetPoint({7, 8});
    FigureAt(set, 1).SetHeight(55);
    // Last edit first: the height, then the point; each reopens the update
    // (before phase, image), loads the saved image and closes (after phase).
    EXPECT_EQ(RollBack(), (TLog{"changed 1 0 5", "image 1", "modified 32", "changed 1 1 5", "changed 1 0 4",
                                "image 1", "modified 16", "changed 1 1 4"}));
    EXPECT_EQ(FigureAt(set, 1).P.X, 1);
    EXPECT_EQ(FigureAt(set, 1).P.Y, 10);
    EXPECT_EQ(FigureAt(set, 1).H, 100);
    EXPECT_FALSE(set.IsUpdating());
    EXPECT_EQ(set.GetFigure(1)->UpdateCount(), 0);
}

TEST_F(FigureUndo, AnAssignIsTakenBack)
{
    Start(2);
    TTestFigure source;
    source.P = {9, 9};
    source.H = 9;
    FigureAt(set, 0).Assign(&source);
    RollBack();
    EXPECT_EQ(State(), (TState{{0, 0}, {1, 100}}));
}

TEST_F(FigureUndo, AddsFollowedByAClearRollBackToTheFiguresBefore)
{
    Start(2);
    AddFigures(set, 2);
    FigureAt(set, 3).H = 33;
    set.Clear();
    ASSERT_EQ(set.GetCount(), 0);
    RollBack();
    EXPECT_EQ(State(), (TState{{0, 0}, {1, 100}}));
    EXPECT_EQ(FigureAt(set, 1).P.Y, 10);
}

TEST_F(FigureUndo, AClearAloneRollsBackToEveryFigureInOrder)
{
    Start(3);
    set.Clear();
    RollBack();
    EXPECT_EQ(State(), (TState{{0, 0}, {1, 100}, {2, 200}}));
}

TEST_F(FigureUndo, AGroupOfChangesRollsBackInReverse)
{
    Start(3);
    set.BeginUpdate("Правка");
    set.Delete(set.GetFigure(0));
    FigureAt(set, 0).SetPoint({40, 40});
    set.Move(1, 0);
    AddFigures(set, 1);
    set.EndUpdate(0);
    EXPECT_EQ(set.Log.back(), "modified 2832");  // 512 + 16 + 2048 + 256
    RollBack();
    EXPECT_EQ(State(), (TState{{0, 0}, {1, 100}, {2, 200}}));
    EXPECT_EQ(undo().Nesting(), 0);
}

}  // namespace
