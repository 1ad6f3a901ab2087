#pragma once
// TComboBox: a drop-down list whose text is always one of its entries, over
// Qt's combo box. Each entry may carry an integer object. Choosing an entry
// fires OnChange; setting ItemIndex from code does not.

#include "platform/controls.h"

#include <string>
#include <vector>

class QComboBox;
class QImage;

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* AOwner);

    // The entries; their objects become 0.
    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& Value);
    void AddItem(const std::string& Item, int Object);
    int Count() const;
    int Object(int Index) const;

    // The selected entry, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int Value);
    // The entry reading Text, letter case ignored; -1 when none.
    int IndexOf(const std::string& Text) const;

    // A picture shown with an entry (before its text); every entry's picture
    // is shown at the size of the last one set.
    void SetItemImage(int Index, const QImage& Image);
    // The width of the opened list, at least the box's own.
    void SetDropDownWidth(int Width);

    TNotifyEvent OnChange;

private:
    QComboBox* Box;
};
