#include "editor/program/plugin_manager.h"

#include "foundation/storage/storage_manager.h"
#include "platform/files/file_dates.h"
#include "platform/system/registry.h"
#include "platform/system/system_info.h"
#include "platform/text/text_case.h"
#include "typelib/editor_interface.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The keys on the skip list.
std::vector<std::string> SkippedKeys()
{
    TRegistry registry;
    if (!registry.OpenKeyReadOnly(ApplicationRegistryKey() + "DisabledPlugins"))
        return {};
    return registry.GetValueNames();
}

// Whether List holds Text, letter case aside.
bool ContainsText(const std::vector<std::string>& list, const std::string& text)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& item) { return AnsiCompareText(item, text) == 0; });
}

} // namespace

TPluginManager::TPluginManager() = default;

TPluginManager::~TPluginManager() = default;

void TPluginManager::LoadPlugins()
{
    const std::vector<std::string> skipped = SkippedKeys();
    const std::string extension = "." + Extension;
    std::error_code error;
    for (fs::directory_iterator it(ProgramFolder(), error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        // A file that vanished or cannot be asked about is passed over.
        std::error_code fileError;
        if (!entry.is_regular_file(fileError) || AnsiCompareText(entry.path().extension().string(), extension) != 0)
            continue;
        // A full path already: the program's folder is one.
        const std::string file = entry.path().string();
        const std::string key = PluginRegistryKey(file);
        // A second scan finds the plug-ins of the first: they are known
        // already and must not be started again.
        const bool known = std::any_of(Plugins.begin(), Plugins.end(),
                                       [&](const auto& plugin) { return plugin->GetRegistryKey() == key; });
        if (known || ContainsText(skipped, key))
            continue;
        // The size and time as the cache keeps them: 32 bits each.
        const auto size = int32_t(uint32_t(entry.file_size(fileError)));
        auto plugin = std::make_unique<TPlugin>(file, *this, size, FileAge(file));
        plugin->FoundInFolder = true;
        Plugins.push_back(std::move(plugin));
        if (Plugins.back()->Enabled)
            Plugins.back()->Initialize();
    }
}

void TPluginManager::UnloadAll()
{
    for (const auto& plugin : Plugins)
        plugin->Finalize();
    Plugins.clear();
}
