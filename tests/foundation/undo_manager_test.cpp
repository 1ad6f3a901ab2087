/*
 * Checks TUndoManager's levels and the blocks it records, using callbacks that append their name
 * and argument to calls. Start opens a level and Finish closes it in one of three modes. Mode 0
 * keeps the recorded entries as a block in History, or merges them into the outer level. Mode 1
 * runs the entries in reverse at once. Mode 2 drops them without running anything. Entries added
 * outside any level become blocks of their own. A failing undo callback stops the rollback, closes
 * only its own level and rethrows. With a debugger present, unnamed top-level blocks and entries
 * are refused.
 */
#include "foundation/undo_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/system/system_info.h"

namespace {

// Records which undo callbacks ran, in order.
class UndoManager : public testing::Test {
protected:
    // Reports no debugger, so unnamed blocks are accepted unless a test switches the override on.
    // TearDown clears the override for later tests.
    void SetUp() override { SetDebuggerPresentOverride(false); }
    void TearDown() override { SetDebuggerPresentOverride(std::nullopt); }

    TUndoBracketMethod Bracket(const std::string& name)
    {
        return [this, name] { calls.push_back(name); };
    }
    TUndoPointerMethod Pointer(const std::string& name)
    {
        // The pointer is read as a C string. This is why the entries are given p1 and p2, which
        // are null-terminated arrays.
        return [this, name](void* p) { calls.push_back(name + "(" + static_cast<const char*>(p) + ")"); };
    }
    TUndoBufferMethod Buffer(const std::string& name)
    {
        return [this, name](const void* data, int size) {
            calls.push_back(name + "(" + std::string(static_cast<const char*>(data), std::size_t(size)) + ")");
        };
    }

    TUndoManager undo;
    std::vector<std::string> calls;
    // Three bytes hold the two letters and the terminator.
    char p1[3] = "p1";
    char p2[3] = "p2";
};

using TCalls = std::vector<std::string>;

} // namespace

