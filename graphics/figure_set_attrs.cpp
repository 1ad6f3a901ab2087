/*
 * Each override forwards to the owning editable set, so the attributes share its undo manager and
 * its record texts.
 */
#include "graphics/figure_set_attrs.h"

#include "graphics/editable_figure_set.h"

TUndoManager* TFigureSetAttrs::GetUndoManager() const
{
    return FSet.GetUndoManager();
}

bool TFigureSetAttrs::GetRecordText(const TFigure* Figure, std::string& Text) const
{
    return FSet.GetRecordText(Figure, Text);
}

void TFigureSetAttrs::SetRecordText(const TFigure* Figure, const std::string& Text)
{
    FSet.SetRecordText(Figure, Text);
}
