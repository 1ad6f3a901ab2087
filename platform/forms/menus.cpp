/*
 * Builds the program's menus on Qt. Each TMenuItem owns a QAction that stores a pointer back to
 * the item. FillQtMenu copies a TMenu's tree of items into QMenu or QMenuBar widgets when a popup
 * opens or when a main menu changes. Item setters store their value and call Changed, which
 * refreshes the item's own action and asks the nearest owning menu to rebuild. Captions can get
 * automatic accelerator marks from a shared set of valid characters. Popups are clamped to the
 * screen and kept off an optional exclusion rectangle, and an installed modal responder can pick
 * popup entries by caption instead of opening a real menu.
 */
#include "platform/forms/menus.h"

#include "platform/drawing/bitmap.h"

#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/system/exceptions.h"
#include "platform/forms/modal_responder.h"
#include "platform/text/utf32_text.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <optional>

namespace {

// These are the characters that may become automatic hotkeys, shared by every menu and replaced
// through SetValidMenuHotkeys.
std::u32string& HotkeyCharacters()
{
    static std::u32string characters = U"1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return characters;
}

// This is the rectangle that popups should avoid, set through SetPopupExclusionRect; it holds no
// value when there is none.
std::optional<TRect>& ExclusionRect()
{
    static std::optional<TRect> rect;
    return rect;
}

// Qt's character tables do the upper-casing, so letters beyond ASCII also compare without regard
// to case.
char32_t Upper(char32_t c) { return QChar::toUpper(c); }

// The item a responder's caption names: compared with and without the
// accelerator marks, searched depth-first through visible enabled items.
TMenuItem* FindByCaption(TMenuItem& parent, const std::string& caption)
{
    // Hidden, disabled and line items are skipped along with their whole submenus. Only leaf items
    // can match, so a caption naming an item that has children leads into its children instead.
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible() || !item->Enabled() || item->IsLine())
            continue;
        if (item->Count() == 0 && (item->Caption() == caption || StripHotkey(item->Caption()) == caption))
            return item;
        if (TMenuItem* found = FindByCaption(*item, caption))
            return found;
    }
    return nullptr;
}

// This gives the visible tree as text: one caption per line without accelerator marks, with each
// level indented two more spaces. A hidden item hides its submenu too.
std::string ItemList(TMenuItem& parent, const std::string& indent)
{
    std::string text;
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible())
            continue;
        text += indent + StripHotkey(item->Caption()) + "\n";
        text += ItemList(*item, indent + "  ");
    }
    return text;
}

} // namespace

const std::u32string& ValidMenuHotkeys() { return HotkeyCharacters(); }

void SetValidMenuHotkeys(const std::u32string& characters) { HotkeyCharacters() = characters; }

std::vector<std::string> AutomaticHotkeys(const std::vector<std::string>& captions)
{
    std::vector<std::u32string> texts;
    std::u32string used;
    // The first pass collects the hotkeys that captions already carry, upper-cased, so that no
    // other caption is given them.
    for (const auto& caption : captions) {
        texts.push_back(ToUtf32(caption));
        if (char32_t hot = GetHotkey(caption))
            used += Upper(hot);
    }
    const std::u32string& valid = HotkeyCharacters();
    auto isValid = [&](char32_t c) {
        return std::any_of(valid.begin(), valid.end(), [c](char32_t v) { return Upper(v) == c; });
    };
    std::vector<std::string> result;
    for (size_t n = 0; n < texts.size(); ++n) {
        std::u32string& text = texts[n];
        // Separators, empty captions and captions that already have a hotkey stay unchanged.
        if (text != U"-" && !text.empty() && GetHotkey(captions[n]) == 0) {
            // The first character that is valid and still unused gets an & in front of it. For
            // example, with the default characters, "File" then "Find" give "&File" and "F&ind",
            // because F is taken by the time Find is reached. A caption with no usable character
            // stays unmarked.
            for (size_t i = 0; i < text.size(); ++i) {
                char32_t c = Upper(text[i]);
                if (text[i] != U'&' && isValid(c) && used.find(c) == std::u32string::npos) {
                    used += c;
                    text.insert(i, 1, U'&');
                    break;
                }
            }
        }
        result.push_back(ToUtf8(text));
    }
    return result;
}

