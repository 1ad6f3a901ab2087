/*
 * Puts a Qt combo box (TBox) under the control and routes its events back to it. The constructor
 * binds the box's BeforeShow and AfterHide hooks to DropDown and CloseUp, and binds Qt's activated
 * signal to Select; every one of these user callbacks runs inside RunGuarded. In the owner-drawn
 * styles, TBox paints the closed face and TItemPainter paints each entry of the opened list, both
 * through DrawOwnerItem, which points ItemCanvas at Qt's painter before OnDrawItem runs.
 * TItemPainter also takes each entry's height from MeasureItem. SetStyle turns Qt's editability on
 * only for csDropDown, and when it does, it wires the new edit line's typing to Change.
 */
#include "platform/widgets/combo_box.h"

#include "platform/system/application.h"
#include "platform/widgets/item_drawing.h"
#include "platform/forms/published_properties.h"
#include "platform/text/text_case.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>
#include <cmath>
#include <functional>

// Qt's combo box telling its owner before the list opens and after it
// closes; in the owner-drawn styles the owner draws the face's entry.
class TCustomComboBox::TBox : public QComboBox {
public:
    explicit TBox(TCustomComboBox& Owner) : Owner(Owner) {}
    // Both hooks are called without an emptiness check, so each must always hold a callable: the
    // constructor binds them and the destructor swaps in no-ops.
    std::function<void()> BeforeShow;
    std::function<void()> AfterHide;

    void showPopup() override
    {
        // The flag is set before OnDropDown runs, so a hidePopup reached from inside that handler
        // still counts as a close and fires CloseUp.
        Dropped = true;
        BeforeShow();
        QComboBox::showPopup();
    }
    // Qt also asks a box to hide its list whenever the box itself is hidden
    // (its page left, its window closed): only a list that was dropped down
    // closes up.
    void hidePopup() override
    {
        // Qt's hide comes first, so OnCloseUp already sees the list closed.
        QComboBox::hidePopup();
        if (!Dropped)
            return;
        // The flag is cleared before AfterHide, so a hidePopup reached from OnCloseUp does not
        // fire it a second time.
        Dropped = false;
        AfterHide();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!Owner.OwnerDrawn()) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // The text and icon are cleared so that Qt draws only the frame and button, and the
        // owner's drawing is the only view of the entry.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // odComboBoxEdit tells OnDrawItem it is drawing the face; focus adds odSelected, so the
        // focused face starts with the highlight colours.
        TOwnerDrawState state = odComboBoxEdit;
        if (hasFocus())
            state |= odSelected | odFocused;
        if (!isEnabled())
            state |= odDisabled;
        // The area is the style's edit field; currentIndex is -1 when nothing is selected, and
        // DrawOwnerItem then only fills it.
        Owner.DrawOwnerItem(painter,
                            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this),
                            currentIndex(), state);
    }

private:
    TCustomComboBox& Owner;
    bool Dropped = false;  // between showPopup and the hidePopup that closes it
};

// Draws the opened list's entries through the owner in the owner-drawn
// styles and gives them the owner's height.
class TCustomComboBox::TItemPainter : public QStyledItemDelegate {
public:
    // Parenting the delegate to Combo ties its lifetime to the box under Qt's object ownership.
    explicit TItemPainter(TCustomComboBox& Owner) : QStyledItemDelegate(Owner.Combo), Owner(Owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!Owner.OwnerDrawn()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        TOwnerDrawState state = 0;
        if (option.state & QStyle::State_Selected)
            state |= odSelected;
        if (option.state & QStyle::State_HasFocus)
            state |= odFocused;
        if (!(option.state & QStyle::State_Enabled))
            state |= odDisabled;
        Owner.DrawOwnerItem(*painter, option.rect, index.row(), state);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only the height is replaced. For example, in csOwnerDrawFixed with ItemHeight 24, Qt's
        // hint of 20 becomes 24.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(Owner.MeasureItem(index.row(), size.height()));
        return size;
    }

private:
    TCustomComboBox& Owner;
};

