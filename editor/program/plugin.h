#pragma once
// TPlugin: one plug-in library of the program's folder. It is described
// from the registry cache or, when the cache does not match the file, by
// asking the library, and initialised with the manager's editor when it is
// enabled.
//
// The cache lies under ApplicationRegistryKey() + "Plugins", one section per
// library named by PluginRegistryKey, every value as text: "Enabled",
// "FileName", "Name", "Description", "Copyright", "RequiredPlugins",
// "ImageIndex", "FileSize", "FileTime", "HasHelp", "RequiresRestart". The
// value names of ApplicationRegistryKey() + "DisabledPlugins" are the keys
// of libraries the scan skips.
//
// Every call into the library is guarded: a library that does not load or
// whose call fails is marked Failed and is not used again in this run.

#include "controls/images/kelvo_image_indices.h"
#include "platform/system/library_loading.h"

#include <cstdint>
#include <string>

class TPluginManager;

// The name shown for a library that names itself not.
inline constexpr const char* DefaultPluginName = "Дополнительный модуль";

// The image of a library that gives none.
inline constexpr int32_t DefaultPluginImageIndex = kiPlugin;

// The cache key of the library FileName (a full path): the path in
// capitals with every ":" and "\" made "_"; "/" stays, as a plain character
// of the one key name ("/opt/kelvo/Imp.pls" gives "/OPT/KELVO/IMP.PLS").
std::string PluginRegistryKey(const std::string& FileName);

class TPlugin {
public:
    // Describes the library FileName found with FileSize and FileTime (the
    // packed DOS date and time), and initialises it when it is enabled.
    TPlugin(const std::string& FileName, TPluginManager& Manager, int32_t FileSize, int32_t FileTime);
    // Finalises the library; its manager's list is the one that frees it.
    ~TPlugin();
    TPlugin(const TPlugin&) = delete;
    TPlugin& operator=(const TPlugin&) = delete;

    // Reads the description from the cache, asks the library when the cache
    // does not match the file, and (unless NoInitialize) initialises an
    // enabled plug-in.
    void ReadRegistryInfo(bool NoInitialize);
    // Asks the library for its description and caches it; Enabled comes
    // from the library's flags only when TakeEnabledFromFlags.
    void QueryInfo(bool TakeEnabledFromFlags);
    // Writes the description into the cache and takes the library off the
    // skip list.
    void WriteRegistryInfo();
    void LoadModule();
    // Marks the library failed and unloads it.
    void MarkFailed();
    // Starts the library with the manager's editor; a library that raises
    // is reported in an error box, one that refuses is dropped silently.
    void Initialize();
    // Ends an initialised library and unloads it.
    void Finalize();
    std::string GetRegistryKey() const;

    TPluginManager& Manager;
    std::string FileName;   // full path
    std::string ShortName;  // file name without folder and extension
    HMODULE Module = 0;     // 0 when not loaded
    bool Failed = false;
    bool FoundInFolder = false;
    std::string Name;
    std::string Description;
    std::string Copyright;
    std::string RequiredPlugins;  // kept in the cache only
    bool HasHelp = false;
    int32_t ImageIndex = -1;
    bool Enabled = false;
    bool Initialized = false;  // started, its done call still due
    int32_t FileSize = 0;
    int32_t FileTime = 0;
    bool RequiresRestart = false;
};
