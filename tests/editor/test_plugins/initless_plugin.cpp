// A test plug-in, enabled by default, without a start export.

#include "test_plugin_calls.h"

#include "platform/text/ansi_codec.h"
#include "typelib/plugin_exports.h"

namespace {

// This library has no start export, so Self takes the address of the info export to find the
// library's file stem.
const void* Self() { return reinterpret_cast<const void*>(&KelvoSoftPluginInfo); }

} // namespace

void KelvoSoftPluginInfo(const char**, const char** Name, const char**, const char**, const char**, int32_t*,
                         int32_t* Flags)
{
    NoteTestPluginCall(Self(), PluginInfoExport);
    // Static, so the pointer handed out through Name stays valid after the call returns.
    static const std::string name = Utf8ToAnsi("Модуль без запуска");
    *Name = name.c_str();
    *Flags = 1;
}

void KelvoSoftPluginDone() { NoteTestPluginCall(Self(), PluginDoneExport); }
