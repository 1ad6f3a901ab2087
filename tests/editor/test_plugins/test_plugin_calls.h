#pragma once
// The record of what the test plug-in libraries were asked. It lives in a
// shared library of its own that the libraries and the test both use, so
// every loaded copy of a test plug-in writes to the one record the test
// reads.

#include <set>
#include <string>
#include <vector>

// The calls in the order they came, each "<library file stem>.<export>",
// e.g. "good.KelvoSoftPluginInit".
std::vector<std::string>& TestPluginCalls();

// The file stem of the library that holds the address Self.
std::string TestPluginStem(const void* Self);

// Notes a call of Export in the library that holds Self.
void NoteTestPluginCall(const void* Self, const char* Export);

// How often the library Stem was asked for Export.
int TestPluginCallCount(const std::string& Stem, const char* Export);

// The file stems of the libraries whose done call raises.
std::set<std::string>& FailingDoneLibraries();

// The file stems of the libraries whose start fails after they registered
// their commands.
std::set<std::string>& FailingInitLibraries();

// For each command the test plug-ins ran, whether the application's help
// handler was set during the call.
std::vector<bool>& HelpHandlerDuringCommands();