// Combo is built in the initializer list, so it already exists when the body installs the
// delegate.
TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner), Combo(new TBox(*this)), ItemCanvas(std::make_unique<TItemViewCanvas>())
{
    Combo->setItemDelegate(new TItemPainter(*this));
    SetTabStop(true);
    // Without NoInsert, pressing Enter in the edit line would add the typed text as a new entry.
    Combo->setInsertPolicy(QComboBox::NoInsert);
    Combo->setMaxVisibleItems(8);
    SetNativeWidget(Combo);
    Combo->BeforeShow = [this] { RunGuarded([this] { DropDown(); }); };
    Combo->AfterHide = [this] { RunGuarded([this] { CloseUp(); }); };
    // Qt emits activated only for the user's choices, which is why setting ItemIndex from code
    // fires neither Change nor Select.
    QObject::connect(Combo, qOverload<int>(&QComboBox::activated), [this](int) {
        RunGuarded([this] { Select(); });
    });
    // BoxStyle already reads csDropDown, but a new QComboBox is not editable, so SetStyle does not
    // return early: it makes the box editable and wires its edit line.
    SetStyle(csDropDown);
    resize(145, 21);
}

TCustomComboBox::~TCustomComboBox()
{
    // The box goes later, with the window, and hides its list then: that
    // must not reach back into this part of the control.
    Combo->BeforeShow = [] {};
    Combo->AfterHide = [] {};
}

std::vector<std::string> TCustomComboBox::Items() const
{
    std::vector<std::string> items;
    for (int i = 0; i < Combo->count(); ++i)
        items.push_back(Combo->itemText(i).toStdString());
    return items;
}

void TCustomComboBox::SetItems(const std::vector<std::string>& value)
{
    // Clearing and deselecting blank the edit line, so the text is read first and put back after;
    // in the list styles, nothing is selected afterwards.
    const QString text = Combo->currentText();
    Combo->clear();
    for (const std::string& item : value)
        AddItem(item, 0);
    Combo->setCurrentIndex(-1);
    if (EditLine())
        EditLine()->setText(text);
}

void TCustomComboBox::AddItem(const std::string& item, int object)
{
    Combo->addItem(QString::fromStdString(item), object);
}

int TCustomComboBox::Count() const { return Combo->count(); }

int TCustomComboBox::Object(int index) const { return Combo->itemData(index).toInt(); }

int TCustomComboBox::ItemIndex() const { return Combo->currentIndex(); }

void TCustomComboBox::SetItemIndex(int value)
{
    // Any index out of range deselects: with 3 entries, 5 gives -1.
    Combo->setCurrentIndex(value >= 0 && value < Combo->count() ? value : -1);
}

int TCustomComboBox::IndexOf(const std::string& text) const
{
    // Both sides are upper-cased and the first match wins, so "abc" finds an entry reading "ABC".
    const std::string key = AnsiUpperCase(text);
    for (int i = 0; i < Combo->count(); ++i)
        if (AnsiUpperCase(Combo->itemText(i).toStdString()) == key)
            return i;
    return -1;
}

void TCustomComboBox::SetStyle(TComboBoxStyle value)
{
    // The style is stored even when editability stays the same; for example, moving from
    // csDropDownList to csOwnerDrawFixed changes only the drawing.
    BoxStyle = value;
    const bool editable = value == csDropDown;
    if (editable == Combo->isEditable())
        return;
    Combo->setEditable(editable);
    if (!editable)
        return;
    // The completer belongs to the edit line Qt has just created, so the remembered completion
    // mode is applied to it here.
    SetAutoComplete(BoxAutoComplete);
    QObject::connect(Combo->lineEdit(), &QLineEdit::textEdited, [this](const QString&) {
        RunGuarded([this] {
            // textEdited fires only for the user's typing, not for text set from code; the list is
            // opened only if it is not already showing.
            if (BoxAutoDropDown && !Combo->view()->isVisible())
                Combo->showPopup();
            Change();
        });
    });
}

int TCustomComboBox::DropDownCount() const { return Combo->maxVisibleItems(); }

void TCustomComboBox::SetDropDownCount(int value) { Combo->setMaxVisibleItems(value); }

void TCustomComboBox::SetItemHeight(int value)
{
    // Negative values clamp to 0, which keeps Qt's heights; doItemsLayout makes the view ask
    // sizeHint again, and update repaints the face.
    EntryHeight = std::max(value, 0);
    Combo->view()->doItemsLayout();
    Combo->update();
}

TCanvas* TCustomComboBox::Canvas() const { return ItemCanvas.get(); }

bool TCustomComboBox::OwnerDrawn() const
{
    // Owner drawing needs an OnDrawItem handler as well as the style; without one, Qt draws the
    // entries itself, though MeasureItem still applies.
    return (BoxStyle == csOwnerDrawFixed || BoxStyle == csOwnerDrawVariable) && OnDrawItem;
}

