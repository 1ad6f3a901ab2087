#pragma once
// Menus: TMenuItem over a QAction, the popup menu and the form's main menu.
//
// An item whose caption is "-" is a separator. A popup opened while a modal
// responder is installed shows nothing: the responder is asked (kind
// PopupMenu) and the item it names by caption is clicked. Captions without
// an "&" get an accelerator from the valid hotkey characters when menus are
// shown (the captions themselves stay as set).

#include "platform/forms/actions.h"
#include "platform/forms/components.h"
#include "platform/drawing/point_rect.h"
#include "platform/forms/forms.h"
#include "platform/system/shortcuts.h"

#include <QMenuBar>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class TBitmap;
class TCustomImageList;
class TMenu;

class TMenuItem : public TComponent, public TActionClient {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const std::string& Caption() const { return ItemCaption; }
    void SetCaption(const std::string& Value);
    bool IsLine() const { return ItemCaption == "-"; }

    bool Checked() const { return ItemChecked; }
    void SetChecked(bool Value);
    // Checking a radio item unchecks the radio items of its group among
    // its siblings.
    bool RadioItem = false;
    uint8_t GroupIndex = 0;
    // Clicking toggles Checked.
    bool AutoCheck = false;
    // Shown in bold; the item a double click would choose.
    bool Default() const { return IsDefault; }
    void SetDefault(bool Value);
    bool Enabled() const { return ItemEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return ItemVisible; }
    void SetVisible(bool Value);
    TShortCut ShortCut() const { return ItemShortCut; }
    void SetShortCut(TShortCut Value);
    // The key shown beside the caption: the shortcut, else the ControlKey
    // of the item's action.
    TShortCut ShownShortCut() const;
    int ImageIndex = -1;
    std::string Hint;
    // The item's own picture, shown where its menu has no image for it;
    // made empty on first use.
    TBitmap& Bitmap();
    bool HasBitmap() const;

    // An action whose caption, state, shortcut and execution the item takes.
    TAction* Action() const { return LinkedAction; }
    void SetAction(TAction* Value);

    // Sub-items.
    int Count() const { return int(Children.size()); }
    TMenuItem* Items(int Index) const;
    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    // Takes the item out without freeing it.
    void Remove(TMenuItem* Item);
    // Frees the sub-item at Index / all sub-items.
    void Delete(int Index);
    void Clear();
    int IndexOf(const TMenuItem* Item) const;
    TMenuItem* Parent() const { return ParentItem; }
    int MenuIndex() const;
    // The visible, enabled item with this shortcut, here or deeper.
    TMenuItem* FindItemByShortCut(TShortCut Value);

    // What choosing the item does: AutoCheck, then the action or OnClick.
    // An item with a submenu is clicked as its submenu opens.
    virtual void Click();
    TNotifyEvent OnClick;

    // The item's action in Qt, kept up to date with the properties, and the
    // item of such an action (nullptr for other actions).
    QAction* QtAction() const { return Act.get(); }
    static TMenuItem* FromQtAction(const QAction* Action);
    // The caption as the menu shows it, with its automatic accelerator.
    std::string ShownCaption() const;
    // The menu the item belongs to, through its parents.
    TMenu* GetParentMenu() const;
    // Builds the Qt menu (or menu bar) of the sub-items into Menu, cleared
    // first, with the accelerators given by AutomaticHotkeys.
    void FillQtMenu(QWidget& Menu);

    // Called when the item's state changed, to pass on to its menu.
    void Changed();

    void ActionChanged() override { Changed(); }
    void ActionFreed() override { SetAction(nullptr); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TMenu;
    void SyncFromAction();
    void UpdateQtAction(const std::string& Text);
    void UncheckSiblings();

    std::unique_ptr<QAction> Act;
    std::unique_ptr<QMenu> SubMenu;
    std::unique_ptr<TBitmap> OwnBitmap;
    std::vector<TMenuItem*> Children;
    TMenuItem* ParentItem = nullptr;
    TMenu* OwningMenu = nullptr;
    TAction* LinkedAction = nullptr;
    std::string ItemCaption;
    bool ItemChecked = false;
    bool IsDefault = false;
    bool ItemEnabled = true;
    bool ItemVisible = true;
    TShortCut ItemShortCut = 0;
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    // The root item; its sub-items are the menu's items.
    TMenuItem* Items() const { return Root; }

    // Captions get automatic accelerators when shown (on by default).
    bool AutoHotkeys = true;

    // The images of the items (ImageIndex), not owned. A menu with images,
    // or marked OwnerDraw, is drawn by the program's menu item drawing.
    TCustomImageList* Images = nullptr;
    bool OwnerDraw = false;

    // Called when an item of the menu changed.
    virtual void MenuChanged() {}

private:
    TMenuItem* Root;
};

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // Shows the menu with its top-left corner at the screen point (X, Y),
    // or asks the responder; returns when the menu is closed and the chosen
    // item's click has run. OnPopup runs first, then the actions of the
    // items are updated.
    virtual void Popup(int X, int Y);

    // The control whose context menu this is while it is shown.
    TComponent* PopupComponent = nullptr;
    bool AutoPopup = true;
    TNotifyEvent OnPopup;

private:
    std::unique_ptr<QMenu> Menu;
};

class TMainMenu : public TMenu, public TShortCutHandler {
public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;

    bool IsShortCut(TShortCut ShortCut) override;
    void MenuChanged() override;

    // The Qt menu bar of the form that shows this menu.
    void AttachTo(TForm* Form);
    QMenuBar* MenuBar() const { return Bar; }

private:
    QPointer<QMenuBar> Bar;
};

// The characters from which automatic accelerators are chosen, compared
// without regard to case; by default the digits and the Latin capitals.
const std::u32string& ValidMenuHotkeys();
void SetValidMenuHotkeys(const std::u32string& Characters);

// The captions of one menu level with accelerators added where missing:
// each caption without "&" gets it before its first character that is a
// valid hotkey not yet used by a sibling; separators stay as they are.
std::vector<std::string> AutomaticHotkeys(const std::vector<std::string>& Captions);

// While set, popup menus are placed so that they do not cover Rect (screen
// coordinates): below it, else above it, else beside it.
void SetPopupExclusionRect(const TRect* Rect);
const TRect* PopupExclusionRect();

// The top-left corner for a popup of Width x Height wanted at At on a screen of
// Screen that avoids Exclude (when given).
TPoint PlacePopup(TPoint At, int Width, int Height, TRect Screen, const TRect* Exclude);
