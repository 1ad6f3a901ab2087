#pragma once
// TFigureList: the editable figure set whose storage is a plain list of the
// figures, which it owns.

#include <vector>

#include "graphics/editable_figure_set.h"

class TFigureList : public TEditableFigureSet {
public:
    explicit TFigureList(TFigureBase* Base);
    // Frees the figures, without announcements or undo records.
    ~TFigureList() override;

    int GetCount() const override;
    TFigure* GetFigure(int Index) const override;

protected:
    void DoClear() override;
    void DoAdd(TFigure* Figure) override;
    void DoDelete(int Index) override;
    void DoMove(int FromIndex, int ToIndex) override;
    void DoExchange(int Index1, int Index2) override;
    // Also copies the list entry: the caller frees or moves on the figure
    // that was at Index.
    void DoPut(int Index, int FromIndex) override;
    // Also sizes the list: figures beyond NewCount are forgotten, not freed
    // (the caller has moved them with DoPut), and new entries are empty.
    void SetCount(int NewCount) override;

private:
    std::vector<TFigure*> FList;
};
