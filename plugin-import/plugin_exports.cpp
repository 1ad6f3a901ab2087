// The exports of the import plug-in library, looked up by name by the
// program that loads it.

#include "platform/text/ansi_codec.h"
#include "platform/com/com_ptr.h"
#include "platform/system/html_help.h"
#include "platform/system/module_instances.h"
#include "platform/system/system_info.h"
#include "platform/text/wide_string.h"
#include "plugin-import/book_access.h"
#include "plugin-import/import_commands.h"
#include "plugin-import/plugin_help.h"
#include "typelib/editor_interface.h"
#include "typelib/plugin_exports.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// The editor the library was initialised with; released when the library
// is unloaded.
ComPtr<ISurveyEditor>& HostEditor()
{
    static ComPtr<ISurveyEditor> editor;
    return editor;
}

} // namespace

void KelvoSoftPluginInfo(const char** Reserved, const char** Name, const char** Description, const char** Copyright,
                         const char** RequiredPlugins, int32_t* ImageIndex, int32_t* Flags)
{
    // The texts reach the host in windows-1251 and live as long as the
    // library.
    static const std::string name = Utf8ToAnsi("Импорот данных в геодезический редактор");
    static const std::string description =
        Utf8ToAnsi("Импорот данных в геодезический редактор из форматов электронных тахеометров");
    *Reserved = "";
    *Name = name.c_str();
    *Description = description.c_str();
    *Copyright = "KelvoSoft";
    *RequiredPlugins = "";
    *ImageIndex = -1;
    // Enabled by default, no restart needed.
    *Flags = 1;
}

int32_t KelvoSoftPluginInit(IUnknown* Host)
{
    ComPtr<ISurveyEditor> editor = QueryAs<ISurveyEditor>(Host);
    if (!editor)
        return 0;
    HostEditor() = editor;
    // The library shares the host's application object, so its dialogs
    // belong to the host's window already; the handle is still asked for,
    // as a host that cannot give it must stop the initialisation.
    OleGet(editor, &ISurveyEditor::Get_ApplicationHandle);
    const auto self = reinterpret_cast<const void*>(&KelvoSoftPluginInit);
    const OLE_HANDLE instance = ModuleInstance(self);
    for (const TImportCommand& command : ImportCommands)
        OleCall(editor, &ISurveyEditor::AddImportTask, Utf8ToWide(command.Caption), command.CommandID, instance);
    const std::filesystem::path library = ModuleFileNameOf(self);
    SetPluginHelpFile(FindHelpFile(library.parent_path().string()));
    return -1;
}

void KelvoSoftPluginDone() {}

void ExecuteCommand(int32_t CommandID, IUnknown* Editor)
{
    const ComPtr<ISurveyEditor> editor = QueryAs<ISurveyEditor>(Editor);
    if (editor)
        RunImportCommand(CommandID, editor.Get());
}
