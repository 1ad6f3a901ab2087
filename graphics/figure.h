#pragma once
// TFigure: the base of every drawable, editable geometric object. A figure
// lives alone or in a figure set, which gives it its index; the base owns no
// geometry. It keeps a flag word (update nesting, cache validity,
// protection, visibility, selection) and the change protocol: every change
// of a figure's data runs between BeginUpdate and EndUpdate, which announce
// it before and after to the figure's set and record it for undo so that an
// undo plays back as an ordinary change.
//
//   figure->BeginUpdate("Перемещение фигуры", true, false, false);
//   ... change the coordinates ...
//   figure->EndUpdate(true, false, false);
//
// Ownership: a set owns and frees its figures. Release() takes a figure out
// of its set (the set frees it); deleting a figure that is still in a set in
// its normal state first takes it out the same way, so it is freed once.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "foundation/geometry/geometry_records.h"
#include "platform/files/stream.h"

class ICoordinateConvertor;
class TCanvas;
class TCoordinateTransformator;
class TFigure;
class TFigureSet;
class TUndoManager;

// A figure class: makes a new figure of that class linked to Set (or to
// none), as the class's constructor does, without adding it to the set.
using TFigureClass = TFigure* (*)(TFigureSet* Set);

template <class T>
TFigure* CreateFigureOf(TFigureSet* Set)
{
    return new T(Set);
}

// What a change notification is about.
enum TFigureChangeKind : uint8_t {
    fkVisible = 0,   // visibility
    fkSelected = 1,  // selection
    fkXY = 4,        // X/Y geometry
    fkZ = 5,         // Z values
    fkM = 6,         // M (measure) values
};

// The two phases of a change notification.
enum TFigureChangePhase : uint8_t {
    fpBefore = 0,
    fpAfter = 1,
};

// The flag word: bits 0-15 the update nesting, bit 28 - n cache n valid,
// then protected, hidden and selected.
inline constexpr uint32_t FigureNestingMask = 0xFFFF;
inline constexpr uint32_t FigureProtectedFlag = 1u << 29;
inline constexpr uint32_t FigureHiddenFlag = 1u << 30;
inline constexpr uint32_t FigureSelectedFlag = 1u << 31;

class TFigure {
public:
    // Links the figure to Set without adding it there; the index is -1.
    explicit TFigure(TFigureSet* Set);
    virtual ~TFigure() = default;
    TFigure(const TFigure&) = delete;
    TFigure& operator=(const TFigure&) = delete;

    // Deleting a figure that is still in a set in the normal state takes it
    // out of the set first, with the set's delete notifications and undo
    // record; the set then frees it, once. When the set refuses (a set that
    // cannot change), the figure stays in it and the set frees it later:
    // a delete expression cannot report the refusal.
    static void* operator new(std::size_t Size);
    static void operator delete(TFigure* Figure, std::destroying_delete_t);
    static void operator delete(void* Memory);

    // --- Operations of every figure class ------------------------------

    // The type caption; "Фигура" here.
    virtual std::string GetCaption() const;
    // The bounding rectangle in model coordinates.
    virtual TModelRect GetExtent() = 0;
    // Announces a change of Kind in Phase to the set (an editable set hears
    // every kind; another set refuses kinds above fkSelected); after an X/Y
    // change cache 0 is invalid, after a Z change cache 1.
    virtual void Change(uint8_t Phase, uint8_t Kind);
    // The figure's own class, which makes its copies.
    virtual TFigureClass ClassType() const = 0;
    // Takes Source's data through its stream image, as one change of X/Y,
    // Z and M; nothing for a null Source. Source must be of this figure's
    // class.
    virtual void Assign(const TFigure* Source);
    // The stream image: version 1, then the flag word. Descendants write
    // theirs behind it.
    virtual void SaveToStream(TStream& Stream) const;
    // Reads the image; of the flag word only the hidden bit is applied. A
    // newer version raises EVersionMismatch before anything changes.
    virtual void LoadFromStream(TStream& Stream);
    // Converts every coordinate through Convertor; nothing here.
    virtual void Transform(ICoordinateConvertor& Convertor);
    // The distance from Point to the figure (InsideValue for a point inside
    // an area figure); UndefinedValue here.
    virtual double DistanceTo(const TModelPoint& Point, double InsideValue);
    // The handles: none here.
    virtual int GetAdjustPointCount() const;
    virtual TAdjustPoint GetAdjustPoint(int Index) const;
    virtual TAdjustPointDynArray GetAdjustPoints() const;
    // Moves handle Index. Phase 0 applies the move at once, 1 begins a drag,
    // 2 moves its feedback from PreviousPoint to NewPoint, 3 applies at the
    // end of the drag, 4 cancels it; feedback is drawn on Canvas through
    // Transformator. Nothing here.
    virtual void MoveAdjustPoint(int Index, const TModelPoint& PreviousPoint, const TModelPoint& NewPoint,
                                 int Phase, TCanvas* Canvas, TCoordinateTransformator* Transformator);
    // Deletes the handles listed; nothing here.
    virtual void DeleteAdjustPoints(const std::vector<int>& Indexes);

