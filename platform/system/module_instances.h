#pragma once
// Module instances: the 32-bit id by which a library names itself to the
// program where a Windows library passed its module handle. The id is handed
// out once per module file and stays the same for the life of the process;
// the program maps it back to the file and so to its own loaded library.

#include <cstdint>
#include <string>

// The id of the module (program or shared library) that holds Address: a
// library passes an address of its own code. Never 0; 0 when no module
// holds Address.
std::uint32_t ModuleInstance(const void* Address);

// The full file name of the module Instance names; empty for 0 and for ids
// never handed out.
std::string ModuleInstanceFileName(std::uint32_t Instance);
