#pragma once
// TCheckListBox: a list of text rows, each with a check box, over Qt's list
// widget. Clicking a row's box (or Space on the current row) toggles it and
// fires OnClickCheck.

#include "platform/controls.h"

#include <string>
#include <vector>

class QListWidget;

class TCheckListBox : public TWinControl {
public:
    explicit TCheckListBox(TComponent* AOwner);

    // The rows, all unchecked.
    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& Value);
    int Count() const;

    bool Checked(int Index) const;
    void SetChecked(int Index, bool Value);

    // The current row, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int Value);

    TNotifyEvent OnClickCheck;

private:
    QListWidget* List;
};
