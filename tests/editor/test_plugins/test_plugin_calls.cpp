/*
 * Holds the test record shared by the test plug-ins and the test: each accessor returns a
 * function-local static that is built on first use, so every caller sees one container.
 * NoteTestPluginCall appends "<stem>.<export>", taking the file stem of the module that holds the
 * given address, and TestPluginCallCount counts entries equal to that string.
 */
#include "test_plugin_calls.h"

#include "platform/system/system_info.h"

#include <algorithm>
#include <filesystem>

std::vector<std::string>& TestPluginCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

std::string TestPluginStem(const void* self) { return std::filesystem::path(ModuleFileNameOf(self)).stem().string(); }

void NoteTestPluginCall(const void* self, const char* exportName)
{
    TestPluginCalls().push_back(TestPluginStem(self) + "." + exportName);
}

int TestPluginCallCount(const std::string& stem, const char* exportName)
{
    return int(std::count(TestPluginCalls().begin(), TestPluginCalls().end(), stem + "." + exportName));
}

std::set<std::string>& FailingDoneLibraries()
{
    static std::set<std::string> libraries;
    return libraries;
}

std::set<std::string>& FailingInitLibraries()
{
    static std::set<std::string> libraries;
    return libraries;
}

std::vector<bool>& HelpHandlerDuringCommands()
{
    static std::vector<bool> seen;
    return seen;
}
