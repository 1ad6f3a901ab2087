/*
 * Keeps an editable set's figures as owned pointers in a vector; each Do method changes only the
 * vector, after checking its indexes.
 */
#include "graphics/figure_list.h"

#include <algorithm>


TFigureList::TFigureList(TFigureBase* Base) : TEditableFigureSet(Base) {}

TFigureList::~TFigureList()
{
    // The destroying state lasts through DoClear, so the freed figures do not try to leave the
    // set.
    TStateScope destroying(*this, TFigureSetState::fsDestroying);
    DoClear();
}

int TFigureList::GetCount() const
{
    return int(FList.size());
}

TFigure* TFigureList::GetFigure(int Index) const
{
    CheckFigureIndex(Index);
    return FList[Index];
}

void TFigureList::DoClear()
{
    TStateScope clearing(*this, TFigureSetState::fsDestroying);
    // The vector is emptied first, so GetCount is already 0 while the figures are freed.
    std::vector<TFigure*> figures;
    figures.swap(FList);
    for (TFigure* figure : figures)
        delete figure;
}

void TFigureList::DoAdd(TFigure* Figure)
{
    FList.push_back(Figure);
}

void TFigureList::DoDelete(int Index)
{
    CheckFigureIndex(Index);
    FList.erase(FList.begin() + Index);
}

void TFigureList::DoMove(int FromIndex, int ToIndex)
{
    CheckFigureIndex(FromIndex);
    CheckFigureIndex(ToIndex);
    TFigure* figure = FList[FromIndex];
    // Erasing and then inserting keeps the count, so a checked ToIndex stays valid: with 4
    // figures, DoMove(0, 3) puts the first figure last.
    FList.erase(FList.begin() + FromIndex);
    FList.insert(FList.begin() + ToIndex, figure);
}

void TFigureList::DoExchange(int Index1, int Index2)
{
    CheckFigureIndex(Index1);
    CheckFigureIndex(Index2);
    std::swap(FList[Index1], FList[Index2]);
}

void TFigureList::DoPut(int Index, int FromIndex)
{
    TEditableFigureSet::DoPut(Index, FromIndex);
    FList[Index] = FList[FromIndex];
}

void TFigureList::SetCount(int NewCount)
{
    TEditableFigureSet::SetCount(NewCount);
    FList.resize(std::max(NewCount, 0), nullptr);
}
