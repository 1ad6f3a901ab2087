#pragma once
// TCustomListView: the report-style list view the grids and list windows
// build on: rows (items) with a caption and sub-item texts, columns with a
// header, images, check boxes, one focused and any selected items, the
// topmost visible item, a drop-target mark, item and sub-item rectangles
// and hit tests in client coordinates (the header included, as the window
// system counts them).

#include "platform/forms/controls.h"
#include "platform/widgets/item_drawing.h"

#include <memory>
#include <string>
#include <vector>

class QHelpEvent;
class QTreeWidget;
class QTreeWidgetItem;
class TCustomImageList;
class TNativeItemTree;
class TCustomListView;

// What lies at a point of a list or tree view.
enum THitTestFlag : uint32_t {
    htAbove = 1 << 0,
    htBelow = 1 << 1,
    htNowhere = 1 << 2,
    htOnItem = 1 << 3,
    htOnButton = 1 << 4,
    htOnIcon = 1 << 5,
    htOnIndent = 1 << 6,
    htOnLabel = 1 << 7,
    htOnRight = 1 << 8,
    htOnStateIcon = 1 << 9,
    htToLeft = 1 << 10,
    htToRight = 1 << 11,
};
using THitTests = uint32_t;

enum TDisplayCode : uint8_t { drBounds, drIcon, drLabel, drSelectBounds };

// Where an item's row lies in the client area: its top and bottom (the
// bottom left out) and the left of the first column's scrolled origin.
struct TRowPlace {
    int Top = 0;
    int Bottom = 0;
    int Left = 0;
};

class TListColumn {
public:
    virtual ~TListColumn() = default;
    const std::string& Caption() const { return ColumnCaption; }
    void SetCaption(const std::string& Value);
    int Width() const;
    // Never below MinWidth, neither from code nor when the user drags the
    // header; raising MinWidth widens a narrower column.
    void SetWidth(int Value);
    int MinWidth() const { return ColumnMinWidth; }
    void SetMinWidth(int Value);
    TAlignment Alignment() const { return ColumnAlignment; }
    void SetAlignment(TAlignment Value);
    // The place on screen (left to right) / the data index fixed when the
    // column was made (0 the caption, k the k-th sub-item).
    int Index() const;
    int ID() const { return DataIndex; }
    intptr_t Tag = 0;
    TCustomListView& ListView() const { return View; }

protected:
    // Columns are made by their view (TCustomListView::CreateColumn).
    TListColumn(TCustomListView& Owner, int DataIndex) : View(Owner), DataIndex(DataIndex) {}

private:
    friend class TListColumns;
    friend class TCustomListView;
    TCustomListView& View;
    int DataIndex;
    std::string ColumnCaption;
    TAlignment ColumnAlignment = taLeftJustify;
    int ColumnMinWidth = 0;
};

class TListColumns {
public:
    explicit TListColumns(TCustomListView& Owner) : View(Owner) {}
    TListColumn* Add();
    int Count() const { return int(Columns.size()); }
    // The column at a place on screen.
    TListColumn* Items(int Index) const;
    // The column of a data index; nullptr when there is none.
    TListColumn* FindByID(int ID) const;
    // Removes the column made last.
    void DeleteLast();
    void Clear();

private:
    TCustomListView& View;
    std::vector<std::unique_ptr<TListColumn>> Columns;
};

class TListItem {
public:
    ~TListItem();

    const std::string& Caption() const { return ItemCaption; }
    void SetCaption(const std::string& Value);
    int SubItemCount() const { return int(SubTexts.size()); }
    const std::string& SubItem(int Index) const;
    void SetSubItem(int Index, const std::string& Value);
    void AddSubItem(const std::string& Value) { SetSubItem(SubItemCount(), Value); }
    void ClearSubItems();

    int ImageIndex() const { return Image; }
    void SetImageIndex(int Value);
    int StateIndex() const { return State; }
    void SetStateIndex(int Value);
    int SubItemImage(int Index) const;
    void SetSubItemImage(int Index, int Value);

    bool Checked() const;
    void SetChecked(bool Value);
    bool Selected() const;
    void SetSelected(bool Value);
    bool Focused() const;
    void SetFocused(bool Value);

    void* Data = nullptr;
    int Index() const;
    TCustomListView& ListView() const { return View; }