    // --- Membership ----------------------------------------------------

    TFigureSet* Set() const { return FSet; }
    // The index in the set; -1 while in no set.
    int Index() const { return FIndex; }
    // Takes the figure out of its set, which frees it; a figure in no set
    // frees itself. The figure is gone afterwards either way.
    void Release();

    // --- The change protocol -------------------------------------------

    // Brackets a change of the figure's data; XY, Z and M name what
    // changes. Only the outermost pair of a figure in a set in the normal
    // state announces, records undo and opens the set's change group; inner
    // pairs and a figure in no set only count, except that the outermost
    // pair of a figure in no set still drops the caches its change made
    // stale. A refused call leaves the nesting as it was.
    void BeginUpdate(const std::string& Caption, bool XY, bool Z, bool M);
    // Closes the pair; pass the flags given to BeginUpdate.
    void EndUpdate(bool XY, bool Z, bool M);
    int UpdateCount() const { return int(FFlags & FigureNestingMask); }
    bool IsUpdating() const { return UpdateCount() > 0; }

    // Raises "Фигура защищена от изменений" for a protected figure.
    void CheckNotProtected() const;

    // --- Flags -----------------------------------------------------------
    // Visible and Selected announce a change (kinds fkVisible, fkSelected)
    // before and after; they are not recorded for undo.

    uint32_t Flags() const { return FFlags; }
    bool Visible() const { return (FFlags & FigureHiddenFlag) == 0; }
    void SetVisible(bool Value);
    bool Selected() const { return (FFlags & FigureSelectedFlag) != 0; }
    void SetSelected(bool Value);
    bool Protected() const { return (FFlags & FigureProtectedFlag) != 0; }
    // Switches the protection; neither announced nor recorded.
    void SetProtected(bool Value);

    // Cache N (0..4) of values a descendant derives from its data.
    bool IsCacheValid(int N) const { return (FFlags & CacheFlag(N)) != 0; }
    void ValidateCache(int N) { FFlags |= CacheFlag(N); }
    void InvalidateCache(int N) { FFlags &= ~CacheFlag(N); }

    // --- Undo, data, copies ------------------------------------------------

    // The undo manager of the figure's editable set; null otherwise.
    TUndoManager* GetUndoManager() const;
    // Records the figure's index and stream image, so that an undo loads
    // the image back into the set's figure at that index.
    void SaveUndoImage(const std::string& Caption);

    // The pointer the set keeps for this figure; null, and not stored,
    // while the figure is in no set.
    void* Data() const;
    void SetData(void* Value);

    // A copy of the figure: with InSet and a set, a new figure appended to
    // the set (which owns it); otherwise a figure of this class in no set,
    // owned by the caller.
    TFigure* Clone(bool InSet);

    // Converts the figure's coordinates from the flat plane of Transformator
    // to model space; nothing without a transformator or without steps.
    void FlatToModel(TCoordinateTransformator* Transformator);

protected:
    // Runs Body between BeginUpdate and EndUpdate, closing the pair also
    // when an exception passes.
    template <class TBody>
    void Modify(const std::string& Caption, bool XY, bool Z, bool M, TBody&& Body)
    {
        BeginUpdate(Caption, XY, Z, M);
        try {
            Body();
        } catch (...) {
            EndUpdate(XY, Z, M);
            throw;
        }
        EndUpdate(XY, Z, M);
    }

private:
    friend class TFigureSet;

    static constexpr uint32_t CacheFlag(int N) { return 1u << (28 - N); }
    bool IsOwnedBySet() const;
    bool IsOutermostIn() const;
    // The after-announcements of a closing pair: kinds 6, 5, 4.
    void ChangedAfter(bool XY, bool Z, bool M);
    void RecordUpdateEntry(TUndoManager& Undo, const std::string& Caption, bool Closing, bool XY, bool Z, bool M);

    TFigureSet* FSet;
    uint32_t FFlags = 0;
    int32_t FIndex = -1;
};
