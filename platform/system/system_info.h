#pragma once
// Small questions the program asks of the operating system: where its own
// module lies, the user's documents folder, the clock, the tick counter and
// whether a debugger watches.
// Each has a test override so that tests see a fixed world.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/text/date_time.h"

// The full file name of the running program. The project's libraries are
// shared, so the program is the one module all of them serve.
std::string ModuleFileName();

// The full file name of the program or library that holds the given code or
// data address (a plug-in passes an address of its own); empty if none does.
std::string ModuleFileNameOf(const void* address);

// The folder of ModuleFileName(), ending with "/".
std::string ProgramFolder();

// Replaces the module's file name (and so its folder); nullopt restores it.
void SetModuleFileNameOverride(std::optional<std::string> fileName);

// The user's documents folder (the home folder when it has none), without
// a trailing "/".
std::string DocumentsFolder();

// Replaces the documents folder; nullopt restores it.
void SetDocumentsFolderOverride(std::optional<std::string> folder);

// The local date and time.
TDateTime Now();

// Replaces the clock; an empty function restores it.
void SetNowOverride(std::function<TDateTime()> now);

// Milliseconds since the system started, wrapping at 2^32.
std::uint32_t TickCount();

// Replaces the tick counter; an empty function restores it.
void SetTickCountOverride(std::function<std::uint32_t()> tickCount);

// Milliseconds since the system started, in 64 bits: the same clock as
// TickCount without its wrap, for deadlines that must not expire early.
std::int64_t TickCount64();

// Replaces the 64-bit tick counter; an empty function restores it.
void SetTickCount64Override(std::function<std::int64_t()> tickCount);

// Whether a debugger is attached to the process now.
bool IsDebuggerPresent();

// Whether this is a developer's run (a debugger was attached when first
// asked); switches on checks meant for developers. Asked once, then kept.
bool IsDevelopmentRun();

// Replaces the answer of both questions above; nullopt restores them.
void SetDebuggerPresentOverride(std::optional<bool> present);

// Shows Text to an attached debugger (on its standard error); without a
// debugger the text goes nowhere.
void OutputDebugText(const std::string& text);

// Replaces the debugger output, e.g. to collect it in tests; an empty
// function restores it.
void SetDebugOutputOverride(std::function<void(const std::string&)> output);

// The machine's physical memory in bytes.
std::uint64_t TotalPhysicalMemory();

// Replaces the memory size; nullopt restores it.
void SetTotalPhysicalMemoryOverride(std::optional<std::uint64_t> bytes);

// The per-user folder for state the program keeps between runs (its log when
// the program's folder is not writable): $XDG_STATE_HOME, else
// ~/.local/state, with the subfolder KelvoSurvey; ends with "/". The folder is
// not created here.
std::string UserStateFolder();
