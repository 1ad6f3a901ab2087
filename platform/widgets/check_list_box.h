#pragma once
// TCheckListBox: a list of text rows, each with a check box and an object
// of its owner's, over Qt's list widget. Clicking a row's box (or Space on
// the current row) toggles it and fires OnClickCheck, after making that row
// current; the user making another row current (mouse or keys) fires
// OnClick, a change from code does not. Rows keep their
// checks and objects when they are inserted, deleted or moved; with
// DragMode dmAutomatic a row dragged within the list reaches the list's
// OnDragOver and OnDragDrop, which find the row under the mouse with
// ItemAtPos.

#include "platform/forms/controls.h"

#include <string>
#include <vector>

class QListWidget;

class TCheckListBox : public TWinControl {
public:
    explicit TCheckListBox(TComponent* AOwner);

    // The rows, all unchecked and without objects.
    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& Value);
    int Count() const;

    std::string Item(int Index) const;
    void SetItem(int Index, const std::string& Value);
    void* Objects(int Index) const;
    void SetObjects(int Index, void* Value);

    // Adds a row at the end, puts one before row Index (Count: at the
    // end), unchecked; an index outside the list raises EListError.
    void AddItem(const std::string& Text, void* Object);
    void Insert(int Index, const std::string& Text, void* Object = nullptr);
    void Delete(int Index);
    // Removes every row.
    void Clear();
    // Moves row CurIndex to NewIndex with its check and object; the current
    // row stays the current row.
    void Move(int CurIndex, int NewIndex);

    bool Checked(int Index) const;
    void SetChecked(int Index, bool Value);

    // The current row, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int Value);

    // The row at Pos (client coordinates); -1 for a point outside the
    // client area, and past the last row Count, or -1 when Existing.
    int ItemAtPos(TPoint Pos, bool Existing) const;

    TNotifyEvent OnClickCheck;
    TNotifyEvent OnClick;

private:
    // Raises EListError unless 0 <= Index < Limit.
    void CheckIndex(int Index, int Limit) const;

    QListWidget* List;
};
