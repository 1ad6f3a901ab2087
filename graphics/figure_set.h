#pragma once
// TFigureSet: a read-only view of figures with a spatial index of their
// extents and one user pointer per figure. Every modifying operation
// refuses with "Набор фигур не может быть изменён"; the editable set
// (editable_figure_set.h) implements them.
//
// The R-tree is built on the first BuildTree or GetExtent and from then on
// kept current figure by figure.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/rect_tree.h"
#include "graphics/figure.h"
#include "platform/files/database_fields.h"

class ICoordinateConvertor;
class TFigureBase;

// The set's state: figures of a set that is not in the normal state only
// count their updates, and a figure freed then does not try to leave it. A
// set is in the normal state from the end of its base constructor on.
enum class TFigureSetState : uint8_t {
    fsNormal = 0,
    fsDestroying = 2,  // also while the set clears or frees a deleted figure
};

// The R-tree of a set: the rectangle of an item is its figure's extent.
class TFiguresRectTree : public TRectTree {
protected:
    void GetItemRect(void* Item, TModelRect& Rect) const override;
};

class TFigureSet {
public:
    explicit TFigureSet(TFigureBase* Base);
    virtual ~TFigureSet();
    TFigureSet(const TFigureSet&) = delete;
    TFigureSet& operator=(const TFigureSet&) = delete;

    virtual int GetCount() const = 0;
    virtual TFigure* GetFigure(int Index) const = 0;
    // "Фигуры" and "Фигура".
    virtual std::string GetCaption() const;
    virtual std::string GetFigureCaption() const;
    // Database fields of the figures' attributes: none here.
    virtual void CreateFields(TFieldList& Fields);
    // False here.
    virtual bool GetFieldData(const TField& Field, TFigure* Figure, void* Buffer);

    // --- Changes: every one refuses here ----------------------------------

    // A change group: changes inside it are announced as one when the
    // outermost group closes. Mode is the undo level's closing mode.
    virtual void BeginUpdate(const std::string& Caption);
    virtual void EndUpdate(uint8_t Mode);
    virtual bool IsUpdating() const;
    // Refuses only when there are figures.
    virtual void Clear();
    virtual TFigure* NewFigure();
    // The set takes Figure over (a refused figure is freed) and returns it.
    virtual TFigure* Add(std::unique_ptr<TFigure> Figure);
    // Takes Figure out of the set and frees it; nothing for null.
    virtual void Delete(TFigure* Figure);
    virtual void Move(int FromIndex, int ToIndex);
    virtual void Exchange(int Index1, int Index2);
    virtual void TransformFigure(TFigure* Figure, ICoordinateConvertor& Convertor);
    // The figure's stored index.
    virtual int IndexOfFigure(const TFigure* Figure) const;

    // --- Spatial index -----------------------------------------------------

    // Builds the R-tree of the figures when it is not built.
    void BuildTree();
    bool IsTreeBuilt() const { return FTreeBuilt; }
    TFiguresRectTree& Tree() { return FTree; }
    // The rectangle of all figures; builds the tree when needed.
    TModelRect GetExtent();

    // --- User pointers -----------------------------------------------------

    // Null for a figure without a pointer.
    void* GetFigureData(int Index) const;
    // The first non-null pointer creates the list, one entry per figure.
    void SetFigureData(int Index, void* Value);

    TFigureBase* Base() const { return FBase; }
    TFigureSetState State() const { return FState; }

protected:
    // Links Figure to this set at Index.
    void LinkFigure(TFigure& Figure, int Index)
    {
        Figure.FSet = this;
        Figure.FIndex = Index;
    }
    static void SetFigureIndex(TFigure& Figure, int Index) { Figure.FIndex = Index; }
    // Raises the list index error for an index outside 0..count - 1.
    void CheckFigureIndex(int Index) const;

    // Sets the state for one scope and puts the previous one back.
    class TStateScope {
    public:
        TStateScope(TFigureSet& Set, TFigureSetState State) : FSet(Set), FSaved(Set.FState) { Set.FState = State; }
        ~TStateScope() { FSet.FState = FSaved; }
        TStateScope(const TStateScope&) = delete;
        TStateScope& operator=(const TStateScope&) = delete;

    private:
        TFigureSet& FSet;
        TFigureSetState FSaved;
    };

    // Forgets the R-tree; the next BuildTree fills it anew.
    void DropTree();
    // The user pointers; null until the first non-null pointer.
    std::unique_ptr<std::vector<void*>>& FigureDataList() { return FData; }

private:
    TFigureSetState FState = TFigureSetState::fsNormal;
    TFigureBase* FBase;
    bool FTreeBuilt = false;
    TFiguresRectTree FTree;
    std::unique_ptr<std::vector<void*>> FData;
};
