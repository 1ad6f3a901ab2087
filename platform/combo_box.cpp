/*
 * Wraps a QComboBox subclass whose popup overrides report the list opening and closing. The
 * constructor sends these, and the user's choice of an entry, to the virtual DropDown, CloseUp and
 * Select, each through RunGuarded. In the editable style, typing in the edit line goes to Change.
 * Entries live only in the Qt model, each with its integer object stored as item data. The style
 * decides whether the box is editable, and SetStyle reapplies auto-complete and hooks typing
 * whenever the box becomes editable.
 */
#include "platform/combo_box.h"

#include "platform/application.h"
#include "platform/text_case.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>

#include <functional>

// Qt's combo box telling its owner before the list opens and after it closes.
class TCustomComboBox::TBox : public QComboBox {
public:
    // Both overrides below call these without checking them, so both must be set before the list
    // can open; the constructor sets them.
    std::function<void()> BeforeShow;
    std::function<void()> AfterHide;

    void showPopup() override
    {
        BeforeShow();
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        AfterHide();
    }
};

TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner), Combo(new TBox)
{
    SetTabStop(true);
    Combo->setInsertPolicy(QComboBox::NoInsert);
    Combo->setMaxVisibleItems(8);
    SetNativeWidget(Combo);
    Combo->BeforeShow = [this] { RunGuarded([this] { DropDown(); }); };
    Combo->AfterHide = [this] { RunGuarded([this] { CloseUp(); }); };
    // Qt emits activated only when the user chooses an entry, not on setCurrentIndex, so setting
    // ItemIndex from code fires no event.
    QObject::connect(Combo, qOverload<int>(&QComboBox::activated), [this](int) {
        RunGuarded([this] { Select(); });
    });
    // Combo starts non-editable while BoxStyle already reads csDropDown, so this call gets past
    // its early return: it makes the box editable, applies AutoComplete and hooks typing.
    SetStyle(csDropDown);
    resize(145, 21);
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
    // The typed text survives the reload: with "xy" typed, the new entries come up with nothing
    // selected and "xy" still in the edit line. The drop-down-list style has no edit line, so its
    // text is lost.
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
    // With three entries, 3 and -5 both clear the selection to -1.
    Combo->setCurrentIndex(value >= 0 && value < Combo->count() ? value : -1);
}

int TCustomComboBox::IndexOf(const std::string& text) const
{
    // Both sides are upper-cased, so "abc" finds "ABC"; the first match wins.
    const std::string key = AnsiUpperCase(text);
    for (int i = 0; i < Combo->count(); ++i)
        if (AnsiUpperCase(Combo->itemText(i).toStdString()) == key)
            return i;
    return -1;
}

void TCustomComboBox::SetStyle(TComboBoxStyle value)
{
    BoxStyle = value;
    const bool editable = value == csDropDown;
    // Only csDropDown is editable, so switching between two non-editable styles changes nothing
    // but BoxStyle.
    if (editable == Combo->isEditable())
        return;
    Combo->setEditable(editable);
    if (!editable)
        return;
    // The completer of the now-editable box gets the stored mode, which SetAutoComplete could not
    // apply while there was none.
    SetAutoComplete(BoxAutoComplete);
    QObject::connect(Combo->lineEdit(), &QLineEdit::textEdited, [this](const QString&) {
        RunGuarded([this] {
            if (BoxAutoDropDown && !Combo->view()->isVisible())
                Combo->showPopup();
            Change();
        });
    });
}

int TCustomComboBox::DropDownCount() const { return Combo->maxVisibleItems(); }

void TCustomComboBox::SetDropDownCount(int value) { Combo->setMaxVisibleItems(value); }

void TCustomComboBox::SetItemImage(int index, const QImage& image)
{
    Combo->setIconSize(image.size());
    Combo->setItemIcon(index, QIcon(QPixmap::fromImage(image)));
}

void TCustomComboBox::SetDropDownWidth(int width) { Combo->view()->setMinimumWidth(width); }

void TCustomComboBox::SetAutoComplete(bool value)
{
    BoxAutoComplete = value;
    // Without a completer the value is only stored.
    if (Combo->completer())
        Combo->completer()->setCompletionMode(value ? QCompleter::InlineCompletion
                                                    : QCompleter::UnfilteredPopupCompletion);
}

QLineEdit* TCustomComboBox::EditLine() const { return Combo->lineEdit(); }

QComboBox* TCustomComboBox::Box() const { return Combo; }

std::string TCustomComboBox::GetText() const { return Combo->currentText().toStdString(); }

void TCustomComboBox::TextChanged(const std::string& value)
{
    const QString text = QString::fromStdString(value);
    // findText matches the whole text. A partial text selects no entry but still goes into the
    // edit line; without an edit line, an unmatched text clears the selection.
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
    // Return or Enter closes an open list only with AutoCloseUp; either way the event still goes
    // on to TWinControl.
    if (BoxAutoCloseUp && event->type() == QEvent::KeyPress && Combo->view()->isVisible()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            Combo->hidePopup();
    }
    return TWinControl::FilterNativeEvent(event);
}

// The base constructor made the box editable; this turns it into the non-editable list.
TComboBox::TComboBox(TComponent* owner) : TCustomComboBox(owner) { SetStyle(csDropDownList); }