void SetPopupExclusionRect(const TRect* rect)
{
    if (rect)
        ExclusionRect() = *rect;
    else
        ExclusionRect().reset();
}

const TRect* PopupExclusionRect() { return ExclusionRect() ? &*ExclusionRect() : nullptr; }

TPoint PlacePopup(TPoint at, int width, int height, TRect screen, const TRect* exclude)
{
    QSize size(width, height);
    // fitX and fitY clamp the popup so that it ends inside the screen. When the popup is larger
    // than the screen, the max pins it to the left or top edge. For example, a screen from 0 to
    // 1920, a width of 300 and an x of 1800 give 1620.
    auto fitX = [&](int x) { return std::clamp(x, screen.Left, std::max(screen.Left, screen.Right - size.width())); };
    auto fitY = [&](int y) { return std::clamp(y, screen.Top, std::max(screen.Top, screen.Bottom - size.height())); };
    TPoint p{fitX(at.X), fitY(at.Y)};
    if (!exclude)
        return p;
    // Right and bottom edges lie outside the rectangles, so a popup that only touches the
    // exclusion rectangle does not overlap it.
    auto overlaps = [&](TPoint q) {
        return q.X < exclude->Right && q.X + size.width() > exclude->Left && q.Y < exclude->Bottom &&
               q.Y + size.height() > exclude->Top;
    };
    if (!overlaps(p))
        return p;
    // The sides are tried in the order below, above, right, left. The first side where the whole
    // popup fits on the screen wins, and the other coordinate is kept. If none fits, the clamped
    // point is returned as it is.
    if (exclude->Bottom + size.height() <= screen.Bottom)
        return {p.X, exclude->Bottom};
    if (exclude->Top - size.height() >= screen.Top)
        return {p.X, exclude->Top - size.height()};
    if (exclude->Right + size.width() <= screen.Right)
        return {exclude->Right, p.Y};
    if (exclude->Left - size.width() >= screen.Left)
        return {exclude->Left - size.width(), p.Y};
    return p;
}

// ---------------------------------------------------------------- TMenuItem

namespace {
// This names the dynamic property that holds the item's address on its QAction; FromQtAction reads
// it back.
const char* const MenuItemProperty = "KelvoMenuItem";
} // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), Act(std::make_unique<QAction>())
{
    Act->setProperty(MenuItemProperty, QVariant::fromValue(static_cast<void*>(this)));
    QObject::connect(Act.get(), &QAction::triggered, [this] { RunGuarded([this] { Click(); }); });
}

TMenuItem::~TMenuItem()
{
    // The item leaves its linked action's clients before the rest is torn down.
    SetAction(nullptr);
    // Each child's destructor calls Remove on this item, so deleting the back element shrinks
    // Children until it is empty.
    while (!Children.empty())
        delete Children.back();
    if (ParentItem)
        ParentItem->Remove(this);
}

void TMenuItem::Changed()
{
    // A linked action's values overwrite the item's own before the QAction is refreshed.
    SyncFromAction();
    UpdateQtAction(ItemCaption);
    // Only the nearest item with an owning menu reports, normally the root. Items not yet placed
    // in a menu report to no one.
    for (TMenuItem* item = this; item; item = item->ParentItem)
        if (item->OwningMenu) {
            item->OwningMenu->MenuChanged();
            break;
        }
}

void TMenuItem::SetCaption(const std::string& value)
{
    ItemCaption = value;
    Changed();
}

