// Plug-ins of the program's folder, their commands in the window's menus,
// and the window's automation object.

#include "editor/window/geodesy_book_form.h"

#include "controls/images/kelvo_image_indices.h"
#include "editor/window/menu_building.h"
#include "editor/program/plugin_manager.h"
#include "editor/window/survey_editor_object.h"
#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/system/library_loading.h"
#include "platform/forms/menus.h"
#include "platform/system/module_instances.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"
#include "typelib/plugin_exports.h"

#include <array>

namespace {

// The designed items of one menu, named Prefix1, Prefix2...: each runs its
// command's action.
template <size_t N>
void AddDesignedItems(TComponent* Owner, TMenuItem* Parent, const std::string& Prefix,
                      const std::array<TAction*, N>& Actions)
{
    // Item names count from 1, so Actions[0] becomes Prefix followed by "1", for example
    // "MenuImportItem1".
    for (size_t i = 0; i < N; ++i)
        AddActionItem(Owner, Parent, Prefix + std::to_string(i + 1), Actions[i]);
}

// A drop-down button of the main tool bar that opens Menu.
TToolButton* AddDropDownButton(TGeodesyBookForm& Form, const std::string& Name, const std::string& Hint,
                               TPopupMenu* Menu, int Image)
{
    auto* button = new TToolButton(&Form);
    button->SetName(Name);
    button->SetParent(Form.ToolBar1);
    // With the drop-down style the button shows an arrow that opens DropdownMenu.
    button->SetStyle(tbsDropDown);
    button->SetDropdownMenu(Menu);
    button->SetHint(Hint);
    button->SetImageIndex(Image);
    return button;
}

// A plug-in item: owned by Parent and appended to it; the caption "-"
// makes a separator.
void AddPluginMenuItem(TMenuItem* Parent, const std::string& Caption, int Tag, TNotifyEvent OnClick)
{
    // Tag holds the index into PluginCommands that PluginCommandClick reads back; separators get
    // -1, which that method rejects.
    auto* item = new TMenuItem(Parent);
    item->SetCaption(Caption);
    item->OnClick = std::move(OnClick);
    item->Tag = Tag;
    Parent->Add(item);
}

// Frees the items of Parent after its First designed ones.
void RemoveItemsFrom(TMenuItem* Parent, int First)
{
    if (Parent == nullptr)
        return;
    // Items go from the end, so the designed ones at the front keep their places; First = 0
    // empties the whole menu.
    while (Parent->Count() > First)
        delete Parent->Items(Parent->Count() - 1);
}

} // namespace

void TGeodesyBookForm::CreatePluginMenuBar()
{
    // The same designed actions fill both the tool bar's drop-down and the Импорт submenu of the
    // File menu; DesignedImportItems is also the count CreatePluginMenus keeps when it rebuilds.
    const std::array<TAction*, DesignedImportItems> importActions{ImportAction1, ImportAction2, ImportAction3};
    PopupMenuImport = new TPopupMenu(this);
    PopupMenuImport->SetName("PopupMenuImport");
    AddDesignedItems(this, PopupMenuImport->Items(), "PopupMenuImportItem", importActions);
    MenuImport = AddMenuItem(this, MenuItemFile, "MenuImport", "Импорт");
    AddDesignedItems(this, MenuImport, "MenuImportItem", importActions);
    // The button opens PopupMenuImport; the main menu's submenu is a separate item tree that runs
    // the same actions.
    ToolButton57 = AddDropDownButton(*this, "ToolButton57", "Импорт данных из файлов приборов", PopupMenuImport,
                                     kiFolderOpen);

    PopupMenuExport = new TPopupMenu(this);
    PopupMenuExport->SetName("PopupMenuExport");
    const std::array<TAction*, DesignedExportItems> exportActions{ExcelExportAction, ExportAction2, ExportAction3,
                                                                     ExportAction4};
    AddDesignedItems(this, PopupMenuExport->Items(), "PopupMenuExportItem", exportActions);
    MenuExport = AddMenuItem(this, MenuItemFile, "MenuExport", "Экспорт");
    AddDesignedItems(this, MenuExport, "MenuExportItem", exportActions);
    ToolButton54 = AddDropDownButton(*this, "ToolButton54", "Экспорт данных", PopupMenuExport, kiDocument);

    // "?" stays the last item of the main menu.
    TasksMenu = AddMenuItem(this, MainMenu->Items(), "TasksMenu", "Задачи", MainMenu->Items()->IndexOf(MenuItemHelp));
    // Stays hidden until CreatePluginMenus finds a command of kind 2.
    TasksMenu->SetVisible(false);
}

ComPtr<ISurveyEditor> TGeodesyBookForm::GetSurveyEditor()
{
    // Later calls return the object made on the first call instead of making another one.
    if (SurveyEditor != nullptr)
        return ComPtr<ISurveyEditor>(SurveyEditor);
    const ComPtr<TCSurveyEditor> made = MakeComObject<TCSurveyEditor>();
    SurveyEditor = made.Get();
    return ComPtr<ISurveyEditor>(SurveyEditor);
}

