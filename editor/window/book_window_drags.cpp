// What a drop of station rows, surveys or survey points does: move or copy.
// A drag with the left button moves, or copies while Ctrl is held, and the
// dragged control's cursor shows which; a drag with the right button asks
// with the drop menu. The drag of station rows starts here too.

#include "editor/window/geodesy_book_form.h"

#include "controls/images/kelvo_image_indices.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/grids/rich_grid.h"
#include "editor/window/scope_exit.h"
#include "foundation/cursors/cursors.h"
#include "platform/system/application.h"
#include "platform/system/key_state.h"
#include "platform/forms/menus.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/tool_button.h"
#include "platform/system/virtual_keys.h"

#include <algorithm>

void TGeodesyBookForm::CreateDragAndDrop()
{
    PointsRichGrid->OnMouseDown = [this](TObject* s, TMouseButton button, TShiftState shift, int x, int y) {
        PointsRichGridMouseDown(s, button, shift, x, y);
    };
    PointsRichGrid->OnEndDrag = [this](TObject* s, TObject* target, int x, int y) {
        PointsRichGridEndDrag(s, target, x, y);
    };
    // A traverse dragged within the list moves there.
    FieldTraverseList->DragMode = dmAutomatic;
    FieldTraverseList->OnDragOver = [this](TObject* s, TObject* source, int x, int y, TDragState state, bool& accept) {
        FieldTraverseListDragOver(s, source, x, y, state, accept);
    };
    FieldTraverseList->OnDragDrop = [this](TObject* s, TObject* source, int x, int y) {
        FieldTraverseListDragDrop(s, source, x, y);
    };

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

bool TGeodesyBookForm::PressStartsRowDrag(int Row, const std::vector<int>& SelectedRows) const
{
    return EditModeButton->Down() && (KeyIsDown(VK_LBUTTON) || KeyIsDown(VK_RBUTTON)) &&
           std::find(SelectedRows.begin(), SelectedRows.end(), Row) != SelectedRows.end();
}

void TGeodesyBookForm::PointsRichGridMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    int column, row;
    if ((Button != mbLeft && Button != mbRight) || !PointsRichGrid->CellAt({X, Y}, column, row) ||
        !PressStartsRowDrag(row / 2, SelectedStationRows))
        return;
    Tag = 1;
    FieldTraverseList->Tag = (Shift & ssRight) ? 1 : 0;
    // The drag is over when BeginDrag returns, also when the button went up
    // before the mouse moved (no end of a drag then) or a drop failed.
    const TOnExit over([this] { Tag = 0; });
    PointsRichGrid->BeginDrag(false, 4);
}

void TGeodesyBookForm::PointsRichGridEndDrag(TObject*, TObject*, int, int) { Tag = 0; }
