// What a drop of station rows, surveys or survey points does: move or copy.
// A drag with the left button moves, or copies while Ctrl is held, and the
// dragged control's cursor shows which; a drag with the right button asks
// with the drop menu.

#include "editor/geodesy_book_form.h"

#include "controls/kelvo_image_indices.h"
#include "controls/kelvo_image_list.h"
#include "foundation/cursors.h"
#include "platform/application.h"
#include "platform/key_state.h"
#include "platform/menus.h"
#include "platform/virtual_keys.h"

void TGeodesyBookForm::CreateDropMenu()
{
    MenuDragDrop = new TPopupMenu(this);
    MenuDragDrop->SetName("MenuDragDrop");
    MenuDragDrop->Images = ImageResources()->ImageList.get();
    const struct {
        const char* Caption;
        int Mode;
        int Image;
    } items[] = {{"Переместить", DropMove, kiDropMove}, {"Копировать", DropCopy, kiDropCopy},
                 {"Отменить", DropCancel, kiDropCancel}};
    for (const auto& entry : items) {
        auto* item = new TMenuItem(MenuDragDrop);
        item->SetCaption(entry.Caption);
        item->Tag = entry.Mode;
        item->ImageIndex = entry.Image;
        item->OnClick = [this](TObject* s) { N55Click(s); };
        MenuDragDrop->Items()->Add(item);
    }
}

void TGeodesyBookForm::N55Click(TObject* Sender) { MenuDragDrop->Tag = static_cast<TMenuItem*>(Sender)->Tag; }

int TGeodesyBookForm::ChooseDropMode(TControl* Target, int X, int Y)
{
    if (Target->Tag == 0)
        return KeyIsDown(VK_CONTROL) ? DropCopy : DropMove;
    // A dismissed menu leaves the cancel it starts with; the chosen item's
    // click has run once the menu has closed and the pending messages with it.
    MenuDragDrop->Tag = DropCancel;
    const TPoint at = Target->ClientToScreen({X, Y});
    MenuDragDrop->Popup(at.X, at.Y);
    Application()->ProcessMessages();
    return int(MenuDragDrop->Tag);
}

void TGeodesyBookForm::ShowDropCursor(TObject* Source)
{
    // With the right button the drop menu tells; the cursor stays.
    if (KeyIsDown(VK_RBUTTON))
        return;
    if (auto* control = dynamic_cast<TControl*>(Source))
        control->DragCursor = KeyIsDown(VK_CONTROL) ? CursorDragPlus : crDrag;
}
