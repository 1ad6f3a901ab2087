#pragma once
// The functions a plug-in library exports for the program: plain C
// functions, looked up by their exact names. Texts cross in windows-1251;
// the interface pointers are the program's editor, an ISurveyEditor.

#include "platform/com/unknown.h"

#include <cstdint>

extern "C" {

// Describes the library. The caller presets the four text pointers to null;
// the library points them at zero-terminated texts that stay valid until
// the call returns (Reserved is not read). ImageIndex comes preset -1 and
// Flags 0: bit 0 = enabled unless the user said otherwise, bit 1 = the
// program must be restarted to use the library.
void KelvoSoftPluginInfo(const char** Reserved, const char** Name, const char** Description,
                         const char** Copyright, const char** RequiredPlugins, int32_t* ImageIndex,
                         int32_t* Flags);

// Starts the library with the program's editor, where it registers its
// commands; 0 refuses.
int32_t KelvoSoftPluginInit(IUnknown* Host);

// Ends the library before it is unloaded.
void KelvoSoftPluginDone();

// Runs the command the library registered as CommandID on Editor.
void ExecuteCommand(int32_t CommandID, IUnknown* Editor);

} // extern "C"

// The types through which the program calls the exports.
using TPluginInfoProc = decltype(&KelvoSoftPluginInfo);
using TPluginInitProc = decltype(&KelvoSoftPluginInit);
using TPluginDoneProc = decltype(&KelvoSoftPluginDone);
using TExecuteCommandProc = decltype(&ExecuteCommand);

// The names the exports are looked up by. A library that exports
// KelvoSoftPluginHelp has help of its own; only its presence counts.
inline constexpr const char* PluginInfoExport = "KelvoSoftPluginInfo";
inline constexpr const char* PluginInitExport = "KelvoSoftPluginInit";
inline constexpr const char* PluginDoneExport = "KelvoSoftPluginDone";
inline constexpr const char* PluginHelpExport = "KelvoSoftPluginHelp";
inline constexpr const char* ExecuteCommandExport = "ExecuteCommand";
