// A test plug-in that does everything right: it describes itself (enabled
// by default, with help of its own), registers two import commands when it
// starts, and ends quietly unless the test asks its done call to raise.

#include "test_plugin_calls.h"

#include "platform/text/ansi_codec.h"
#include "platform/system/exceptions.h"
#include "platform/system/module_instances.h"
#include "platform/text/wide_string.h"
#include "typelib/editor_interface.h"
#include "typelib/plugin_exports.h"

namespace {

const void* Self() { return reinterpret_cast<const void*>(&KelvoSoftPluginInit); }

} // namespace

void KelvoSoftPluginInfo(const char** Reserved, const char** Name, const char** Description, const char** Copyright,
                         const char** RequiredPlugins, int32_t* ImageIndex, int32_t* Flags)
{
    NoteTestPluginCall(Self(), PluginInfoExport);
    static const std::string name = Utf8ToAnsi("Проверочный модуль");
    static const std::string description = Utf8ToAnsi("Импорт из проверочного формата");
    *Reserved = "";
    *Name = name.c_str();
    *Description = description.c_str();
    *Copyright = "KelvoSoft";
    *RequiredPlugins = "KelvoSurveyImport";
    *ImageIndex = 7;
    *Flags = 1;
}

int32_t KelvoSoftPluginInit(IUnknown* Host)
{
    NoteTestPluginCall(Self(), PluginInitExport);
    const ComPtr<ISurveyEditor> editor = QueryAs<ISurveyEditor>(Host);
    if (!editor)
        return 0;
    const OLE_HANDLE instance = ModuleInstance(Self());
    editor->AddImportTask(Utf8ToWide("Из проверочного формата..."), 1, instance);
    editor->AddImportTask(Utf8ToWide("Из второго проверочного формата..."), 2, instance);
    return 1;
}

void KelvoSoftPluginDone()
{
    NoteTestPluginCall(Self(), PluginDoneExport);
    if (FailingDoneLibraries().count(TestPluginStem(Self())) != 0)
        throw Exception("Сбой завершения модуля");
}

extern "C" void KelvoSoftPluginHelp() {}

void ExecuteCommand(int32_t, IUnknown*) { NoteTestPluginCall(Self(), ExecuteCommandExport); }
