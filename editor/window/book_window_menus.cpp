// The book window's main menu, its actions and its main tool bar.

#include "editor/window/geodesy_book_form.h"

#include "controls/images/kelvo_image_indices.h"
#include "controls/images/kelvo_image_list.h"
#include "editor/window/menu_building.h"
#include "platform/forms/actions.h"
#include "platform/forms/menus.h"
#include "platform/system/shortcuts.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"

// Makes an action that the window owns and that sits in ActionList, with its hint the same as its
// caption. Update may be omitted, as the map-book actions below do.
TAction* TGeodesyBookForm::AddAction(const std::string& Name, const std::string& Caption, TNotifyEvent Execute,
                                     TNotifyEvent Update)
{
    auto* action = new TAction(this);
    action->SetName(Name);
    action->SetCaption(Caption);
    action->Hint = Caption;
    // ActionList must already exist, so calls to AddAction made elsewhere need
    // CreateMenusAndActions to have run before them.
    action->SetActionList(ActionList);
    action->OnExecute = std::move(Execute);
    action->OnUpdate = std::move(Update);
    return action;
}

void TGeodesyBookForm::CreateMenusAndActions()
{
    // Created before any action, because AddAction attaches each action to it.
    ActionList = new TActionList(this);
    ActionList->SetName("ActionList");
    New = AddAction("New", "Создать новый журнал", [this](TObject* s) { NewExecute(s); });
    New->SetShortCut(ShortCut('N', ssCtrl));
    New->ImageIndex = kiNewBook;
    AddFieldTraverse = AddAction("AddFieldTraverse", "Добавить ход", [this](TObject* s) { AddFieldTraverseExecute(s); });
    // Of the actions made here, only DelFieldTraverse gets an update handler,
    // DelFieldTraverseUpdate.
    DelFieldTraverse = AddAction("DelFieldTraverse", "Удалить ход", [this](TObject* s) { DelFieldTraverseExecute(s); },
                                 [this](TObject* s) { DelFieldTraverseUpdate(s); });
    AddFieldTraverse->ImageIndex = kiAddTraverse;
    DelFieldTraverse->ImageIndex = kiDeleteTraverse;
    ParamsTraverse =
        AddAction("ParamsTraverse", "Настройка параметров...", [this](TObject* s) { ParamsTraverseExecute(s); });
    // With an empty caption and no menu item, the action is reached only by Ctrl+G.
    // CloseGeoBookExecute closes the window only when there is an Adapter.
    CloseGeoBook = AddAction("CloseGeoBook", "", [this](TObject* s) { CloseGeoBookExecute(s); });
    CloseGeoBook->SetShortCut(ShortCut('G', ssCtrl));
    // Books kept in a host map; shown only when the host has map storage.
    SaveToStream = AddAction("SaveToStream", "Сохранить журнал в карте...");
    OpenFromStream = AddAction("OpenFromStream", "Открыть журнал из карты...");
    SavedToStreamPrp = AddAction("SavedToStreamPrp", "Журналы, хранящиеся в карте");
    // These get no handlers here. CreateFileCommands attaches their execute and update handlers
    // later, and the update handlers enable them only when HasMapStorage holds.
    for (TAction* action : {SaveToStream, OpenFromStream, SavedToStreamPrp})
        action->SetVisible(false);

    MainMenu = new TMainMenu(this);
    MainMenu->SetName("MainMenu");
    TMenuItem* items = MainMenu->Items();
    // Only New, a separator and the map-book items go in here. CreateFileCommands later inserts
    // Open, adding traverses from a file, Save and Save As at positions 1 to 4, between New and
    // this separator. It also appends the recent-book items at the end.
    MenuItemFile = AddMenuItem(this, items, "MenuItemFile", "Файл");
    AddActionItem(this, MenuItemFile, "MenuItemNew", New);
    AddMenuItem(this, MenuItemFile, "MenuItemFileSeparator", "-");
    AddActionItem(this, MenuItemFile, "MenuItemOpenFromStream", OpenFromStream);
    AddActionItem(this, MenuItemFile, "MenuItemSaveToStream", SaveToStream);
    AddActionItem(this, MenuItemFile, "MenuItemSavedToStreamPrp", SavedToStreamPrp);
    // Kept in a field so that CreateFileCommands can append the editor options item to this menu.
    MenuItemBook = AddMenuItem(this, items, "MenuItemBook", "Журнал");
    AddActionItem(this, MenuItemBook, "MenuItemAddFieldTraverse", AddFieldTraverse);
    AddActionItem(this, MenuItemBook, "MenuItemDelFieldTraverse", DelFieldTraverse);
    AddMenuItem(this, MenuItemBook, "MenuItemBookSeparator", "-");
    // The item gets no action or click handler here.
    MenuItemCoordinateSystem = AddMenuItem(this, MenuItemBook, "MenuItemCoordinateSystem", "Система координат...");
    MenuItemHelp = AddMenuItem(this, items, "MenuItemHelp", "?");
    SetMenu(MainMenu);

    // The tool bar sits at the top and draws from the shared image list, so image indices such as
    // kiNewBook refer to that list.
    ToolBar1 = new TToolBar(this);
    ToolBar1->SetName("ToolBar1");
    ToolBar1->SetParent(this);
    ToolBar1->SetAlign(alTop);
    ToolBar1->SetFlat(true);
    ToolBar1->SetImages(ImageResources()->ImageList.get());
    AddToolButton(this, ToolBar1, "ToolButtonNew", New);
    AddToolButton(this, ToolBar1, "ToolButtonBookSeparator", nullptr);
    AddToolButton(this, ToolBar1, "ToolButtonAddFieldTraverse", AddFieldTraverse);
    AddToolButton(this, ToolBar1, "ToolButtonDelFieldTraverse", DelFieldTraverse);
    ToolButtonCoordinateSystemSeparator = AddToolButton(this, ToolBar1, "ToolButtonCoordinateSystemSeparator", nullptr);
}
