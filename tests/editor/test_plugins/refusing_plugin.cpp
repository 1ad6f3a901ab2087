// A test plug-in, enabled by default, that refuses to start.

#include "test_plugin_calls.h"

#include "platform/text/ansi_codec.h"
#include "typelib/plugin_exports.h"

namespace {

// The start export's address lies in this library, so NoteTestPluginCall records calls under this
// library's file stem.
const void* Self() { return reinterpret_cast<const void*>(&KelvoSoftPluginInit); }

} // namespace

void KelvoSoftPluginInfo(const char**, const char** Name, const char**, const char**, const char**, int32_t*,
                         int32_t* Flags)
{
    NoteTestPluginCall(Self(), PluginInfoExport);
    // Static, so the pointer given through Name outlives the call.
    static const std::string name = Utf8ToAnsi("Отказывающий модуль");
    *Name = name.c_str();
    *Flags = 1;
}

int32_t KelvoSoftPluginInit(IUnknown*)
{
    NoteTestPluginCall(Self(), PluginInitExport);
    // Returning 0 refuses the start, and nothing was registered before it.
    return 0;
}

void KelvoSoftPluginDone() { NoteTestPluginCall(Self(), PluginDoneExport); }