void TGeodesyBookForm::CreatePluginMenus()
{
    // A later run (the editor opened again) builds every group afresh.
    RemoveItemsFrom(PopupMenuImport->Items(), DesignedImportItems);
    RemoveItemsFrom(MenuImport, DesignedImportItems);
    RemoveItemsFrom(PopupMenuExport->Items(), DesignedExportItems);
    RemoveItemsFrom(MenuExport, DesignedExportItems);
    // TasksMenu holds only plug-in items, so it is emptied from 0.
    RemoveItemsFrom(TasksMenu, 0);

    // One handler serves every plug-in item; the clicked item's Tag tells PluginCommandClick which
    // command to run.
    const TNotifyEvent click = [this](TObject* sender) { PluginCommandClick(sender); };
    const auto addToGroup = [&](TPopupMenu* Popup, TMenuItem* MenuItem, int Designed, const TPluginComand& Command,
                                int Index) {
        // A group that still has only its designed items gets a separator first, so each group has
        // one separator, before its first plug-in command. For example, with 3 designed import
        // items the first import command adds the 4th item, the separator, and then the 5th, the
        // command.
        if (Popup->Items()->Count() == Designed) {
            AddPluginMenuItem(Popup->Items(), "-", -1, nullptr);
            // Only the main menu's copy is skipped when its submenu is null; the popup is always
            // filled.
            if (MenuItem != nullptr)
                AddPluginMenuItem(MenuItem, "-", -1, nullptr);
        }
        AddPluginMenuItem(Popup->Items(), Command.Name, Index, click);
        if (MenuItem != nullptr)
            AddPluginMenuItem(MenuItem, Command.Name, Index, click);
    };
    // The position i becomes the item's Tag, so tags index PluginCommands directly.
    for (size_t i = 0; i < PluginCommands.size(); ++i) {
        const TPluginComand& command = PluginCommands[i];
        // Kind 0 goes to the import group, 1 to export and 2 to Задачи, which is shown once it
        // gets an item; any other kind gets no menu item.
        switch (command.Kind) {
        case 0:
            addToGroup(PopupMenuImport, MenuImport, DesignedImportItems, command, int(i));
            break;
        case 1:
            addToGroup(PopupMenuExport, MenuExport, DesignedExportItems, command, int(i));
            break;
        case 2:
            if (TasksMenu != nullptr) {
                TasksMenu->SetVisible(true);
                AddPluginMenuItem(TasksMenu, command.Name, int(i), click);
            }
            break;
        default:
            break;
        }
    }
}

void TGeodesyBookForm::PluginCommandClick(TObject* Sender)
{
    const auto* item = dynamic_cast<const TMenuItem*>(Sender);
    // Rejects senders that are not menu items, and tags outside PluginCommands, such as the -1 of
    // separators.
    if (item == nullptr || item->Tag < 0 || size_t(item->Tag) >= PluginCommands.size())
        return;
    // The command is taken by value, so the copy used below does not refer into PluginCommands.
    const TPluginComand command = PluginCommands[size_t(item->Tag)];
    // Only a plug-in the manager holds loaded and started runs commands: a
    // library that failed or went is never called into.
    const std::string library = ModuleInstanceFileName(command.Instance);
    TExecuteCommandProc execute = nullptr;
    // A plug-in matches by its module's file name, not by its handle, and only when it is
    // initialized and has a module.
    for (const auto& plugin : PluginManager->Plugins)
        if (!library.empty() && plugin->Initialized && plugin->Module != 0
            && ModuleInstanceFileName(plugin->Module) == library) {
            // GetProcAddress gives null when the library has no such export, and then nothing
            // runs.
            execute = reinterpret_cast<TExecuteCommandProc>(GetProcAddress(plugin->Module, ExecuteCommandExport));
            break;
        }
    if (execute == nullptr)
        return;

    // The plug-in shows its own help while its command runs.
    TApplication& application = *Application();
    // Clearing OnHelp keeps the window's help handler out of the way while the command runs.
    application.OnHelp = nullptr;
    ComPtr<ISurveyEditor> editor = GetSurveyEditor();
    // The destructor runs whenever the method leaves, also when execute throws, so the window's
    // help handler comes back and the local editor reference is released in every case.
    struct TRestore {
        TGeodesyBookForm& Form;
        TApplication& Application;
        ComPtr<ISurveyEditor>& Editor;
        ~TRestore()
        {
            Application.OnHelp = [&Form = Form](uint16_t Command, uint32_t Data, bool& CallHelp) {
                return Form.ApplicationHelp(Command, Data, CallHelp);
            };
            Editor.Reset();
        }
    } restore{*this, application, editor};
    // The plug-in gets the raw interface; the reference held in editor lasts until the method
    // returns.
    execute(command.CommandID, editor.Get());
}
