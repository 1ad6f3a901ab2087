/*
 * Carries out the changes of an editable figure set. Each public change checks the read-only flag,
 * opens a change group where it needs one, announces itself in a before phase, calls a storage
 * method that descendants supply, and then announces the after phase. The announce methods keep
 * the record texts and user pointers index-aligned with the figures, renumber figures, update the
 * tree when one is built, record undo actions and mark the set modified. Announcements made while
 * FUpdateCount is above zero only add to FPendingMask, and EndUpdate of the outermost group hands
 * that mask to DoModified. Undo actions replay through the same public methods, so they are
 * announced and recorded like any change.
 */
#include "graphics/editable_figure_set.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>

#include "foundation/streams/stream_values.h"
#include "foundation/undo_manager.h"
#include "graphics/figure_base.h"
#include "graphics/figure_set_attrs.h"
#include "graphics/figure_texts.h"
#include "platform/system/exceptions.h"
#include "platform/files/memory_stream.h"

namespace {

// Moves entry From of a list to position To, as the figures move.
template <class T>
void MoveEntry(std::vector<T>& List, int From, int To)
{
    // To is the position in the list after removal. For [a, b, c, d], From 0 and To 2 give [b, c,
    // a, d], so a lands at index 2.
    T entry = std::move(List[From]);
    List.erase(List.begin() + From);
    List.insert(List.begin() + To, std::move(entry));
}

// Records two indexes whose undo action is Method(first, second).
template <class TMethod>
void RecordIndexPair(TUndoManager& Undo, int32_t First, int32_t Second, const std::string& Caption, TMethod Method)
{
    // The two indexes are copied into the undo buffer and read back with memcpy when the action
    // runs. A caller that needs the inverse passes them swapped.
    const int32_t pair[2] = {First, Second};
    Undo.AddBuffer(
        pair, sizeof pair,
        [Method](const void* Data, int) {
            int32_t recorded[2];
            std::memcpy(recorded, Data, sizeof recorded);
            Method(recorded[0], recorded[1]);
        },
        Caption);
}

}  // namespace

TEditableFigureSet::TEditableFigureSet(TFigureBase* Base) : TFigureSet(Base) {}

TEditableFigureSet::~TEditableFigureSet() = default;

// --- Change groups and announcements ---------------------------------------

void TEditableFigureSet::CheckNotReadOnly() const
{
    if (FReadOnly)
        throw Exception(FigureSetReadOnlyText);
}

void TEditableFigureSet::BeginUpdate(const std::string& Caption)
{
    CheckNotReadOnly();
    if (TUndoManager* undo = GetUndoManager())
        undo->Start(Caption, [this] { EndUpdate(0); });
    // Only the outermost group opened in the normal state starts the pending mask afresh. Nested
    // groups keep collecting into it, and in other states the mask is left as it is.
    if (FUpdateCount == 0 && State() == TFigureSetState::fsNormal)
        FPendingMask = 0;
    ++FUpdateCount;
}

