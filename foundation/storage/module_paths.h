#pragma once
// Where the running module (the program or a plug-in) lies.

#include <string>

// The full file name of the running module.
std::string GetModuleFileNameStr();

// Its folder, ending with the path separator.
std::string GetModuleFolder();
