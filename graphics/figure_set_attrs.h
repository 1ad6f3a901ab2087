#pragma once
// TFigureSetAttrs: the attribute list of an editable figure set. It records
// undo in the set's undo manager and keeps the figures' record texts in the
// set.

#include "graphics/figure_attrs.h"

class TEditableFigureSet;

class TFigureSetAttrs : public TFigureAttrs {
public:
    explicit TFigureSetAttrs(TEditableFigureSet& Set) : FSet(Set) {}

    TUndoManager* GetUndoManager() const override;
    bool GetRecordText(const TFigure* Figure, std::string& Text) const override;
    void SetRecordText(const TFigure* Figure, const std::string& Text) override;

    TEditableFigureSet& Set() const { return FSet; }

private:
    TEditableFigureSet& FSet;
};