void TEditableFigureSet::EndUpdate(uint8_t Mode)
{
    if (FUpdateCount == 0)
        throw Exception(FigureSetEndUpdateWithoutBeginText);
    --FUpdateCount;
    // The undo level closes even when the hook raises.
    std::exception_ptr failure;
    // DoModified runs once, and only when the outermost group closes in the normal state with some
    // bit pending. A group that changed nothing calls no hook.
    if (FUpdateCount == 0 && State() == TFigureSetState::fsNormal && FPendingMask != 0) {
        try {
            DoModified(FPendingMask);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Finish runs whether DoModified succeeded or not, so the undo manager's levels stay matched
    // with FUpdateCount. A captured failure is raised only after that.
    if (TUndoManager* undo = GetUndoManager())
        undo->Finish(Mode, [this] { BeginUpdate(""); });
    if (failure)
        std::rethrow_exception(failure);
}

bool TEditableFigureSet::IsUpdating() const
{
    return FUpdateCount > 0;
}

template <class THook>
void TEditableFigureSet::AnnounceBefore(THook&& Hook)
{
    if (FUpdateCount == 0)
        Hook();
}

template <class THook>
void TEditableFigureSet::AnnounceAfter(uint16_t Mask, THook&& Hook)
{
    if (FUpdateCount > 0) {
        FPendingMask |= Mask;
        return;
    }
    DoModified(Mask);
    Hook();
}

void TEditableFigureSet::FigureChanged(TFigure* Figure, uint8_t Phase, uint8_t Kind)
{
    // Before the change, a read-only set still lets kinds up to fkSelected through. Any later kind
    // raises before a hook runs.
    if (Phase == fpBefore) {
        if (FReadOnly && Kind > fkSelected)
            throw Exception(FigureSetReadOnlyText);
        AnnounceBefore([&] { DoFigureChanged(Figure, fpBefore, Kind); });
        return;
    }
    SetModified(true);
    // Kinds 0 to 15 each map to one bit; for example, kind 3 gives 8. A higher kind still marks
    // the set modified but adds no bit.
    const uint16_t mask = Kind <= 15 ? uint16_t(1u << Kind) : 0;
    AnnounceAfter(mask, [&] { DoFigureChanged(Figure, fpAfter, Kind); });
    // Only a change of position moves the figure in the tree, and only when the tree is already
    // built.
    if (Kind == fkXY && IsTreeBuilt())
        Tree().ItemChanged(Figure);
}

void TEditableFigureSet::FiguresAdded(TFigure* Figure, uint8_t Phase)
{
    if (Phase == fpBefore) {
        // The new figure's index is the current count, which is where DoAdd appends it.
        SetFigureIndex(*Figure, GetCount());
        AnnounceBefore([&] { DoFigureAdded(Figure, fpBefore); });
        return;
    }
    // An empty text and a null user pointer are appended so that both lists keep one entry per
    // figure at the same index.
    if (FRecordTexts)
        FRecordTexts->emplace_back();
    if (FigureDataList())
        FigureDataList()->push_back(nullptr);
    if (TUndoManager* undo = GetUndoManager()) {
        // The index travels as the pointer value itself. The rollback deletes whatever figure
        // stands at that index when it runs.
        const auto index = std::intptr_t(GetCount() - 1);
        undo->AddPointer(reinterpret_cast<void*>(index), AddFigureCaption, [this](void* P) {
            Delete(GetFigure(int(reinterpret_cast<std::intptr_t>(P))));
        });
    }
    if (IsTreeBuilt())
        Tree().Add(Figure);
    SetModified(true);
    AnnounceAfter(FiguresAddedMask, [&] { DoFigureAdded(Figure, fpAfter); });
}

void TEditableFigureSet::FiguresMoved(int FromIndex, int ToIndex, uint8_t Phase)
{
    if (Phase == fpBefore) {
        // This is recorded before the storage moves, with the indexes swapped. Moving 1 to 4
        // records an action that calls Move(4, 1).
        if (TUndoManager* undo = GetUndoManager())
            RecordIndexPair(*undo, ToIndex, FromIndex, MoveFigureCaption,
                            [this](int From, int To) { Move(From, To); });
        AnnounceBefore([&] { DoFiguresMoved(FromIndex, ToIndex, fpBefore); });
        return;
    }
    if (FRecordTexts)
        MoveEntry(*FRecordTexts, FromIndex, ToIndex);
    if (FigureDataList())
        MoveEntry(*FigureDataList(), FromIndex, ToIndex);
    // Only figures between the two indexes change position, so only those are renumbered.
    RenumberFigures(std::min(FromIndex, ToIndex), std::max(FromIndex, ToIndex));
    AnnounceAfter(FiguresMovedMask, [&] { DoFiguresMoved(FromIndex, ToIndex, fpAfter); });
    SetModified(true);
}

void TEditableFigureSet::FiguresExchanged(int Index1, int Index2, uint8_t Phase)
{
    if (Phase == fpBefore) {
        // Exchange is its own inverse, so the indexes are recorded in their given order.
        if (TUndoManager* undo = GetUndoManager())
            RecordIndexPair(*undo, Index1, Index2, ExchangeFiguresCaption,
                            [this](int First, int Second) { Exchange(First, Second); });
        AnnounceBefore([&] { DoFiguresExchanged(Index1, Index2, fpBefore); });
        return;
    }
    if (FRecordTexts)
        std::swap((*FRecordTexts)[Index1], (*FRecordTexts)[Index2]);
    if (FigureDataList())
        std::swap((*FigureDataList())[Index1], (*FigureDataList())[Index2]);
    // Only the two swapped figures change index; the ones between them keep theirs.
    RenumberFigures(Index1, Index1);
    RenumberFigures(Index2, Index2);
    AnnounceAfter(FiguresExchangedMask, [&] { DoFiguresExchanged(Index1, Index2, fpAfter); });
    SetModified(true);
}

void TEditableFigureSet::FiguresDeleted(TFigure* Figure, uint8_t Phase)
{
    if (Phase == fpBefore) {
        AnnounceBefore([&] { DoFigureDeleted(Figure, fpBefore); });
        return;
    }
    // DoDelete has already dropped the entry, but the figure still carries its old index, which
    // locates its text and user pointer. The size checks allow for lists shorter than the figure
    // count.
    const int index = Figure->Index();
    if (FRecordTexts && index < int(FRecordTexts->size()))
        FRecordTexts->erase(FRecordTexts->begin() + index);
    if (FigureDataList() && index < int(FigureDataList()->size()))
        FigureDataList()->erase(FigureDataList()->begin() + index);
    // The count is already one less. Deleting index 2 of 5 therefore renumbers indexes 2 and 3,
    // the figures that moved down.
    RenumberFigures(index, GetCount() - 1);
    SetModified(true);
    AnnounceAfter(FiguresDeletedMask, [&] { DoFigureDeleted(Figure, fpAfter); });
    // The tree and the base hear of the removal after the hooks, while the figure is still alive.
    // Delete frees it afterwards.
    if (IsTreeBuilt())
        Tree().Remove(Figure);
    if (Base() != nullptr)
        Base()->FigureDeleted(Figure);
}

void TEditableFigureSet::RenumberFigures(int From, int To)
{
    for (int i = From; i <= To; ++i)
        SetFigureIndex(*GetFigure(i), i);
}

void TEditableFigureSet::DoFigureChanged(TFigure*, uint8_t, uint8_t) {}
void TEditableFigureSet::DoFigureAdded(TFigure*, uint8_t) {}
void TEditableFigureSet::DoFiguresMoved(int, int, uint8_t) {}
void TEditableFigureSet::DoFiguresExchanged(int, int, uint8_t) {}
void TEditableFigureSet::DoFigureDeleted(TFigure*, uint8_t) {}

void TEditableFigureSet::DoModified(uint16_t)
{
    SetModified(true);
}

void TEditableFigureSet::MarkModified()
{
    if (FModified && Base() != nullptr)
        Base()->SetModified(true);
}

void TEditableFigureSet::SetModified(bool Value)
{
    // Nothing happens unless the flag changes, so a set that is already marked does not mark its
    // base again. Outside the normal state only the flag moves, and clearing the flag never
    // reaches the base.
    if (FModified == Value)
        return;
    FModified = Value;
    if (State() == TFigureSetState::fsNormal)
        MarkModified();
}

TUndoManager* TEditableFigureSet::GetUndoManager() const
{
    return Base() != nullptr ? Base()->GetUndoManager() : nullptr;
}

// --- Changes of the set --------------------------------------------------------

TFigure* TEditableFigureSet::Add(std::unique_ptr<TFigure> Figure)
{
    CheckNotReadOnly();
    TFigure* figure = Figure.get();
    BeginUpdate(AddFigureCaption);
    try {
        // The figure is linked at the index it will take before the before-announcement runs.
        LinkFigure(*figure, GetCount());
        FiguresAdded(figure, fpBefore);
        DoAdd(figure);
        // Ownership passes to the storage only after DoAdd returns. If DoAdd raises, Figure still
        // owns the figure and frees it on unwinding.
        Figure.release();
        FiguresAdded(figure, fpAfter);
        SetModified(true);
    } catch (...) {
        // A failure closes the group opened above before the exception goes on, so the update
        // count and the undo level stay balanced.
        EndUpdate(0);
        throw;
    }
    EndUpdate(0);
    return figure;
}

TFigure* TEditableFigureSet::NewFigure()
{
    // The read-only check comes before CreateFigure, so a read-only set makes no figure at all.
    CheckNotReadOnly();
    return Add(std::unique_ptr<TFigure>(CreateFigure()));
}

TFigure* TEditableFigureSet::CreateFigure()
{
    if (FFigureClass == nullptr)
        throw Exception(FigureClassMissingText);
    // The figure class is a factory that is called with this set.
    return FFigureClass(this);
}

// The figure's index and image; the undo action makes a new figure, loads
// the image into it and moves it back to the index.
void TEditableFigureSet::RecordDeletedFigure(TUndoManager& Undo, const TFigure& Figure, const std::string& Caption)
{
    TMemoryStream image;
    StreamWriteInteger(image, Figure.Index());
    Figure.SaveToStream(image);
    Undo.AddStream(&image, Caption, [this](TStream& Stream) {
        const int32_t index = StreamReadInteger(Stream);
        TFigure* figure = NewFigure();
        figure->LoadFromStream(Stream);
        Move(GetCount() - 1, index);
    });
}

void TEditableFigureSet::FreeDeletedFigure(TFigure* Figure)
{
    // While the figure's destructor runs, the set is in the destroying state. Any SetModified it
    // causes therefore changes only the flag and leaves the base alone.
    TStateScope freeing(*this, TFigureSetState::fsDestroying);
    delete Figure;
}

void TEditableFigureSet::Delete(TFigure* Figure)
{
    if (Figure == nullptr)
        return;
    CheckNotReadOnly();
    const int index = Figure->Index();
    // The figure must sit in this set's storage at the index it claims. A stale index or a figure
    // of another set raises before any group opens.
    if (Figure->Set() != this || index < 0 || index >= GetCount() || GetFigure(index) != Figure)
        throw Exception(FigureNotInSetText);
    BeginUpdate(DeleteFigureCaption);
    try {
        TUndoManager* undo = GetUndoManager();
        // The image is recorded before the figure is announced and removed, while it is still
        // whole.
        if (State() == TFigureSetState::fsNormal && undo != nullptr)
            RecordDeletedFigure(*undo, *Figure, DeleteFigureCaption);
        FiguresDeleted(Figure, fpBefore);
        DoDelete(index);
        // Out of the storage the figure is ours: it is freed whatever the
        // rest of the announcement does.
        try {
            FiguresDeleted(Figure, fpAfter);
            SetModified(true);
        } catch (...) {
            FreeDeletedFigure(Figure);
            throw;
        }
        FreeDeletedFigure(Figure);
    } catch (...) {
        EndUpdate(0);
        throw;
    }
    EndUpdate(0);
}

void TEditableFigureSet::Move(int FromIndex, int ToIndex)
{
    // Equal indexes return before the read-only check, so a move in place never raises.
    if (FromIndex == ToIndex)
        return;
    CheckNotReadOnly();
    CheckFigureIndex(FromIndex);
    CheckFigureIndex(ToIndex);
    // Inside an outer group, the after-announcement only adds FiguresMovedMask to the pending
    // mask. Outside one, it calls DoModified at once.
    FiguresMoved(FromIndex, ToIndex, fpBefore);
    DoMove(FromIndex, ToIndex);
    FiguresMoved(FromIndex, ToIndex, fpAfter);
}

void TEditableFigureSet::Exchange(int Index1, int Index2)
{
    if (Index1 == Index2)
        return;
    CheckNotReadOnly();
    CheckFigureIndex(Index1);
    CheckFigureIndex(Index2);
    FiguresExchanged(Index1, Index2, fpBefore);
    DoExchange(Index1, Index2);
    FiguresExchanged(Index1, Index2, fpAfter);
}

void TEditableFigureSet::Clear()
{
    // An empty set returns before the read-only check and records nothing.
    if (GetCount() == 0)
        return;
    CheckNotReadOnly();
    BeginUpdate(ClearFiguresCaption);
    try {
        // Recorded last first, so that a rollback makes them again in order.
        TUndoManager* undo = GetUndoManager();
        if (State() == TFigureSetState::fsNormal && undo != nullptr)
            for (int i = GetCount() - 1; i >= 0; --i)
                RecordDeletedFigure(*undo, *GetFigure(i), ClearFiguresCaption);
        {
            // The state scope keeps SetModified calls made while the figures are freed from
            // marking the base.
            TStateScope clearing(*this, TFigureSetState::fsDestroying);
            DoClear();
        }
        // No per-figure FiguresDeleted announcement is made, so the delete hooks do not run for
        // cleared figures. The deletion bit goes straight to the pending mask, and closing the
        // group passes it to DoModified.
        FPendingMask |= FiguresDeletedMask;
        // The lists are dropped rather than emptied. The record texts come back only with the
        // first non-empty SetRecordText.
        FRecordTexts.reset();
        FigureDataList().reset();
        DropTree();
        SetModified(true);
    } catch (...) {
        EndUpdate(0);
        throw;
    }
    EndUpdate(0);
}

void TEditableFigureSet::TransformFigure(TFigure* Figure, ICoordinateConvertor& Convertor)
{
    CheckNotReadOnly();
    // A null figure is ignored, but only after the read-only check.
    if (Figure != nullptr)
        Figure->Transform(Convertor);
}

// --- Storage -------------------------------------------------------------------

void TEditableFigureSet::DoClear()
{
    throw Exception("Метод DoClear не реализован");
}

void TEditableFigureSet::DoAdd(TFigure*)
{
    throw Exception("Метод DoAdd не реализован");
}

void TEditableFigureSet::DoDelete(int)
{
    throw Exception("Метод DoDelete не реализован");
}

void TEditableFigureSet::DoMove(int, int)
{
    throw Exception("Метод DoMove не реализован");
}

void TEditableFigureSet::DoExchange(int, int)
{
    throw Exception("Метод DoExchange не реализован");
}

void TEditableFigureSet::DoPut(int Index, int FromIndex)
{
    CheckFigureIndex(Index);
    CheckFigureIndex(FromIndex);
    if (FRecordTexts)
        (*FRecordTexts)[Index] = (*FRecordTexts)[FromIndex];
    if (FigureDataList())
        (*FigureDataList())[Index] = (*FigureDataList())[FromIndex];
}

void TEditableFigureSet::SetCount(int NewCount)
{
    // A negative count is treated as 0. Record texts only shrink, so after the count grows they
    // can be shorter than it, which GetRecordText and FiguresDeleted allow for. The user pointers
    // are resized both ways, growing with nulls.
    NewCount = std::max(NewCount, 0);
    if (FRecordTexts && int(FRecordTexts->size()) > NewCount)
        FRecordTexts->resize(NewCount);
    if (FigureDataList())
        FigureDataList()->resize(NewCount, nullptr);
}

// --- Attributes ----------------------------------------------------------------

TFigureSetAttrs& TEditableFigureSet::Attrs()
{
    // The attribute list is made on first use and kept. A set without attribute support raises
    // here rather than returning nothing.
    if (!FAttrs) {
        if (!FSupportsAttrs)
            throw Exception(FigureAttrsNotSupportedText);
        FAttrs = std::make_unique<TFigureSetAttrs>(*this);
    }
    return *FAttrs;
}

void TEditableFigureSet::CreateFields(TFieldList& Fields)
{
    if (FSupportsAttrs)
        Attrs().CreateFields(Fields);
}

bool TEditableFigureSet::GetFieldData(const TField& Field, TFigure* Figure, void* Buffer)
{
    // Support is tested first, so a set without it returns false without making Attrs or raising.
    return FSupportsAttrs && Attrs().GetFieldData(Field, Figure, Buffer);
}

bool TEditableFigureSet::SetAttributeText(const TField& Field, TFigure* Figure, const void* Buffer)
{
    CheckNotReadOnly();
    // The read-only check comes before the support test, so a read-only set raises even without
    // attributes.
    return FSupportsAttrs && Attrs().SetFieldData(Field, Figure, Buffer);
}

bool TEditableFigureSet::GetRecordText(const TFigure* Figure, std::string& Text) const
{
    Text.clear();
    if (!FSupportsAttrs)
        return false;
    const int index = Figure->Index();
    // A figure of another set, or an index past the stored texts, gives empty text but still
    // returns true.
    if (FRecordTexts && Figure->Set() == this && index >= 0 && index < int(FRecordTexts->size()))
        Text = (*FRecordTexts)[index];
    return true;
}

void TEditableFigureSet::SetRecordText(const TFigure* Figure, const std::string& Text)
{
    // Storing an empty text while no texts exist is skipped, since empty is already what
    // GetRecordText reports.
    if (!FSupportsAttrs || (!FRecordTexts && Text.empty()))
        return;
    const int index = Figure->Index();
    if (Figure->Set() != this || index < 0 || index >= GetCount())
        return;
    // The texts are sized to the current count, with one empty text per figure.
    if (!FRecordTexts)
        FRecordTexts = std::make_unique<std::vector<std::string>>(GetCount());
    (*FRecordTexts)[index] = Text;
}
