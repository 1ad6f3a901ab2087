// A test plug-in, enabled by default, with a command of every kind: an
// export (1), a task (2) and an import that raises (3). Its command calls
// note whether the program's help handler was set; its start fails after
// the registration when the test asks for it.

#include "test_plugin_calls.h"

#include "platform/text/ansi_codec.h"
#include "platform/system/application.h"
#include "platform/system/exceptions.h"
#include "platform/system/module_instances.h"
#include "platform/text/wide_string.h"
#include "typelib/editor_interface.h"
#include "typelib/plugin_exports.h"

namespace {

const void* Self() { return reinterpret_cast<const void*>(&KelvoSoftPluginInit); }

} // namespace

void KelvoSoftPluginInfo(const char**, const char** Name, const char**, const char**, const char**, int32_t*,
                         int32_t* Flags)
{
    NoteTestPluginCall(Self(), PluginInfoExport);
    static const std::string name = Utf8ToAnsi("Модуль команд");
    *Name = name.c_str();
    *Flags = 1;
}

int32_t KelvoSoftPluginInit(IUnknown* Host)
{
    NoteTestPluginCall(Self(), PluginInitExport);
    const ComPtr<ISurveyEditor> editor = QueryAs<ISurveyEditor>(Host);
    const OLE_HANDLE instance = ModuleInstance(Self());
    editor->AddExportTask(Utf8ToWide("В проверочный формат..."), 1, instance);
    editor->AddTask(Utf8ToWide("Проверочная задача"), 2, instance);
    editor->AddImportTask(Utf8ToWide("Сбойный импорт..."), 3, instance);
    if (FailingInitLibraries().count(TestPluginStem(Self())) != 0)
        throw Exception("Модуль не запустился");
    return 1;
}

void KelvoSoftPluginDone() { NoteTestPluginCall(Self(), PluginDoneExport); }

void ExecuteCommand(int32_t CommandID, IUnknown*)
{
    NoteTestPluginCall(Self(), ExecuteCommandExport);
    HelpHandlerDuringCommands().push_back(bool(Application()->OnHelp));
    if (CommandID == 3)
        throw Exception("Сбой команды модуля");
}