void TCustomComboBox::DrawOwnerItem(QPainter& painter, const QRect& area, int index, TOwnerDrawState state)
{
    TItemDrawScope scope(*ItemCanvas, painter, area, QPoint(0, 0), Font());
    // The highlight colours are set after the scope opens, so OnDrawItem starts from them.
    if (state & odSelected) {
        ItemCanvas->Brush.Color = clHighlight;
        ItemCanvas->Font.Color = clHighlightText;
    }
    // QRect's right and bottom are inclusive while TRect's are exclusive: a QRect from (0,0) to
    // (99,19) becomes Rect(0,0,100,20).
    const TRect rect = Rect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    if (index < 0)
        ItemCanvas->FillRect(rect);
    else
        RunGuarded([&] { OnDrawItem(this, index, rect, state); });
}

int TCustomComboBox::MeasureItem(int index, int height)
{
    // Heights are only changed in the owner-drawn styles; an EntryHeight of 0 keeps Qt's height as
    // the start value that OnMeasureItem may change by reference.
    if (BoxStyle != csOwnerDrawFixed && BoxStyle != csOwnerDrawVariable)
        return height;
    if (EntryHeight > 0)
        height = EntryHeight;
    if (BoxStyle == csOwnerDrawVariable && OnMeasureItem)
        RunGuarded([&] { OnMeasureItem(this, index, height); });
    return height;
}

// This sets only a minimum, so the opened list can still grow wider than it.
void TCustomComboBox::SetDropDownWidth(int width) { Combo->view()->setMinimumWidth(width); }

void TCustomComboBox::SetAutoComplete(bool value)
{
    BoxAutoComplete = value;
    // Only the editable style has a completer; otherwise the value is only remembered for
    // SetStyle.
    if (Combo->completer())
        Combo->completer()->setCompletionMode(value ? QCompleter::InlineCompletion
                                                    : QCompleter::UnfilteredPopupCompletion);
}

int TCustomComboBox::TextFitWidth(const std::string& text) const
{
    // As Qt sizes a box for its entries, but with the text's fractional
    // width rounded up: the box draws the text at that width, clipped to
    // its edit field.
    QStyleOptionComboBox option;
    option.initFrom(Combo);
    option.editable = Combo->isEditable();
    option.frame = Combo->hasFrame();
    option.currentText = QString::fromStdString(text);
    const QFontMetricsF metrics(Combo->font());
    // Both dimensions are rounded up: a text advance of 47.3 becomes 48.
    const QSize contents(int(std::ceil(metrics.horizontalAdvance(option.currentText))),
                         int(std::ceil(metrics.height())));
    return Combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, Combo).width();
}

QLineEdit* TCustomComboBox::EditLine() const { return Combo->lineEdit(); }

QComboBox* TCustomComboBox::Box() const { return Combo; }

std::string TCustomComboBox::GetText() const { return Combo->currentText().toStdString(); }

void TCustomComboBox::TextChanged(const std::string& value)
{
    const QString text = QString::fromStdString(value);
    // In the editable style, a matching entry is selected, but the given text is shown even when
    // no entry matches it.
    if (EditLine()) {
        const int index = Combo->findText(text);
        if (index >= 0)
            Combo->setCurrentIndex(index);
        EditLine()->setText(text);
    } else
        Combo->setCurrentIndex(Combo->findText(text));
}

void TCustomComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomComboBox::Select()
{
    // OnChange fires before OnSelect.
    Change();
    if (OnSelect)
        OnSelect(this);
}

void TCustomComboBox::DropDown()
{
    if (OnDropDown)
        OnDropDown(this);
}

void TCustomComboBox::CloseUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}

bool TCustomComboBox::FilterNativeEvent(QEvent* event)
{
    // The key is still passed to the base filter after closing the list.
    if (BoxAutoCloseUp && event->type() == QEvent::KeyPress && Combo->view()->isVisible()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            Combo->hidePopup();
    }
    return TWinControl::FilterNativeEvent(event);
}

// Switches the default to the non-editable list style.
TComboBox::TComboBox(TComponent* owner) : TCustomComboBox(owner) { SetStyle(csDropDownList); }

const TPropertyTable& TCustomComboBox::PublishedProperties() const
{
    // The table is built once and chains to TWinControl's published properties.
    static const TPropertyTable table(
        {IntegerProperty<TCustomComboBox>("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex)},
        &TWinControl::PublishedProperties());
    return table;
}