TEST_F(UndoManager, LevelWithoutChangesLeavesNoBlock)
{
    undo.Start("Пусто", Bracket("M1"));
    EXPECT_EQ(undo.Nesting(), 1);
    ASSERT_NE(undo.CurrentBlock(), nullptr);
    EXPECT_EQ(undo.CurrentBlock()->Name(), "Пусто");
    undo.Finish(0, Bracket("M2"));
    EXPECT_EQ(undo.Nesting(), 0);
    EXPECT_EQ(undo.CurrentBlock(), nullptr);
    // A level that gets no entries leaves no block, even though it was given brackets.
    EXPECT_TRUE(undo.History().empty());
    // Not even a rollback runs the brackets of an empty level.
    undo.Start("Пусто", Bracket("M1"));
    // Mode 1 on an empty level runs neither bracket.
    undo.Finish(1, Bracket("M2"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(UndoManager, RollbackRunsEntriesLastFirstBetweenTheBrackets)
{
    undo.Start("A", Bracket("M1"));
    char bytes[4] = {'a', 'b', 'c', 'd'};
    undo.AddBuffer(bytes, 4, Buffer("U"), "");
    // The entry copied the bytes when it was added, so the rollback below still sees "abcd".
    std::memcpy(bytes, "wxyz", 4);  // the entry keeps its own copy
    undo.Finish(1, Bracket("M2"));
    // The finish bracket M2 is the last item, so a rollback runs it first, then the entries from
    // last to first, and the start bracket M1 last.
    EXPECT_EQ(calls, (TCalls{"M2", "U(abcd)", "M1"}));
    EXPECT_TRUE(undo.History().empty());
    EXPECT_EQ(undo.CurrentBlock(), nullptr);
}

TEST_F(UndoManager, PointerEntryRunsOnceOnRollback)
{
    undo.Start("B");
    undo.AddPointer(p1, "", Pointer("U"));
    undo.Finish(1);
    EXPECT_EQ(calls, TCalls{"U(p1)"});
    EXPECT_TRUE(undo.History().empty());
}

TEST_F(UndoManager, FinishModesOfAnOuterLevel)
{
    struct TCase {
        std::uint8_t mode;
        TCalls calls;
        std::size_t history;
    } cases[] = {
        {0, {}, 1},
        {1, {"M2", "U(p2)", "U(p1)", "M1"}, 0},
        {2, {}, 0},
    };
    for (const TCase& c : cases) {
        // A fresh manager per case, so the History sizes do not add up across cases.
        TUndoManager manager;
        calls.clear();
        manager.Start("Блок", Bracket("M1"));
        manager.AddPointer(p1, "", Pointer("U"));
        manager.AddPointer(p2, "", Pointer("U"));
        manager.Finish(c.mode, Bracket("M2"));
        EXPECT_EQ(calls, c.calls) << int(c.mode);
        EXPECT_EQ(manager.History().size(), c.history) << int(c.mode);
        EXPECT_EQ(manager.Nesting(), 0);
    }
}

TEST_F(UndoManager, KeptBlockHoldsItsEntriesInRecordingOrder)
{
    undo.Start("Блок", Bracket("M1"));
    undo.AddPointer(p1, "", Pointer("U"));
    char bytes[2] = {'x', 'y'};
    undo.AddBuffer(bytes, 2, Buffer("B"), "");
    undo.Finish(0, Bracket("M2"));
    ASSERT_EQ(undo.History().size(), 1u);
    const TUndoBlock& block = *undo.History()[0];
    EXPECT_EQ(block.Name(), "Блок");
    EXPECT_EQ(block.Manager(), &undo);
    // Four items: the start bracket, the pointer, the buffer and the finish bracket.
    ASSERT_EQ(block.Count(), 4);
    EXPECT_EQ(block.Item(0).Kind, ukBracket);
    EXPECT_EQ(block.Item(1).Kind, ukPointer);
    // A pointer entry stores the pointer value itself, not the bytes it points to.
    EXPECT_EQ(block.Item(1).Data.size(), sizeof(void*));
    EXPECT_EQ(block.Item(2).Kind, ukBuffer);
    EXPECT_EQ(block.Item(2).Data, (std::vector<std::uint8_t>{'x', 'y'}));
    EXPECT_EQ(block.Item(3).Kind, ukBracket);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UndoManager, InnerRollbackReversesOnlyTheInnerEntries)
{
    undo.Start("Внешний", Bracket("O1"));
    undo.AddPointer(p1, "", Pointer("U"));
    undo.Start("Внутренний", Bracket("I1"));
    undo.AddPointer(p2, "", Pointer("U"));
    undo.Finish(1, Bracket("I2"));
    EXPECT_EQ(calls, (TCalls{"I2", "U(p2)", "I1"}));
    // Two items remain in the outer level, the O1 bracket and the p1 entry. The rolled-back inner
    // level left nothing, including its brackets.
    EXPECT_EQ(undo.CurrentBlock()->Count(), 2);

    // An inner level without changes is dropped with its brackets.
    undo.Start("Пустой", Bracket("E1"));
    undo.Finish(0, Bracket("E2"));
    EXPECT_EQ(undo.CurrentBlock()->Count(), 2);

    undo.Finish(0, Bracket("O2"));
    ASSERT_EQ(undo.History().size(), 1u);
    const TUndoBlock& block = *undo.History()[0];
    EXPECT_EQ(block.Name(), "Внешний");
    // The finished outer block holds O1, the p1 entry and O2.
    ASSERT_EQ(block.Count(), 3);
    EXPECT_EQ(block.Item(0).Kind, ukBracket);
    EXPECT_EQ(block.Item(1).Kind, ukPointer);
    EXPECT_EQ(block.Item(2).Kind, ukBracket);
    calls.clear();
    // Execute runs one stored item by itself, outside any rollback.
    block.Item(1).Execute();
    EXPECT_EQ(calls, TCalls{"U(p1)"});
}

TEST_F(UndoManager, InnerKeptLevelIsReversedWithItsOuterLevel)
{
    undo.Start("Внешний", Bracket("O1"));
    undo.Start("Внутренний", Bracket("I1"));
    undo.AddPointer(p1, "", Pointer("U"));
    undo.Finish(0, Bracket("I2"));
    undo.Finish(1, Bracket("O2"));
    // The kept inner level was merged into the outer one with its brackets. The outer rollback
    // therefore runs the inner items nested inside its own.
    EXPECT_EQ(calls, (TCalls{"O2", "I2", "U(p1)", "I1", "O1"}));
}

TEST_F(UndoManager, StreamEntryHandsAFreshCopyAtPositionZero)
{
    TMemoryStream stream;
    // The stream is copied whole, so the callback later sees all six bytes at position 0 however
    // the stream stood.
    stream.WriteBuffer("figure", 6);  // position left at the end
    undo.Start("Поток");
    undo.AddStream(&stream, "", [this](TStream& s) {
        char text[6];
        EXPECT_EQ(s.GetPosition(), 0);
        EXPECT_EQ(s.GetSize(), 6);
        s.ReadBuffer(text, 6);
        calls.push_back(std::string(text, 6));
    });
    // Emptying the original proves the entry holds its own copy.
    stream.Clear();
    undo.Finish(1);
    EXPECT_EQ(calls, TCalls{"figure"});
}

TEST_F(UndoManager, EntryOutsideALevelIsABlockOfItsOwn)
{
    TMemoryStream stream;
    stream.WriteBuffer("ab", 2);
    // With no level open, the name given to AddStream names a block that goes straight into
    // History.
    undo.AddStream(&stream, "Отдельно", [](TStream&) {});
    EXPECT_EQ(undo.Nesting(), 0);
    EXPECT_EQ(undo.CurrentBlock(), nullptr);
    ASSERT_EQ(undo.History().size(), 1u);
    const TUndoBlock& block = *undo.History()[0];
    EXPECT_EQ(block.Name(), "Отдельно");
    ASSERT_EQ(block.Count(), 1);
    EXPECT_EQ(block.Item(0).Kind, ukStream);
    EXPECT_EQ(block.Item(0).Data, (std::vector<std::uint8_t>{'a', 'b'}));

    // A missing stream records nothing.
    undo.AddStream(nullptr, "Ничего", [](TStream&) {});
    EXPECT_EQ(undo.History().size(), 1u);
}

// The rollback runs M2 and then the failing entry, and stops there. U(p1) and M1 never run.
TEST_F(UndoManager, FailingUndoMethodStopsTheRollbackClosesTheLevelAndPassesOn)
{
    undo.Start("Сбой", Bracket("M1"));
    undo.AddPointer(p1, "", Pointer("U"));
    undo.AddPointer(p2, "", [this](void*) {
        calls.push_back("fails");
        throw Exception("Ошибка отката");
    });
    try {
        undo.Finish(1, Bracket("M2"));
        FAIL() << "the undo method's error must pass on";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Ошибка отката");
    }
    EXPECT_EQ(calls, (TCalls{"M2", "fails"}));
    // The failed level is closed and leaves nothing in History.
    EXPECT_EQ(undo.Nesting(), 0);
    EXPECT_EQ(undo.CurrentBlock(), nullptr);
    EXPECT_TRUE(undo.History().empty());

    // The manager goes on working.
    undo.Start("Дальше");
    undo.AddPointer(p1, "", Pointer("U"));
    undo.Finish(0);
    EXPECT_EQ(undo.History().size(), 1u);
}

TEST_F(UndoManager, InnerFailureLeavesTheOuterLevelOpen)
{
    undo.Start("Внешний");
    undo.AddPointer(p1, "", Pointer("U"));
    undo.Start("Внутренний");
    // Here neither level has a bracket. Start without a method adds no bracket item.
    undo.AddPointer(p2, "", [](void*) { throw Exception("Ошибка отката"); });
    EXPECT_THROW(undo.Finish(1), Exception);
    EXPECT_EQ(undo.Nesting(), 1);
    // Only the inner level closes on the failure. The outer level stays open with its single p1
    // entry and can still be kept.
    EXPECT_EQ(undo.CurrentBlock()->Count(), 1);
    undo.Finish(0);
    EXPECT_EQ(undo.History().size(), 1u);
}

// Every refused call throws its own message and leaves the manager as it was: no open level and no
// history.
TEST_F(UndoManager, RefusedCalls)
{
    struct TCase {
        const char* what;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"finish without start", [this] { undo.Finish(); }, UndoFinishWithoutStartText},
        {"negative size", [this] { undo.AddBuffer(p1, -1, Buffer("U"), "Имя"); }, UndoNegativeSizeText},
        {"negative size without method", [this] { undo.AddBuffer(p1, -1, {}, "Имя"); }, UndoNegativeSizeText},
        {"buffer without method", [this] { undo.AddBuffer(p1, 1, {}, "Имя"); }, UndoMethodMissingText},
        {"pointer without method", [this] { undo.AddPointer(p1, "Имя", {}); }, UndoMethodMissingText},
    };
    for (const TCase& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.message) << c.what;
        }
        EXPECT_EQ(undo.Nesting(), 0) << c.what;
        EXPECT_EQ(undo.CurrentBlock(), nullptr) << c.what;
        EXPECT_TRUE(undo.History().empty()) << c.what;
    }
    EXPECT_EQ(std::string(UndoFinishWithoutStartText),
        "Вызов метода Finish без предварительного\nпарного вызова метода Start недопустим");
}

// With no debugger, unnamed levels and standalone entries are recorded. The two blocks here are
// the level and the lone p2 entry.
TEST_F(UndoManager, UnnamedBlocksAreRefusedOnlyInADevelopersRun)
{
    undo.Start("");
    undo.AddPointer(p1, "", Pointer("U"));
    undo.Finish();
    undo.AddPointer(p2, "", Pointer("U"));
    EXPECT_EQ(undo.History().size(), 2u);

    SetDebuggerPresentOverride(true);
    try {
        undo.Start("");
        ADD_FAILURE() << "an unnamed block was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Каждый блок Undo должен быть поименован");
    }
    // A standalone entry with an empty name counts as an unnamed block and is refused as well.
    EXPECT_THROW(undo.AddPointer(p1, "", Pointer("U")), Exception);
    EXPECT_EQ(undo.Nesting(), 0);
    EXPECT_EQ(undo.History().size(), 2u);
    // Inner levels need no name.
    undo.Start("Имя");
    // An empty name is accepted once an outer level is open.
    undo.Start("");
    undo.Finish();
    undo.Finish();
}
