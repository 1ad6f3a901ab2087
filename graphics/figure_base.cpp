/*
 * The document's defaults: no sets, a fixed caption, empty hooks, and an undo manager made on the
 * first request. Undo groups and the modified flag reach sets only through GetSetCount and GetSet,
 * which a descendant supplies.
 */
#include "graphics/figure_base.h"

#include "foundation/undo_manager.h"
#include "graphics/editable_figure_set.h"

TFigureBase::TFigureBase() = default;

TFigureBase::~TFigureBase() = default;

int TFigureBase::GetSetCount() const
{
    return 0;
}

TFigureSet* TFigureBase::GetSet(int) const
{
    return nullptr;
}

std::string TFigureBase::GetCaption() const
{
    return "Фигуры";
}

TUndoManager* TFigureBase::GetUndoManager()
{
    // While undo is disabled, a manager made earlier is kept but hidden, so every undo group is
    // skipped.
    if (!FUndoEnabled)
        return nullptr;
    if (!FUndoManager)
        FUndoManager = std::make_unique<TUndoManager>();
    return FUndoManager.get();
}

void TFigureBase::FigureDeleted(TFigure*) {}

void TFigureBase::Changed() {}

void TFigureBase::BeginUndoGroup(const std::string& Caption)
{
    if (TUndoManager* undo = GetUndoManager())
        undo->Start(Caption);
}

void TFigureBase::EndUndoGroup(uint8_t Mode)
{
    if (TUndoManager* undo = GetUndoManager())
        undo->Finish(Mode);
}

void TFigureBase::SetModified(bool Value)
{
    if (FModified == Value)
        return;
    FModified = Value;
    // Only clearing reaches the sets, and a set that is not editable is passed over.
    if (!Value)
        for (int i = 0; i < GetSetCount(); ++i)
            if (auto* editable = dynamic_cast<TEditableFigureSet*>(GetSet(i)))
                editable->SetModified(false);
    Changed();
}
