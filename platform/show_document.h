#pragma once
// Opening a document in the program the desktop associates with its kind
// (the spreadsheet program for an .xlsx), as the shell's "open" verb does.
// Tests install a hook that receives the path instead.

#include <functional>
#include <string>

using TShowDocumentHook = std::function<void(const std::string& FileName)>;

// Opens FileName in the desktop's program for it; does not wait for it.
void ShowDocument(const std::string& FileName);

// Replaces what ShowDocument does (an empty hook restores the desktop's);
// returns the hook it replaced.
TShowDocumentHook SetShowDocumentHook(TShowDocumentHook Hook);