void TMenuItem::SetChecked(bool value)
{
    // An unchanged value returns early, so checking a checked radio item again neither touches its
    // group nor rebuilds the menu.
    if (value == ItemChecked)
        return;
    ItemChecked = value;
    if (value && RadioItem)
        UncheckSiblings();
    Changed();
}

void TMenuItem::UncheckSiblings()
{
    if (!ParentItem)
        return;
    for (TMenuItem* sibling : ParentItem->Children)
        if (sibling != this && sibling->RadioItem && sibling->GroupIndex == GroupIndex && sibling->ItemChecked) {
            // Siblings are changed directly rather than through SetChecked, so nothing recurses.
            // Their actions are refreshed with the plain caption.
            sibling->ItemChecked = false;
            sibling->UpdateQtAction(sibling->ItemCaption);
        }
}

void TMenuItem::SetDefault(bool value)
{
    IsDefault = value;
    Changed();
}

void TMenuItem::SetEnabled(bool value)
{
    ItemEnabled = value;
    Changed();
}

void TMenuItem::SetVisible(bool value)
{
    ItemVisible = value;
    Changed();
}

void TMenuItem::SetShortCut(TShortCut value)
{
    ItemShortCut = value;
    Changed();
}

void TMenuItem::SetAction(TAction* value)
{
    // A null value only unlinks the old action and does not call Changed.
    if (LinkedAction)
        LinkedAction->RemoveClient(this);
    LinkedAction = value;
    if (value) {
        value->AddClient(this);
        Changed();
    }
}

void TMenuItem::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
}

