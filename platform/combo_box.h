#pragma once
// TCustomComboBox: a combo box over Qt's. In the drop-down style it has an
// edit line the user may type into; in the drop-down-list style its text is
// always one of its entries. Each entry may carry an integer object.
// Choosing an entry fires OnChange then OnSelect, typing fires OnChange;
// setting ItemIndex or Text from code fires neither.
// TComboBox is the drop-down list most forms use.

#include "platform/controls.h"

#include <string>
#include <vector>

class QComboBox;
class QImage;
class QLineEdit;

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TComponent* AOwner);

    // The entries; their objects become 0.
    std::vector<std::string> Items() const;
    virtual void SetItems(const std::vector<std::string>& Value);
    void AddItem(const std::string& Item, int Object);
    int Count() const;
    int Object(int Index) const;

    // The selected entry, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int Value);
    // The entry reading Text, letter case ignored; -1 when none.
    int IndexOf(const std::string& Text) const;

    // Only the drop-down style has an edit line; the owner-drawn and simple
    // styles behave as a drop-down list here.
    TComboBoxStyle Style() const { return BoxStyle; }
    void SetStyle(TComboBoxStyle Value);

    // Entries shown in the opened list before it scrolls.
    int DropDownCount() const;
    void SetDropDownCount(int Value);

    // A picture shown with an entry (before its text); every entry's picture
    // is shown at the size of the last one set.
    void SetItemImage(int Index, const QImage& Image);
    // The width of the opened list, at least the box's own.
    void SetDropDownWidth(int Width);

    // Typing completes the text from the entries; typing opens the list;
    // choosing by typing closes it.
    bool AutoComplete() const { return BoxAutoComplete; }
    void SetAutoComplete(bool Value);
    bool AutoDropDown() const { return BoxAutoDropDown; }
    void SetAutoDropDown(bool Value) { BoxAutoDropDown = Value; }
    bool AutoCloseUp() const { return BoxAutoCloseUp; }
    void SetAutoCloseUp(bool Value) { BoxAutoCloseUp = Value; }

    // The edit line of the drop-down style, nullptr in the others.
    QLineEdit* EditLine() const;
    QComboBox* Box() const;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    std::string GetText() const override;
    void TextChanged(const std::string& Value) override;
    // The user changed the text (typing or choosing): fires OnChange.
    virtual void Change();
    // The user chose an entry: Change, then OnSelect.
    virtual void Select();
    // The list is about to open: fires OnDropDown.
    virtual void DropDown();
    // The list closed: fires OnCloseUp.
    virtual void CloseUp();
    bool FilterNativeEvent(QEvent* Event) override;

private:
    class TBox;
    TBox* Combo;
    TComboBoxStyle BoxStyle = csDropDown;
    bool BoxAutoComplete = true;
    bool BoxAutoDropDown = false;
    bool BoxAutoCloseUp = false;
};

class TComboBox : public TCustomComboBox {
public:
    explicit TComboBox(TComponent* AOwner);
};
