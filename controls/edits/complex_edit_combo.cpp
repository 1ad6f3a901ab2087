// The combo mode of a complex edit: a list of ComboItems dropped down under
// the edit, whose choice goes into the edit.

#include "controls/edits/complex_edit.h"

#include "controls/edits/popup_list_box.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/system_metrics.h"

#include <QScopedValueRollback>

#include <algorithm>

// Builds a hidden list under its own edit. With OnComboDraw, every item is listed unfiltered at
// ItemHeight and painted by the handler. Otherwise items are filtered and normalized, and rows are
// one text line high. The list is at least as wide as the edit. Its height is row height times the
// rows shown, plus 2.
TPopupListBox* TCustomComplexEdit::CreateComboList()
{
    auto* list = new TPopupListBox(this);
    list->Hide();
    std::vector<std::string> rows;
    int height;
    if (OnComboDraw) {
        rows = Items;
        list->SetStyle(lbOwnerDrawFixed);
        list->SetItemHeight(ItemHeight);
        list->OnDrawItem = [this, list](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
            OnComboDraw(this, list->Canvas(), index, rect, state);
        };
        height = list->ItemHeight();
    } else {
        // Each item is a copy, so NormalizeComboItem can rewrite it. Empty or rejected items are
        // dropped, so list indices may differ from ComboItems indices.
        for (std::string item : Items)
            if (!item.empty() && NormalizeComboItem(item))
                rows.push_back(item);
        height = list->Canvas()->TextHeight("Gg");
    }
    int width = 0;
    if (OnComboDraw) {
        width = DropDownWidth;
    } else if (!rows.empty()) {
        for (const std::string& row : rows)
            width = std::max(width, list->Canvas()->TextWidth(row));
        // Widest row plus 5 pixels of margin. With no rows the width stays 0 and the edit's width
        // applies.
        width += 5;
    }
    int count = int(rows.size());
    int shown = DropDownCount > 0 ? DropDownCount : 10;
    if (count > shown) {
        width += GetSystemMetrics(SM_CXVSCROLL);
        // The default count shows two rows fewer once the list scrolls. For example, 15 items give
        // 8 rows plus a scroll bar, while 10 items show all 10 with no bar.
        if (DropDownCount == 0)
            shown -= 2;
    } else {
        shown = count;
    }
    width = std::max(width, Width());
    list->SetItems(std::move(rows));
    list->SetBounds(0, 0, width, height * shown + 2);
    // The current text selects a row only by exact match with the normalized rows; otherwise the
    // index is -1. OnComboDropDown may still change it.
    auto found = std::find(list->Items().begin(), list->Items().end(), EditText());
    int index = found == list->Items().end() ? -1 : int(found - list->Items().begin());
    if (OnComboDropDown)
        OnComboDropDown(this, index);
    list->SetItemIndex(index);
    return list;
}

TPopupListBox* TCustomComplexEdit::ComboList() const
{
    // Returns nullptr for a control lent through SetPopupControl, or for an own popup that is not
    // a list.
    return OwnPopup ? dynamic_cast<TPopupListBox*>(Popup) : nullptr;
}

void TCustomComplexEdit::ComboItemSelected(TPopupListBox& list)
{
    if (OnComboSelected) {
        OnComboSelected(this, list.ItemIndex());
        return;
    }
    // With no choice (-1) the text stays as it is.
    if (list.ItemIndex() >= 0)
        SetEditText(list.Items()[size_t(list.ItemIndex())]);
}

void TCustomComplexEdit::AcceptPopupChoice()
{
    {
        // EditorOn reads true only while the Return key is handled. The rollback restores it on
        // leaving the block, before the report.
        QScopedValueRollback<bool> editor(EditorOn, true);
        char32_t enter = U'\r';
        KeyPress(enter);
    }
    CheckModified(mrEnter);
}

// The list may be closed from inside its own mouse handler, so it is freed
// after the current event.
void TCustomComplexEdit::DestroyComboList(TControl* list)
{
    list->deleteLater();
}
