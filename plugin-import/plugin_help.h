#pragma once
// The plug-in's help: its own help file, found beside the library when it
// is initialised, and the help handler its two dialogs share.

#include <cstdint>
#include <string>

const std::string& PluginHelpFile();
void SetPluginHelpFile(std::string File);

// A form's help request: Command through the HTML help over the plug-in's
// help file, ContextTopic for the context and command requests, the text
// Data names (HelpText) for the others. Always handled (true, CallHelp
// false), so no other help runs.
bool PluginFormHelp(uint16_t Command, uint32_t Data, const std::string& ContextTopic, bool& CallHelp);
