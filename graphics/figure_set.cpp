/*
 * Gives a set its read-only defaults, where every change throws the read-only refusal, and keeps
 * the spatial index and user pointers shared by all sets. The tree is filled lazily from GetCount
 * and GetFigure. DropTree makes the next BuildTree or GetExtent fill it again. The user pointer
 * list is sized to the figure count when it is made.
 */
#include "graphics/figure_set.h"

#include "graphics/figure_texts.h"
#include "platform/system/exceptions.h"

void TFiguresRectTree::GetItemRect(void* Item, TModelRect& Rect) const
{
    Rect = static_cast<TFigure*>(Item)->GetExtent();
}

TFigureSet::TFigureSet(TFigureBase* Base) : FBase(Base) {}

// The figures belong to the storage of a descendant, which frees them in its
// own destructor; by now only the index and the pointers are left.
TFigureSet::~TFigureSet()
{
    FState = TFigureSetState::fsDestroying;
}

std::string TFigureSet::GetCaption() const
{
    return "Фигуры";
}

std::string TFigureSet::GetFigureCaption() const
{
    return "Фигура";
}

void TFigureSet::CreateFields(TFieldList&) {}

bool TFigureSet::GetFieldData(const TField&, TFigure*, void*)
{
    return false;
}

void TFigureSet::BeginUpdate(const std::string&)
{
    throw Exception(FigureSetReadOnlyText);
}

void TFigureSet::EndUpdate(uint8_t)
{
    throw Exception(FigureSetReadOnlyText);
}

bool TFigureSet::IsUpdating() const
{
    return false;
}

void TFigureSet::Clear()
{
    // Clearing an empty set succeeds, because it changes nothing.
    if (GetCount() > 0)
        throw Exception(FigureSetReadOnlyText);
}

TFigure* TFigureSet::NewFigure()
{
    throw Exception(FigureSetReadOnlyText);
}

TFigure* TFigureSet::Add(std::unique_ptr<TFigure>)
{
    throw Exception(FigureSetReadOnlyText);
}

void TFigureSet::Delete(TFigure*)
{
    throw Exception(FigureSetReadOnlyText);
}

void TFigureSet::Move(int, int)
{
    throw Exception(FigureSetReadOnlyText);
}

void TFigureSet::Exchange(int, int)
{
    throw Exception(FigureSetReadOnlyText);
}

void TFigureSet::TransformFigure(TFigure*, ICoordinateConvertor&)
{
    throw Exception(FigureSetReadOnlyText);
}

int TFigureSet::IndexOfFigure(const TFigure* Figure) const
{
    // Reads the figure's stored index, so Figure must not be null, and the answer holds only for a
    // figure linked to this set.
    return Figure->Index();
}

void TFigureSet::CheckFigureIndex(int Index) const
{
    if (Index < 0 || Index >= GetCount())
        RaiseListIndexError(Index);
}

void TFigureSet::BuildTree()
{
    if (FTreeBuilt)
        return;
    FTreeBuilt = true;
    FTree.Clear();
    for (int i = 0; i < GetCount(); ++i)
        FTree.Add(GetFigure(i));
}

TModelRect TFigureSet::GetExtent()
{
    BuildTree();
    return FTree.GetExtent();
}

void TFigureSet::DropTree()
{
    FTree.Clear();
    FTreeBuilt = false;
}

void* TFigureSet::GetFigureData(int Index) const
{
    if (FData == nullptr || Index < 0 || Index >= int(FData->size()))
        return nullptr;
    return (*FData)[Index];
}

void TFigureSet::SetFigureData(int Index, void* Value)
{
    if (FData == nullptr) {
        // Storing null needs no list, so the list stays null until a real pointer arrives.
        if (Value == nullptr)
            return;
        // The list is sized to the count at this moment; an index past its end raises the list
        // index error here, and GetFigureData answers null for it.
        FData = std::make_unique<std::vector<void*>>(GetCount(), nullptr);
    }
    if (Index < 0 || Index >= int(FData->size()))
        RaiseListIndexError(Index);
    (*FData)[Index] = Value;
}
