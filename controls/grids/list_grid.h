#pragma once
// TListGrid: a string grid whose cells are edited, cell by cell, through a
// plain edit, an edit with an ellipsis button or a drop-down pick list, as
// OnGetEditStyle chooses; pick-list cells take values only from their
// list. The owner may put an editor of its own in place of the list editor
// (OnCreateEditor), hears when a list value was taken (OnListItemsChange)
// and when column widths changed (OnColWidthsChanged).

#include "platform/widgets/string_grid.h"

class TListGrid;

// The list editor of a list grid: read-only on pick-list cells, and it
// tells the grid when a value came from the list or a double click.
class TExInplaceEditList : public TInplaceEditList {
public:
    explicit TExInplaceEditList(TListGrid& Grid);

    void UpdateContents() override;
    void CloseUp(bool Accept) override;
    void DblClick() override;

private:
    void ListItemsChanged();
};

using TCreateEditorEvent = std::function<void(TObject* Sender, int ACol, int ARow, TInplaceEdit*& Editor)>;
using TOnGetEditStyle = std::function<void(int ACol, int ARow, TEditStyle& EditStyle)>;

class TListGrid : public TStringGrid {
public:
    explicit TListGrid(TComponent* AOwner);

    TCreateEditorEvent OnCreateEditor;
    TNotifyEvent OnEditButtonClick;
    TOnGetPickListItems OnGetPickListItems;
    TOnGetEditStyle OnGetEditStyle;
    TNotifyEvent OnListItemsChange;
    TNotifyEvent OnColWidthsChanged;

    // The in-place editor when it is the grid's list editor; nullptr
    // otherwise (none yet, or one OnCreateEditor gave).
    TExInplaceEditList* GetInplaceEditList() const;

    TEditStyle GetEditStyle(int ACol, int ARow) override;

protected:
    TInplaceEdit* CreateEditor() override;
    void ColWidthsChanged() override;
};
