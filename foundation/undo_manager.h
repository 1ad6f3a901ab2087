#pragma once
// The undo manager: an editable model records, in named and nestable blocks,
// how to reverse each change it makes. Finishing a level in rollback mode
// reverses that level's changes, last first; finishing the outermost level
// normally keeps a block that changed something in the history for the
// manager's lifetime. There is no replay of kept blocks.
//
//   Undo.Start("Перемещение", RedrawAll);      // bracket: runs last on rollback
//   Undo.AddPointer(figure, "", RestoreFigure); // a change
//   Undo.Finish(ok ? 0 : 1, RedrawAll);         // bracket: runs first on rollback

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/system/exceptions.h"
#include "platform/files/memory_stream.h"

class TUndoManager;

// Reverses a change from a copy of the bytes recorded with it.
using TUndoBufferMethod = std::function<void(const void* Data, int Size)>;
// Runs when a level opens or closes again during a rollback (a bracket).
using TUndoBracketMethod = std::function<void()>;
// Reverses a change from a fresh stream holding the recorded stream's bytes,
// positioned at 0.
using TUndoStreamMethod = std::function<void(TStream& Stream)>;
// Reverses a change from the recorded pointer.
using TUndoPointerMethod = std::function<void(void* P)>;

// How an entry is executed; brackets are entries of kind ukBracket, every
// other kind is a change.
enum TUndoItemKind : std::uint8_t {
    ukBuffer = 0,
    ukBracket = 1,
    ukStream = 5,
    ukPointer = 8,
};

// One recorded entry; its data is its own copy of the recorded bytes (for a
// pointer entry, the pointer's bytes).
struct TUndoItem {
    TUndoItemKind Kind = ukBracket;
    std::vector<std::uint8_t> Data;
    std::variant<TUndoBufferMethod, TUndoBracketMethod, TUndoStreamMethod, TUndoPointerMethod> UndoMethod;

    // Calls the undo method with the entry's data.
    void Execute() const;
};

// The entries of one outermost level, in recording order.
class TUndoBlock {
public:
    TUndoBlock(TUndoManager* Manager, std::string Name);
    TUndoBlock(const TUndoBlock&) = delete;
    TUndoBlock& operator=(const TUndoBlock&) = delete;

    TUndoManager* Manager() const { return FManager; }
    const std::string& Name() const { return FName; }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TUndoItem& Item(int Index) const { return FItems[Index]; }

    // Appends Item.
    void Append(TUndoItem&& Item);

    // Drops the entries from the last down to position NewCount, releasing
    // their data; a NewCount beyond the count drops nothing.
    void Truncate(int NewCount);

private:
    TUndoManager* FManager;
    // Entries own their data and methods, so they are ordinary objects in a
    // deque rather than pieces of a raw block heap.
    std::deque<TUndoItem> FItems;
    std::string FName;
};

// Undo recording for one model. User-interface thread only.
class TUndoManager {
public:
    TUndoManager() = default;
    TUndoManager(const TUndoManager&) = delete;
    TUndoManager& operator=(const TUndoManager&) = delete;

    // Opens a level. The outermost level starts a new block named Name; an
    // empty Name there is refused in a developer's run. Method, when given,
    // is the level's opening bracket.
    void Start(const std::string& Name, TUndoBracketMethod Method = {});

    // Closes the innermost level. Mode 0 keeps its entries, 1 reverses them
    // (last first) and drops them, 2 drops them. A level without changes is
    // dropped whatever the mode; Method, when given, is its closing bracket.
    // When an undo method raises during a reversal, the reversal stops, the
    // level is closed all the same, and then that error passes on.
    void Finish(std::uint8_t Mode = 0, TUndoBracketMethod Method = {});

    // Records a copy of Size bytes at Data. With no level open the entry
    // gets a block of its own, named Name, in the history; the same holds
    // for the two operations below.
    void AddBuffer(const void* Data, int Size, TUndoBufferMethod UndoMethod, const std::string& Name);

    // Records the whole contents of Stream (from its start, whatever its
    // position); a null Stream records nothing.
    void AddStream(TMemoryStream* Stream, const std::string& Name, TUndoStreamMethod UndoMethod);

    // Records the pointer P.
    void AddPointer(void* P, const std::string& Name, TUndoPointerMethod UndoMethod);

    // Finished outermost blocks that changed something, in finishing order.
    const std::vector<std::unique_ptr<TUndoBlock>>& History() const { return FHistory; }
    // The block being recorded; null when no level is open.
    const TUndoBlock* CurrentBlock() const { return FCurrentBlock.get(); }
    // The depth of open levels.
    int Nesting() const { return FNesting; }

private:

    template <typename TMethod>
    void AddItem(TUndoItemKind Kind, const void* Data, int Size, TMethod UndoMethod, const std::string& Name);
    bool HasChangeFrom(int Position) const;

    std::vector<std::unique_ptr<TUndoBlock>> FHistory;
    std::unique_ptr<TUndoBlock> FCurrentBlock;
    int FNesting = 0;
    std::vector<int> FPositions;
};

// Texts of the undo manager's errors.
inline constexpr const char* UndoFinishWithoutStartText =
    "Вызов метода Finish без предварительного\nпарного вызова метода Start недопустим";
inline constexpr const char* UndoBlockWithoutNameText = "Каждый блок Undo должен быть поименован";
inline constexpr const char* UndoMethodMissingText = "Метод UndoMethod для отката действий не задана";
inline constexpr const char* UndoNegativeSizeText = "Размер Size буфера с данными не должен быть отрицательным";
