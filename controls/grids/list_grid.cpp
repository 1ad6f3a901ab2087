/*
 * Edits grid cells through the list editor or one the owner supplies, and passes taken list values
 * and column width changes on to the owner's events.
 */
#include "controls/grids/list_grid.h"

// ------------------------------------------------------- TExInplaceEditList

TExInplaceEditList::TExInplaceEditList(TListGrid& grid) : TInplaceEditList(grid) {}

void TExInplaceEditList::UpdateContents()
{
    TInplaceEditList::UpdateContents();
    // Runs after the base refresh, so each cell's own style decides: only pick-list cells refuse
    // typing.
    SetReadOnly(EditStyle() == esPickList);
}

void TExInplaceEditList::ListItemsChanged()
{
    auto& grid = static_cast<TListGrid&>(Grid());
    if (grid.OnListItemsChange)
        grid.OnListItemsChange(&grid);
}

void TExInplaceEditList::CloseUp(bool accept)
{
    // Read before closing, since the list is hidden afterwards; only an open list that was
    // accepted counts as a taken value.
    bool wasOpen = ListVisible();
    TInplaceEditList::CloseUp(accept);
    if (wasOpen && accept)
        ListItemsChanged();
}

void TExInplaceEditList::DblClick()
{
    TInplaceEditList::DblClick();
    ListItemsChanged();
}

// ---------------------------------------------------------------- TListGrid

TListGrid::TListGrid(TComponent* owner) : TStringGrid(owner) {}

TInplaceEdit* TListGrid::CreateEditor()
{
    TInplaceEdit* editor = nullptr;
    if (OnCreateEditor)
        OnCreateEditor(this, Col(), Row(), editor);
    // An editor from OnCreateEditor replaces the list editor entirely.
    if (editor)
        return editor;
    auto* list = new TExInplaceEditList(*this);
    list->OnEditButtonClick = OnEditButtonClick;
    list->OnGetPickListItems = OnGetPickListItems;
    // Starts read-only until UpdateContents sets it for the cell's style.
    list->SetReadOnly(true);
    list->DropDownRows = 10;
    return list;
}

TEditStyle TListGrid::GetEditStyle(int col, int row)
{
    // Cells stay plain edits when OnGetEditStyle is unset.
    TEditStyle style = esSimple;
    if (OnGetEditStyle)
        OnGetEditStyle(col, row, style);
    return style;
}

TExInplaceEditList* TListGrid::GetInplaceEditList() const
{
    return dynamic_cast<TExInplaceEditList*>(InplaceEditor());
}

void TListGrid::ColWidthsChanged()
{
    TStringGrid::ColWidthsChanged();
    if (OnColWidthsChanged)
        OnColWidthsChanged(this);
}
