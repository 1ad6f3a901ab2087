#pragma once
// Opening a document in the program the desktop associates with its kind
// (the spreadsheet program for an .xlsx), as the shell's "open" verb does.
// Tests install a hook that receives the path instead and answers whether
// a program opened it.

#include <functional>
#include <string>

using TShowDocumentHook = std::function<bool(const std::string& FileName)>;

// Opens FileName in the desktop's program for it; does not wait for it.
// False when the desktop has no program that could be started for it.
bool ShowDocument(const std::string& FileName);

// Replaces what ShowDocument does (an empty hook restores the desktop's);
// returns the hook it replaced.
TShowDocumentHook SetShowDocumentHook(TShowDocumentHook Hook);
