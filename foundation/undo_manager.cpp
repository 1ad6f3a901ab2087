/*
 * Records undo entries into the block of the outermost open level and reverses or drops them when
 * a level closes. Start pushes the block's current entry count onto FPositions and Finish pops it,
 * so each level owns the entries from that position to the end, and levels must close in reverse
 * order of opening. A change recorded with no level open goes through AddItem, which wraps it in a
 * Start/Finish pair of its own. Only an outermost block finished in mode 0 that holds a change
 * entry reaches FHistory.
 */
#include "foundation/undo_manager.h"

#include <cstring>
#include <exception>
#include <new>

#include "platform/system/system_info.h"

void TUndoItem::Execute() const
{
    switch (Kind) {
    case ukBuffer:
        std::get<TUndoBufferMethod>(UndoMethod)(Data.data(), static_cast<int>(Data.size()));
        break;
    case ukBracket:
        std::get<TUndoBracketMethod>(UndoMethod)();
        break;
    case ukStream: {
        // Each execution builds a fresh stream from the copied bytes, so the method always reads
        // them from position 0.
        TMemoryStream stream;
        if (!Data.empty())
            stream.WriteBuffer(Data.data(), static_cast<int32_t>(Data.size()));
        stream.SetPosition(0);
        std::get<TUndoStreamMethod>(UndoMethod)(stream);
        break;
    }
    case ukPointer: {
        void* p = nullptr;
        // Data holds the bytes of the pointer that AddPointer copied, exactly sizeof(void*) of
        // them.
        std::memcpy(&p, Data.data(), sizeof p);
        std::get<TUndoPointerMethod>(UndoMethod)(p);
        break;
    }
    }
}

TUndoBlock::TUndoBlock(TUndoManager* Manager, std::string Name) : FManager(Manager), FName(std::move(Name)) {}

void TUndoBlock::Append(TUndoItem&& Item)
{
    FItems.push_back(std::move(Item));
}

void TUndoBlock::Truncate(int NewCount)
{
    while (Count() > NewCount && Count() > 0)
        FItems.pop_back();
}

void TUndoManager::Start(const std::string& Name, TUndoBracketMethod Method)
{
    if (FNesting == 0) {
        FCurrentBlock.reset();
        if (Name.empty() && IsDevelopmentRun())
            throw Exception(UndoBlockWithoutNameText);
        FCurrentBlock = std::make_unique<TUndoBlock>(this, Name);
    }
    ++FNesting;
    // The opening bracket is appended at this position, so a rollback, running in reverse order,
    // runs it last.
    FPositions.push_back(FCurrentBlock->Count());
    if (Method)
        AddItem(ukBracket, nullptr, 0, std::move(Method), Name);
}

void TUndoManager::Finish(std::uint8_t Mode, TUndoBracketMethod Method)
{
    if (FNesting == 0)
        throw Exception(UndoFinishWithoutStartText);
    const int position = FPositions.back();
    FPositions.pop_back();
    if (Mode == 0 || Mode == 1) {
        // A level holding only brackets counts as unchanged and is dropped; the closing bracket is
        // added only when something changed.
        if (!HasChangeFrom(position))
            Mode = 2;
        else if (Method)
            AddItem(ukBracket, nullptr, 0, std::move(Method), FCurrentBlock->Name());
    }
    // A failing undo method stops the reversal; the level is still closed
    // before its error passes on, so the manager stays usable.
    std::exception_ptr failure;
    if (Mode == 1) {
        try {
            for (int i = FCurrentBlock->Count() - 1; i >= position; --i)
                FCurrentBlock->Item(i).Execute();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (Mode == 1 || Mode == 2)
        FCurrentBlock->Truncate(position);
    if (--FNesting == 0) {
        if (Mode == 0)
            FHistory.push_back(std::move(FCurrentBlock));
        FCurrentBlock.reset();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TUndoManager::AddBuffer(const void* Data, int Size, TUndoBufferMethod UndoMethod, const std::string& Name)
{
    AddItem(ukBuffer, Data, Size, std::move(UndoMethod), Name);
}

void TUndoManager::AddStream(TMemoryStream* Stream, const std::string& Name, TUndoStreamMethod UndoMethod)
{
    if (Stream == nullptr)
        return;
    AddItem(ukStream, Stream->Memory(), static_cast<int>(Stream->GetSize()), std::move(UndoMethod), Name);
}

void TUndoManager::AddPointer(void* P, const std::string& Name, TUndoPointerMethod UndoMethod)
{
    AddItem(ukPointer, &P, static_cast<int>(sizeof P), std::move(UndoMethod), Name);
}

template <typename TMethod>
void TUndoManager::AddItem(TUndoItemKind Kind, const void* Data, int Size, TMethod UndoMethod, const std::string& Name)
{
    if (Size < 0)
        throw Exception(UndoNegativeSizeText);
    if (!UndoMethod)
        throw Exception(UndoMethodMissingText);
    if (FNesting == 0) {
        // An entry outside any level is a block of its own.
        Start(Name);
        try {
            AddItem(Kind, Data, Size, std::move(UndoMethod), Name);
        } catch (...) {
            // The level opened just above is closed before the error passes on; nothing was
            // appended by then, so the empty block is dropped.
            Finish(0);
            throw;
        }
        Finish(0);
        return;
    }
    TUndoItem item;
    item.Kind = Kind;
    const auto* bytes = static_cast<const std::uint8_t*>(Data);
    if (Size > 0)
        item.Data.assign(bytes, bytes + Size);
    item.UndoMethod = std::move(UndoMethod);
    FCurrentBlock->Append(std::move(item));
}

bool TUndoManager::HasChangeFrom(int Position) const
{
    // Example: Position 3 with entries 3 and 4 both brackets gives false; a buffer entry at 4
    // gives true.
    for (int i = Position; i < FCurrentBlock->Count(); ++i)
        if (FCurrentBlock->Item(i).Kind != ukBracket)
            return true;
    return false;
}
