// Where the book window's commands are within the user's reach. A command
// sits on the control it acts on (a popup menu of the traverse list or of a
// point grid, the tool bar of its page) and again in "Журнал", grouped by
// the page it works on. Every item and button shows one of the window's
// actions, so all of them follow that action's enabling rules.

#include "editor/window/geodesy_book_form.h"

#include "controls/images/kelvo_image_indices.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/grids/rich_grid.h"
#include "editor/window/menu_building.h"
#include "platform/forms/actions.h"
#include "platform/widgets/check_list_box.h"
#include "platform/forms/menus.h"
#include "platform/system/shortcuts.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"
#include "platform/system/virtual_keys.h"

#include <utility>

namespace {

// A popup menu with the program's pictures, shown by Control.
TPopupMenu* AddPopupMenu(TComponent* Owner, TControl* Control, const std::string& Name)
{
    auto* menu = new TPopupMenu(Owner);
    menu->SetName(Name);
    menu->Images = ImageResources()->ImageList.get();
    Control->SetPopupMenu(menu);
    return menu;
}

} // namespace

void TGeodesyBookForm::CreateCommandPlaces()
{
    // The keys the lists and grids answer themselves, shown in the menus.
    const TShortCut insert = ShortCut(VK_INSERT, 0);
    const TShortCut ctrlDelete = ShortCut(VK_DELETE, ssCtrl);
    for (TAction* action : {AddFieldTraverse, AddTraversePoint, AddSurvey, AddSurveyPoint, AddAddPointAction})
        action->ControlKey = insert;
    for (TAction* action : {DelFieldTraverse, DelTraversePoint, DelSurvey, DelSurveyPoint, DelAddPointAction})
        action->ControlKey = ctrlDelete;
    const std::pair<TAction*, int> pictures[] = {
        {TraverseUpAction, kiMoveUp},         {TraverseDownAction, kiMoveDown},
        {DelAllFieldTraversiesAction, kiDeleteAll}, {DelAllTraversePoint, kiDeleteAll},
        {DelAllSurveyAction, kiDeleteAll},    {AddTraversePoint, kiAddItem},
        {DelTraversePoint, kiDeleteItem},     {AddSurveyPoint, kiAddItem},
        {DelSurveyPoint, kiDeleteItem},       {DelAllSurveyPoint, kiDeleteAll},
        {ParamsTraverse, kiThreeDots},        {ParamsSurvey, kiThreeDots},
        {SurveyUp, kiMoveUp},                 {SurveyDown, kiMoveDown},
        {EditSurveyAction, kiRename},
    };
    for (const auto& [action, image] : pictures)
        action->ImageIndex = image;

    // The traverse list: the traverses themselves and the commands that
    // sweep a whole page of the current traverse.
    PopupMenuTraverses = AddPopupMenu(this, FieldTraverseList, "PopupMenuTraverses");
    AddActionItems(this, PopupMenuTraverses->Items(), "PopupMenuTraverses",
                   {AddFieldTraverse, DelFieldTraverse, CloneFieldTraverse, nullptr, TraverseUpAction,
                    TraverseDownAction, nullptr, InvertTraverseAction, nullptr, DelAllFieldTraversiesAction,
                    DelAllTraversePoint, DelAllSurveyAction});

    // The stations page: the tool bar its page was designed with, and the
    // station grid's popup menu.
    AddToolButtons(this, ToolBarStations, "ToolButtonStations",
                   {AddTraversePoint, DelTraversePoint, nullptr, TraversePointsFromMap, nullptr, ParamsTraverse});
    PopupMenuStations = AddPopupMenu(this, PointsRichGrid, "PopupMenuStations");
    AddActionItems(this, PopupMenuStations->Items(), "PopupMenuStations",
                   {AddTraversePoint, DelTraversePoint, DelAllTraversePoint, nullptr, EditCopy, EditPaste,
                    FillValueAction, nullptr, TraversePointsFromMap, ParamsTraverse});

    // The surveys page: the surveys list's menu gains the sweep of all
    // surveys, the pickets grid's menu the pickets' own commands before
    // the commands on the plan.
    AddActionItems(this, PopupMenuSurveys->Items(), "PopupMenuSurveys", {nullptr, DelAllSurveyAction});
    PopupMenuSurveyPoints->Images = ImageResources()->ImageList.get();
    AddActionItems(this, PopupMenuSurveyPoints->Items(), "PopupMenuSurveyPoints",
                   {AddSurveyPoint, DelSurveyPoint, DelAllSurveyPoint, nullptr, FillValueAction, ParamsSurvey,
                    nullptr},
                   0);

    // "Журнал": the traverse commands after adding and deleting one, then
    // a group per page; "Заполнить столбец" fills a column of whichever
    // page is shown.
    const int afterTraverses =
        MenuItemBook->IndexOf(dynamic_cast<TMenuItem*>(FindComponent("MenuItemDelFieldTraverse"))) + 1;
    AddActionItems(this, MenuItemBook, "MenuItem",
                   {CloneFieldTraverse, TraverseUpAction, TraverseDownAction, InvertTraverseAction,
                    DelAllFieldTraversiesAction},
                   afterTraverses);
    int place = afterTraverses + 5;
    AddMenuItem(this, MenuItemBook, "MenuItemPagesSeparator", "-", place++);
    MenuItemStations = AddMenuItem(this, MenuItemBook, "MenuItemStations", "Станции хода", place++);
    AddActionItems(this, MenuItemStations, "MenuItemStations",
                   {AddTraversePoint, DelTraversePoint, DelAllTraversePoint, nullptr, EditCopy, EditPaste, nullptr,
                    TraversePointsFromMap, ParamsTraverse});
    MenuItemSurveys = AddMenuItem(this, MenuItemBook, "MenuItemSurveys", "Съемки", place++);
    AddActionItems(this, MenuItemSurveys, "MenuItemSurveys",
                   {AddSurvey, DelSurvey, EditSurveyAction, SurveyUp, SurveyDown, DelAllSurveyAction, nullptr,
                    AddSurveyPoint, DelSurveyPoint, DelAllSurveyPoint, nullptr, ParamsSurvey});
    AddActionItem(this, MenuItemBook, "MenuItemFillValueAction", FillValueAction, place);
}
