#include "platform/system/module_instances.h"

#include "platform/system/system_info.h"

#include <mutex>
#include <vector>

namespace {

// The files of the modules that asked, in order: the id of a file is its
// place plus 1. Modules are few and never forgotten, as ids must not name
// another file later.
std::vector<std::string>& ModuleFiles()
{
    static std::vector<std::string> files;
    return files;
}

std::mutex& ModuleFilesLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

std::uint32_t ModuleInstance(const void* address)
{
    const std::string file = ModuleFileNameOf(address);
    if (file.empty())
        return 0;
    const std::lock_guard guard(ModuleFilesLock());
    std::vector<std::string>& files = ModuleFiles();
    for (size_t i = 0; i < files.size(); ++i)
        if (files[i] == file)
            return static_cast<std::uint32_t>(i + 1);
    files.push_back(file);
    return static_cast<std::uint32_t>(files.size());
}

std::string ModuleInstanceFileName(std::uint32_t instance)
{
    const std::lock_guard guard(ModuleFilesLock());
    const std::vector<std::string>& files = ModuleFiles();
    return instance >= 1 && instance <= files.size() ? files[instance - 1] : std::string();
}