TMenuItem* TMenuItem::Items(int index) const
{
    // An index outside 0 to Count()-1 is handed to RaiseListIndexError.
    if (index < 0 || index >= int(Children.size()))
        RaiseListIndexError(index);
    return Children[size_t(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(int(Children.size()), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
    // An item has one parent at a time: it is first removed from its old parent, which reports a
    // change there too.
    if (item->ParentItem)
        item->ParentItem->Remove(item);
    // The index is clamped, so an out-of-range index inserts at an end. For example, Insert(99, x)
    // with three children puts x at index 3.
    index = std::clamp(index, 0, int(Children.size()));
    Children.insert(Children.begin() + index, item);
    item->ParentItem = this;
    Changed();
}

void TMenuItem::Remove(TMenuItem* item)
{
    auto found = std::find(Children.begin(), Children.end(), item);
    if (found == Children.end())
        return;
    Children.erase(found);
    item->ParentItem = nullptr;
    Changed();
}

// Deleting runs the child's destructor, which removes the child from this item.
void TMenuItem::Delete(int index) { delete Items(index); }

void TMenuItem::Clear()
{
    while (!Children.empty())
        delete Children.back();
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto found = std::find(Children.begin(), Children.end(), item);
    return found == Children.end() ? -1 : int(found - Children.begin());
}

int TMenuItem::MenuIndex() const { return ParentItem ? ParentItem->IndexOf(this) : -1; }

TMenuItem* TMenuItem::FindItemByShortCut(TShortCut value)
{
    // The search is depth-first over visible items. A disabled match is passed over, but its
    // submenu is still searched.
    for (TMenuItem* item : Children) {
        if (!item->Visible())
            continue;
        if (item->ShortCut() == value && item->Enabled())
            return item;
        if (TMenuItem* found = item->FindItemByShortCut(value))
            return found;
    }
    return nullptr;
}

void TMenuItem::Click()
{
    // A disabled item ignores every click, including the one made when its submenu opens.
    if (!ItemEnabled)
        return;
    // AutoCheck flips the check before anything runs. With both OnClick and an action set, only
    // OnClick runs.
    if (AutoCheck)
        SetChecked(!ItemChecked);
    if (LinkedAction && !OnClick) {
        LinkedAction->Execute();
        return;
    }
    if (OnClick)
        OnClick(this);
}

TBitmap& TMenuItem::Bitmap()
{
    // The bitmap is made on first request, so HasBitmap stays false until a bitmap is asked for
    // and filled.
    if (!OwnBitmap)
        OwnBitmap = std::make_unique<TBitmap>();
    return *OwnBitmap;
}

bool TMenuItem::HasBitmap() const
{
    return OwnBitmap && !OwnBitmap->Empty();
}

TMenuItem* TMenuItem::FromQtAction(const QAction* action)
{
    // This reads the address stored by the constructor. It gives null for a null action and for
    // actions without the property.
    return action ? static_cast<TMenuItem*>(action->property(MenuItemProperty).value<void*>()) : nullptr;
}

std::string TMenuItem::ShownCaption() const
{
    // This is the QAction's text, which may include the automatic hotkey marks that FillQtMenu
    // added and that Caption lacks.
    return Act->text().toStdString();
}

TMenu* TMenuItem::GetParentMenu() const
{
    for (const TMenuItem* item = this; item; item = item->ParentItem)
        if (item->OwningMenu)
            return item->OwningMenu;
    return nullptr;
}

TShortCut TMenuItem::ShownShortCut() const
{
    // An item with no shortcut of its own shows its action's ControlKey.
    if (ItemShortCut == 0 && LinkedAction)
        return LinkedAction->ControlKey;
    return ItemShortCut;
}

void TMenuItem::SyncFromAction()
{
    if (!LinkedAction)
        return;
    ItemCaption = LinkedAction->Caption();
    ItemChecked = LinkedAction->Checked();
    ItemEnabled = LinkedAction->Enabled();
    ItemVisible = LinkedAction->Visible();
    ItemShortCut = LinkedAction->ShortCut();
    ImageIndex = LinkedAction->ImageIndex;
}

void TMenuItem::UpdateQtAction(const std::string& text)
{
    QAction& action = *Act;
    action.setSeparator(IsLine());
    // A separator with a text is drawn by Qt as a titled section.
    action.setText(IsLine() ? QString() : QString::fromStdString(text));
    // The action is checkable whenever the item is checked, is a radio item or auto-checks, so
    // that Qt draws a check mark for it.
    action.setCheckable(ItemChecked || RadioItem || AutoCheck);
    action.setChecked(ItemChecked);
    action.setEnabled(ItemEnabled);
    action.setVisible(ItemVisible);
    // The shortcut is shown only: the form's key path runs it.
    action.setShortcut(ShortCutToKeySequence(ShownShortCut()));
    action.setShortcutContext(Qt::WidgetShortcut);
    QFont font = action.font();
    // Default items are shown in bold.
    font.setBold(IsDefault);
    action.setFont(font);
}

void TMenuItem::FillQtMenu(QWidget& menu)
{
    // Old actions are only removed, not deleted: they belong to their items and are added again
    // below.
    for (QAction* action : menu.actions())
        menu.removeAction(action);
    std::vector<std::string> captions;
    for (TMenuItem* item : Children) {
        // Captions are synced from the actions first, so automatic hotkeys are chosen from the
        // captions that will be shown.
        item->SyncFromAction();
        captions.push_back(item->ItemCaption);
    }
    bool automatic = true;
    // The loop runs on to the root without stopping, so the outermost owning menu's AutoHotkeys
    // decides. With no owning menu, hotkeys are added.
    for (const TMenuItem* item = this; item; item = item->ParentItem)
        if (item->OwningMenu)
            automatic = item->OwningMenu->AutoHotkeys;
    if (automatic)
        captions = AutomaticHotkeys(captions);
    for (size_t i = 0; i < Children.size(); ++i) {
        TMenuItem* item = Children[i];
        item->UpdateQtAction(captions[i]);
        if (item->Count() > 0) {
            // Each item's QMenu is made once and kept, then refilled on every rebuild. An item
            // that loses its children keeps its QMenu, but its action no longer points to it.
            if (!item->SubMenu) {
                item->SubMenu = std::make_unique<QMenu>();
                // Opening an item's submenu clicks the item first, so that
                // its OnClick can set up the entries shown.
                QObject::connect(item->SubMenu.get(), &QMenu::aboutToShow,
                                 [item] { RunGuarded([item] { item->Click(); }); });
            }
            item->FillQtMenu(*item->SubMenu);
            item->Act->setMenu(item->SubMenu.get());
        } else {
            item->Act->setMenu(nullptr);
        }
        menu.addAction(item->Act.get());
    }
}

// -------------------------------------------------------------------- TMenu

TMenu::TMenu(TComponent* owner) : TComponent(owner), Root(new TMenuItem(this))
{
    // The root item knows its menu, so Changed from any item in the tree reaches MenuChanged.
    Root->OwningMenu = this;
}

TMenu::~TMenu()
{
    // The items go after this object; they must not report to it then.
    Root->OwningMenu = nullptr;
}

// --------------------------------------------------------------- TPopupMenu

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int x, int y)
{
    // OnPopup runs before the actions update and before the menu is built, so it can still change
    // the items.
    if (OnPopup)
        OnPopup(this);
    // The press that opened the menu may have changed what the items' actions
    // act on (a list's current row): they are brought up to date first.
    for (int i = 0; i < Items()->Count(); ++i)
        if (TAction* action = Items()->Items(i)->Action())
            action->Update();
    // With a responder, no Qt menu opens. The responder gets the item tree as text and may answer
    // with a caption under "Caption"; the first matching leaf is clicked, and no answer or no
    // match clicks nothing.
    if (const auto& responder = ModalResponder()) {
        TModalRequest request;
        request.Kind = TModalKind::PopupMenu;
        request.Text = ItemList(*Items(), "");
        TModalAnswer answer = responder(request);
        auto found = answer.Fields.find("Caption");
        if (found != answer.Fields.end())
            if (TMenuItem* item = FindByCaption(*Items(), found->second))
                item->Click();
        return;
    }
    if (!Menu)
        Menu = std::make_unique<QMenu>();
    Items()->FillQtMenu(*Menu);
    // The size is measured after filling, so placement uses the menu as it will actually show.
    QSize hint = Menu->sizeHint();
    // Without a primary screen, the screen is taken as a square of 32768 pixels at the origin.
    TRect screen{0, 0, 1 << 15, 1 << 15};
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        QRect r = primary->availableGeometry();
        // Qt's right and bottom are inclusive; adding one gives the outside edges that PlacePopup
        // works with.
        screen = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }
    TPoint at = PlacePopup({x, y}, hint.width(), hint.height(), screen, PopupExclusionRect());
    // exec blocks until the menu closes; a chosen item runs through its action's triggered signal.
    Menu->exec(QPoint(at.X, at.Y));
}

// ---------------------------------------------------------------- TMainMenu

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu()
{
    // Bar is a QPointer: if the form has already destroyed the bar as its child, the pointer reads
    // null and the delete does nothing.
    delete Bar.data();
}

bool TMainMenu::IsShortCut(TShortCut shortCut)
{
    // Zero means no shortcut, so it never matches.
    if (shortCut == 0)
        return false;
    // The first visible, enabled item with this shortcut is clicked, and the key counts as
    // handled.
    TMenuItem* item = Items()->FindItemByShortCut(shortCut);
    if (!item)
        return false;
    item->Click();
    return true;
}

void TMainMenu::AttachTo(TForm* form)
{
    // The bar is made on the first attach and moved to the new form on later attaches. It is
    // filled at once so that it shows the current items.
    if (!Bar)
        Bar = new QMenuBar(form);
    else
        Bar->setParent(form);
    MenuChanged();
    Bar->show();
}

void TMainMenu::MenuChanged()
{
    // Before AttachTo there is no bar; changes stay in the items until an attach fills the bar.
    if (!Bar)
        return;
    Items()->FillQtMenu(*Bar);
    Bar->adjustSize();
}