    TRect DisplayRect(TDisplayCode Code) const;
    // DisplayRect of the item whose row is Row (TCustomListView::RowPlace).
    TRect DisplayRect(TDisplayCode Code, const TRowPlace& Row) const;
    void MakeVisible();
    // Paints the item again.
    void Update();
    // Opens the caption editor on the item (closing one open on another
    // item, accepted); the view's EndEditing or leaving the editor closes it.
    void EditCaption();

private:
    friend class TListItems;
    friend class TCustomListView;
    TListItem(TCustomListView& Owner, QTreeWidgetItem* Native) : View(Owner), Native(Native) {}
    void Refresh();
    TCustomListView& View;
    QTreeWidgetItem* Native;
    std::string ItemCaption;
    std::vector<std::string> SubTexts;
    std::vector<int> SubImages;
    int Image = -1;
    int State = -1;
    // Where the item was found last in the list: checked first, so that
    // the index of an item of a long list is not searched for each ask.
    mutable size_t IndexHint = 0;
};

class TListItems {
public:
    explicit TListItems(TCustomListView& Owner) : View(Owner) {}
    ~TListItems();
    TListItem* Add();
    TListItem* Insert(int Index);
    void Delete(int Index);
    void Clear();
    int Count() const { return int(Items.size()); }
    // Deletes items from the end or appends empty ones. In owner-data mode
    // the rows only are made: an item comes into being when first asked
    // for.
    void SetCount(int Value);
    // The item at Index; in owner-data mode filled by OnData at each
    // request.
    TListItem* Item(int Index) const;
    int IndexOf(const TListItem* Item) const;
    // Changes between the two calls are shown at once at the end.
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TListItem;
    friend class TCustomListView;
    // The item of a row, made when the row has none yet.
    TListItem* Existing(int Index) const;
    // Before the rows from First on go: the current row moves to the row
    // above them and they lose their selection, at once. Left on a row
    // that goes, the current row would step up one row per row removed,
    // the view laying out all its rows at each step.
    void LeaveRowsFrom(int First);
    TCustomListView& View;
    // Null for rows of the owner-data mode not asked for yet.
    mutable std::vector<std::unique_ptr<TListItem>> Items;
    int Updating = 0;
};

using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
// What changed in an item: its caption or its check mark.
enum TItemChange : uint8_t { ctText, ctState };
using TLVChangeEvent = std::function<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVColumnEvent = std::function<void(TObject* Sender, TListColumn* Column)>;
using THeaderTrackEvent = std::function<void(TObject* Sender, int Column)>;
using TLVOwnerDataEvent = std::function<void(TObject* Sender, TListItem* Item)>;
// Custom drawing: before (and, advanced, after) the control and each item
// are painted, on the view's Canvas; DefaultDraw false leaves out the
// view's own drawing of that stage.
using TLVCustomDrawEvent = TCustomDrawEvent;
using TLVCustomDrawItemEvent =
    std::function<void(TObject* Sender, TListItem* Item, TCustomDrawState State, bool& DefaultDraw)>;
using TLVAdvancedCustomDrawEvent = TAdvancedCustomDrawEvent;
using TLVAdvancedCustomDrawItemEvent = std::function<void(TObject* Sender, TListItem* Item, TCustomDrawState State,
                                                          TCustomDrawStage Stage, bool& DefaultDraw)>;
// Owner drawing: the whole row of Item in Rect.
using TLVDrawItemEvent =
    std::function<void(TObject* Sender, TListItem* Item, const TRect& Rect, TCustomDrawState State)>;
// An accepted caption edit, before the item takes S as its caption.
using TLVEditedEvent = std::function<void(TObject* Sender, TListItem* Item, std::string& S)>;

class TCustomListView : public TWinControl {
public:
    explicit TCustomListView(TComponent* AOwner);
    ~TCustomListView() override;

    TListColumns& Columns() { return ColumnList; }
    TListItems& Items() { return ItemList; }

    // Paints the list again, its items too: they lie in the native view's
    // own window, which the control's update alone leaves as it was.
    void Invalidate();

    bool Checkboxes() const { return HasCheckboxes; }
    void SetCheckboxes(bool Value);
    bool RowSelect() const;
    void SetRowSelect(bool Value);
    bool GridLines = false;
    bool ShowColumnHeaders() const;
    void SetShowColumnHeaders(bool Value);
    bool MultiSelect() const;
    void SetMultiSelect(bool Value);
    bool HideSelection = true;
    // Whether the user may drag column headers to new places.
    bool FullDrag() const;
    void SetFullDrag(bool Value);

