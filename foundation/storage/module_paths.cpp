/*
 * Both queries forward unchanged to the platform's system information calls.
 */
#include "foundation/storage/module_paths.h"

#include "platform/system/system_info.h"

std::string GetModuleFileNameStr()
{
    return ModuleFileName();
}

std::string GetModuleFolder()
{
    return ProgramFolder();
}
