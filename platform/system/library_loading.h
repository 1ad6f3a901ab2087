#pragma once
// Shared libraries loaded at run time (the plug-ins), by the calls a Windows
// program makes: LoadLibrary, GetProcAddress and FreeLibrary over dlopen.
//
// A loaded library's handle is its module instance (module_instances.h), so
// the id a plug-in gives for itself names the library the program loaded.
// A file that does not load (not a library, cut short, built for another
// machine, missing a symbol it needs) gives 0, and the loader's own message
// is kept for the caller's error text; nothing else happens.
//
//   const HMODULE module = LoadLibrary(FileName);
//   if (module == 0)
//       throw Exception(LibraryErrorText());
//   auto* info = reinterpret_cast<TInfoProc>(GetProcAddress(module, "KelvoSoftPluginInfo"));

#include <cstdint>
#include <string>

using HMODULE = std::uint32_t;

// Loads the library FileName with all its symbols bound at once and kept to
// itself (RTLD_NOW | RTLD_LOCAL); a relative name is taken from the current
// folder, never searched for along the library path. Loading a library
// that is loaded already counts one more use and gives the same handle.
// 0 when it does not load.
HMODULE LoadLibrary(const std::string& FileName);

// The address of the export Name of a library that LoadLibrary gave;
// nullptr when the library lacks it or Module is no loaded library.
void* GetProcAddress(HMODULE Module, const std::string& Name);

// Ends one use of Module; the library goes when its last use ends. False
// when Module is no loaded library or the loader refuses.
bool FreeLibrary(HMODULE Module);

// The message of the last of the three calls above that failed in this
// thread.
std::string LibraryErrorText();