    TCustomImageList* SmallImages = nullptr;
    TCustomImageList* StateImages = nullptr;

    TListItem* Selected() const;
    void SetSelected(TListItem* Item);
    TListItem* ItemFocused() const;
    void SetItemFocused(TListItem* Item);

    // The first item shown at the top; nullptr when there are none.
    TListItem* TopItem() const;
    // How many whole rows fit into the visible area.
    int VisibleRowCount() const;
    // The item marked as the place a drag would drop on; nullptr for none.
    TListItem* DropTarget() const { return Target; }
    void SetDropTarget(TListItem* Item);

    TListItem* GetItemAt(int X, int Y) const;
    THitTests GetHitTestInfoAt(int X, int Y) const;
    // The rectangle of the cell of Item in the column of data index
    // SubItem (0 the caption).
    TRect SubItemRect(const TListItem* Item, int SubItem) const;
    // Where Item's row lies, for working out several rectangles of the row
    // with one look-up of the item.
    TRowPlace RowPlace(const TListItem* Item) const;
    // SubItemRect of the item whose row is Row.
    TRect SubItemRect(const TRowPlace& Row, int SubItem) const;
    // Scrolls by DX pixels and DY rows' worth of pixels.
    void Scroll(int DX, int DY);

    // Owner data (virtual) mode: the program keeps the data, sets the
    // number of rows with Items().SetCount and fills each item in OnData
    // whenever it is asked for or shown. Switching clears the items.
    bool OwnerData() const { return IsOwnerData; }
    void SetOwnerData(bool Value);
    TLVOwnerDataEvent OnData;

    TLVSelectItemEvent OnSelectItem;
    // An item's caption changed (from code or by an accepted caption edit)
    // or its check mark did (from code or by the user's click).
    TLVChangeEvent OnChange;

    // Caption editing (TListItem::EditCaption): the item being edited, and
    // closing the editor, Cancel keeping the old caption.
    TListItem* EditedItem() const { return EditingItem; }
    bool IsEditing() const { return EditingItem != nullptr; }
    void EndEditing(bool Cancel);
    TLVEditedEvent OnEdited;
    TLVColumnEvent OnColumnClick;
    THeaderTrackEvent OnBeginTrack;
    THeaderTrackEvent OnEndTrack;

    // What custom drawing draws on.
    TCanvas* Canvas() { return &ViewCanvas; }
    TLVCustomDrawEvent OnCustomDraw;
    TLVCustomDrawItemEvent OnCustomDrawItem;
    TLVAdvancedCustomDrawEvent OnAdvancedCustomDraw;
    TLVAdvancedCustomDrawItemEvent OnAdvancedCustomDrawItem;
    // With OwnerDraw and OnDrawItem set, OnDrawItem draws every row alone.
    bool OwnerDraw = false;
    TLVDrawItemEvent OnDrawItem;

    QTreeWidget* Tree() const;
    TListItem* ItemOf(const QTreeWidgetItem* Native) const;

    // Arrows and characters stay with the list.
    uint32_t GetDialogCode() const override;

protected:
    // A selection changed.
    virtual void ItemSelected(TListItem* Item, bool Selected);
    // Makes the column of a data index; a view with columns of its own
    // kind makes those.
    virtual std::unique_ptr<TListColumn> CreateColumn(int DataIndex);
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TListItem;
    friend class TListItems;
    friend class TListColumn;
    friend class TListColumns;
    void RefreshColumns();
    // The hint of a header section whose caption its column cuts: the
    // whole caption.
    void ShowCutCaption(const QHelpEvent& Event);
    void DrawRow(QPainter& Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index,
                 const std::function<void(const std::optional<TRowLook>&)>& DrawDefault);

    TNativeItemTree* Native;
    TListItem* EditingItem = nullptr;
    TItemViewCanvas ViewCanvas;
    TListColumns ColumnList{*this};
    TListItems ItemList{*this};
    TListItem* Target = nullptr;
    bool IsOwnerData = false;
    // The row being drawn and where the view lays it out, so that the
    // rectangles of its cells need no look-up of the item.
    const TListItem* DrawnItem = nullptr;
    TRowPlace DrawnPlace;
    bool HasCheckboxes = false;
    bool Tracking = false;
};
