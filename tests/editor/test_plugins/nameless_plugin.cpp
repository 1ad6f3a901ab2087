// A test plug-in without a description export: it starts (registering
// nothing) only when the cache says it is enabled.

#include "test_plugin_calls.h"

#include "typelib/plugin_exports.h"

namespace {

const void* Self() { return reinterpret_cast<const void*>(&KelvoSoftPluginInit); }

} // namespace

int32_t KelvoSoftPluginInit(IUnknown*)
{
    NoteTestPluginCall(Self(), PluginInitExport);
    return 1;
}

void KelvoSoftPluginDone() { NoteTestPluginCall(Self(), PluginDoneExport); }
