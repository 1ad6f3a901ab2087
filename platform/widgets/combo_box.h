#pragma once
// TCustomComboBox: a combo box over Qt's. In the drop-down style it has an
// edit line the user may type into; in the drop-down-list style its text is
// always one of its entries. Each entry may carry an integer object.
// Choosing an entry fires OnChange then OnSelect, typing fires OnChange;
// setting ItemIndex or Text from code fires neither.
// The owner-drawn styles hand each entry of the opened list, and the closed
// box's face, to OnDrawItem with Canvas on the area being drawn.
// TComboBox is the drop-down list most forms use.

#include "platform/forms/controls.h"
#include "platform/widgets/list_box.h"

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QPainter;
class QRect;
class QLineEdit;
class TCanvas;
class TItemViewCanvas;

using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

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
    // styles behave as a drop-down list otherwise.
    TComboBoxStyle Style() const { return BoxStyle; }
    void SetStyle(TComboBoxStyle Value);

    // Entries shown in the opened list before it scrolls.
    int DropDownCount() const;
    void SetDropDownCount(int Value);

    // Height of the owner-drawn entries (csOwnerDrawVariable asks
    // OnMeasureItem, starting from it); 0 keeps the list's own.
    int ItemHeight() const { return EntryHeight; }
    void SetItemHeight(int Value);
    // What OnDrawItem draws on: the list's viewport for an entry (in its
    // coordinates), the box for the face. Outside a drawing it only measures.
    TCanvas* Canvas() const;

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

    // The width the closed box needs to show Text whole beside its
    // drop-down button, in the font and the style it is drawn in.
    int TextFitWidth(const std::string& Text) const;

    // The edit line of the drop-down style, nullptr in the others.
    QLineEdit* EditLine() const;
    QComboBox* Box() const;

    // Publishes ItemIndex.
    const TPropertyTable& PublishedProperties() const override;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    // Draws entry Index in Rect; a selected one starts with the highlight
    // brush and text colour, others with the window's.
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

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
    class TItemPainter;
    bool OwnerDrawn() const;
    // Runs OnDrawItem for entry Index over Area of Painter.
    void DrawOwnerItem(QPainter& Painter, const QRect& Area, int Index, TOwnerDrawState State);
    // The height of entry Index in the list, Qt's own being Height.
    int MeasureItem(int Index, int Height);
    TBox* Combo;
    std::unique_ptr<TItemViewCanvas> ItemCanvas;
    int EntryHeight = 0;
    TComboBoxStyle BoxStyle = csDropDown;
    bool BoxAutoComplete = true;
    bool BoxAutoDropDown = false;
    bool BoxAutoCloseUp = false;
};

class TComboBox : public TCustomComboBox {
public:
    explicit TComboBox(TComponent* AOwner);
};
