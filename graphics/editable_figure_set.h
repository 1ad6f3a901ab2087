#pragma once
// TEditableFigureSet: a figure set that can change. Every change (add,
// delete, move, exchange, clear, and every change of a member figure) runs
// in a change group, is recorded in the base's undo manager so that an undo
// plays back as ordinary changes, is announced to the hooks before and
// after, and marks the set and its base modified. While a group is open the
// after-announcements only collect their bits in the pending mask, which
// DoModified receives once when the outermost group closes.
//
// Storage is left to descendants (TFigureList keeps a plain list).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/figure_set.h"

class TFigureSetAttrs;
class TUndoManager;

// Bits of the change mask besides the figure change kinds (1 shl kind).
inline constexpr uint16_t FiguresAddedMask = 256;
inline constexpr uint16_t FiguresDeletedMask = 512;
inline constexpr uint16_t FiguresExchangedMask = 1024;
inline constexpr uint16_t FiguresMovedMask = 2048;

class TEditableFigureSet : public TFigureSet {
public:
    explicit TEditableFigureSet(TFigureBase* Base);
    ~TEditableFigureSet() override;

    // The attributes' fields and values when the set supports attributes.
    void CreateFields(TFieldList& Fields) override;
    bool GetFieldData(const TField& Field, TFigure* Figure, void* Buffer) override;

    // A group named Caption; with an undo manager also an undo level whose
    // rollback closes and reopens the group, so an undone group plays back
    // inside a group of its own.
    void BeginUpdate(const std::string& Caption) override;
    // Raises without an open group.
    void EndUpdate(uint8_t Mode) override;
    bool IsUpdating() const override;
    // Frees every figure, as one change. With an undo manager each figure's
    // image is recorded, so a rollback brings the figures back in order.
    void Clear() override;
    // A figure of FigureClass, added at the end.
    TFigure* NewFigure() override;
    TFigure* Add(std::unique_ptr<TFigure> Figure) override;
    // Raises for a figure of another set.
    void Delete(TFigure* Figure) override;
    // Neither Move nor Exchange opens a group of its own.
    void Move(int FromIndex, int ToIndex) override;
    void Exchange(int Index1, int Index2) override;
    void TransformFigure(TFigure* Figure, ICoordinateConvertor& Convertor) override;

    // --- Announcements: phase 0 before the change, 1 after -------------------

    // Called by a member figure's Change.
    virtual void FigureChanged(TFigure* Figure, uint8_t Phase, uint8_t Kind);
    virtual void FiguresAdded(TFigure* Figure, uint8_t Phase);
    virtual void FiguresMoved(int FromIndex, int ToIndex, uint8_t Phase);
    virtual void FiguresExchanged(int Index1, int Index2, uint8_t Phase);
    virtual void FiguresDeleted(TFigure* Figure, uint8_t Phase);

    // Stores an attribute value of Figure from a field buffer; false when
    // the set does not support attributes. Refuses on a read-only set.
    virtual bool SetAttributeText(const TField& Field, TFigure* Figure, const void* Buffer);

    // --- State -------------------------------------------------------------

    // The base's undo manager; null without a base.
    TUndoManager* GetUndoManager() const;
    // A read-only set refuses every change.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool Modified() const { return FModified; }
    // A change of the flag in the normal state marks the base.
    void SetModified(bool Value);
    // The class NewFigure makes; none on creation.
    TFigureClass FigureClass() const { return FFigureClass; }
    void SetFigureClass(TFigureClass Value) { FFigureClass = Value; }

    // --- Attributes ----------------------------------------------------------

    bool SupportsAttrs() const { return FSupportsAttrs; }
    void SetSupportsAttrs(bool Value) { FSupportsAttrs = Value; }
    // The attribute list, made on first use; raises "Стандартные атрибуты
    // Attrs не поддерживаются" when the set does not support attributes.
    TFigureSetAttrs& Attrs();
    // The record text of Figure; false and empty without attribute support.
    bool GetRecordText(const TFigure* Figure, std::string& Text) const;
    // Stores the record text of Figure; the texts are made when the first
    // non-empty one comes.
    void SetRecordText(const TFigure* Figure, const std::string& Text);

protected:
    // Hooks, called outside change groups for each change in each phase.
    virtual void DoFigureChanged(TFigure* Figure, uint8_t Phase, uint8_t Kind);
    virtual void DoFigureAdded(TFigure* Figure, uint8_t Phase);
    virtual void DoFiguresMoved(int FromIndex, int ToIndex, uint8_t Phase);
    virtual void DoFiguresExchanged(int Index1, int Index2, uint8_t Phase);
    virtual void DoFigureDeleted(TFigure* Figure, uint8_t Phase);
    // Receives the change mask after a change outside a group, or once when
    // the outermost group closes; marks the set modified here.
    virtual void DoModified(uint16_t Mask);
    // Marks the base modified when the set is.
    virtual void MarkModified();

    // Storage. Here each raises "Метод … не реализован".
    // Frees and forgets every figure.
    virtual void DoClear();
    // Appends Figure and takes it over.
    virtual void DoAdd(TFigure* Figure);
    // Forgets the entry without freeing its figure.
    virtual void DoDelete(int Index);
    virtual void DoMove(int FromIndex, int ToIndex);
    virtual void DoExchange(int Index1, int Index2);
    // Copies the record text and user pointer of entry FromIndex to Index.
    virtual void DoPut(int Index, int FromIndex);
    // A new figure of FigureClass linked to this set.
    virtual TFigure* CreateFigure();
    // Cuts the record texts to NewCount and sizes the user pointers to it.
    virtual void SetCount(int NewCount);

private:
    void CheckNotReadOnly() const;
    // Runs Hook now in the before phase when no group is open.
    template <class THook>
    void AnnounceBefore(THook&& Hook);
    // Outside a group: DoModified(Mask), then Hook; inside: Mask is pending.
    template <class THook>
    void AnnounceAfter(uint16_t Mask, THook&& Hook);
    void RecordDeletedFigure(TUndoManager& Undo, const TFigure& Figure, const std::string& Caption);
    void RenumberFigures(int From, int To);
    void FreeDeletedFigure(TFigure* Figure);

    int FUpdateCount = 0;
    uint16_t FPendingMask = 0;
    bool FReadOnly = false;
    bool FModified = false;
    TFigureClass FFigureClass = nullptr;
    std::unique_ptr<std::vector<std::string>> FRecordTexts;
    std::unique_ptr<TFigureSetAttrs> FAttrs;
    bool FSupportsAttrs = false;
};
