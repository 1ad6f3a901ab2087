/*
 * Describes and runs one plug-in library. The constructor reads its description from the registry
 * cache through ReadRegistryInfo. When the cached size, time or name do not fit, QueryInfo loads
 * the library, asks its info export and rewrites the cache. An enabled plug-in is then started by
 * Initialize, which describes it again and calls the init export with the manager's editor; on
 * refusal or error it disables and unloads the plug-in through MarkFailed. Finalize calls the done
 * export and unloads, and Failed blocks every later load in the run.
 */
#include "editor/program/plugin.h"

#include "editor/program/plugin_manager.h"
#include "foundation/storage/storage_manager.h"
#include "platform/text/ansi_codec.h"
#include "platform/system/exceptions.h"
#include "platform/forms/message_dialogs.h"
#include "platform/system/registry_ini_file.h"
#include "platform/text/text_case.h"
#include "typelib/editor_interface.h"
#include "typelib/plugin_exports.h"

#include <filesystem>
#include <optional>

namespace {

std::string CacheKey() { return ApplicationRegistryKey() + "Plugins"; }

std::string SkipListKey() { return ApplicationRegistryKey() + "DisabledPlugins"; }

// One more than Value, wrapping: a cached value never equals it.
int32_t NextValue(int32_t value) { return int32_t(uint32_t(value) + 1u); }

// A text the library gave, in the program's UTF-8; none gives "".
std::string LibraryText(const char* text) { return text ? AnsiToUtf8(text) : std::string(); }

// The export Name of Module as a function of type TProc; null when the
// library lacks it.
template <class TProc>
TProc Export(HMODULE module, const char* name)
{
    return reinterpret_cast<TProc>(GetProcAddress(module, name));
}

} // namespace

// Example: "C:\Prog\Imp.pls" becomes "C__PROG_IMP.PLS".
std::string PluginRegistryKey(const std::string& fileName)
{
    std::string key = AnsiUpperCase(fileName);
    for (char& c : key)
        if (c == ':' || c == '\\')
            c = '_';
    return key;
}

// FileName is made absolute and normalised first, because ShortName and the registry key are both
// derived from it.
TPlugin::TPlugin(const std::string& fileName, TPluginManager& manager, int32_t fileSize, int32_t fileTime)
    : Manager(manager), FileName(std::filesystem::absolute(fileName).lexically_normal().string()),
      ShortName(std::filesystem::path(FileName).stem().string()), FileSize(fileSize), FileTime(fileTime)
{
    ReadRegistryInfo(false);
}

TPlugin::~TPlugin() { Finalize(); }

std::string TPlugin::GetRegistryKey() const { return PluginRegistryKey(FileName); }

void TPlugin::ReadRegistryInfo(bool noInitialize)
{
    const std::string key = GetRegistryKey();
    // These start out different from the file's values, so a library without a cache section is
    // always asked: a FileSize of 1000 gives 1001, and INT32_MAX wraps to INT32_MIN.
    int32_t cachedSize = NextValue(FileSize);
    int32_t cachedTime = NextValue(FileTime);
    bool enabledGiven = false;
    {
        TRegIniFile cache(CacheKey());
        // A cache that cannot be read is as good as none: the library
        // describes itself instead.
        try {
            if (cache.KeyExists(key)) {
                Name = cache.ReadString(key, "Name", "");
                Description = cache.ReadString(key, "Description", "");
                Copyright = cache.ReadString(key, "Copyright", "");
                RequiredPlugins = cache.ReadString(key, "RequiredPlugins", "");
                ImageIndex = cache.ReadInteger(key, "ImageIndex", -1);
                const std::string enabled = cache.ReadString(key, "Enabled", "");
                // A stored Enabled value is the user's choice, which the library's own flags may
                // then not override.
                enabledGiven = !enabled.empty();
                Enabled = enabled == "1";
                HasHelp = cache.ReadBool(key, "HasHelp", false);
                RequiresRestart = cache.ReadBool(key, "RequiresRestart", false);
                cachedSize = cache.ReadInteger(key, "FileSize", 0);
                cachedTime = cache.ReadInteger(key, "FileTime", 0);
            }
        } catch (const std::exception&) {
        }
    }
    // An empty cached name counts as no description, so the library is asked as well.
    if (cachedSize != FileSize || cachedTime != FileTime || Name.empty())
        QueryInfo(!enabledGiven);
    if (Name.empty())
        Name = DefaultPluginName;
    if (ImageIndex < 0)
        ImageIndex = DefaultPluginImageIndex;
    if (!noInitialize && Enabled)
        Initialize();
}

void TPlugin::QueryInfo(bool takeEnabledFromFlags)
{
    try {
        LoadModule();
        if (Failed)
            return;
        // Help is offered whenever the library has the help export, whether or not it has the info
        // export.
        HasHelp = GetProcAddress(Module, PluginHelpExport) != nullptr;
        if (const auto info = Export<TPluginInfoProc>(Module, PluginInfoExport)) {
            const char* reserved = nullptr;
            const char* name = nullptr;
            const char* description = nullptr;
            const char* copyright = nullptr;
            const char* required = nullptr;
            int32_t flags = 0;
            // Reset before the call, so a library that leaves the index untouched gets
            // DefaultPluginImageIndex afterwards.
            ImageIndex = -1;
            info(&reserved, &name, &description, &copyright, &required, &ImageIndex, &flags);
            Name = LibraryText(name);
            Description = LibraryText(description);
            Copyright = LibraryText(copyright);
            RequiredPlugins = LibraryText(required);
            // Flag bit 0 gives the default enablement and bit 1 whether changes need a restart;
            // flags 3 sets both.
            if (takeEnabledFromFlags)
                Enabled = (flags & 1) != 0;
            RequiresRestart = (flags & 2) != 0;
        }
        // The cache is rewritten even without an info export, so size and time match at the next
        // start.
        WriteRegistryInfo();
    } catch (...) {
        // Any exception, from the library or the registry, only marks the plug-in failed.
        Failed = true;
    }
}

void TPlugin::WriteRegistryInfo()
{
    const std::string key = GetRegistryKey();
    {
        TRegistry skipList;
        // Taking the key off the skip list lets the next scan pick the library up again.
        if (skipList.OpenKey(SkipListKey(), false))
            skipList.DeleteValue(key);
    }
    TRegIniFile cache(CacheKey());
    cache.WriteBool(key, "Enabled", Enabled);
    cache.WriteString(key, "FileName", FileName);
    cache.WriteString(key, "Name", Name);
    cache.WriteString(key, "Description", Description);
    cache.WriteString(key, "Copyright", Copyright);
    cache.WriteString(key, "RequiredPlugins", RequiredPlugins);
    cache.WriteInteger(key, "ImageIndex", ImageIndex);
    cache.WriteInteger(key, "FileSize", FileSize);
    cache.WriteInteger(key, "FileTime", FileTime);
    cache.WriteBool(key, "HasHelp", HasHelp);
    cache.WriteBool(key, "RequiresRestart", RequiresRestart);
}

void TPlugin::LoadModule()
{
    // Loading is tried at most once per run: after a failure Failed blocks it, and a loaded module
    // is reused.
    if (Failed || Module != 0)
        return;
    Module = LoadLibrary(FileName);
    if (Module == 0)
        MarkFailed();
}

void TPlugin::MarkFailed()
{
    Failed = true;
    if (Module != 0)
        FreeLibrary(Module);
    Module = 0;
}

void TPlugin::Initialize()
{
    LoadModule();
    if (Failed || Initialized)
        return;
    // The failure is handled once the library's exception object is gone,
    // as unloading the library takes its code away.
    bool refused = false;
    std::optional<std::string> error;
    try {
        QueryInfo(false);
        // The second description leaves the cache with size and time 0, so
        // the next start describes the library afresh.
        FileSize = 0;
        FileTime = 0;
        ReadRegistryInfo(true);
        // A library whose description failed is not used again.
        if (Failed)
            throw EAbort();
        const auto init = Export<TPluginInitProc>(Module, PluginInitExport);
        // An init export that returns 0 counts as a refusal, the same as a missing export.
        if (!init || init(static_cast<IUnknown*>(Manager.HostEditor.Get())) == 0)
            throw EAbort();
    } catch (const EAbort&) {
        refused = true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Неизвестная ошибка";
    }
    if (refused || error) {
        // Either way the plug-in ends up disabled and unloaded; only an exception is shown to the
        // user, with the plug-in's name and the message.
        Enabled = false;
        if (error)
            MessageDlg("Ошибка инициализации дополнительного модуля\r\r\"" + Name + "\"\r\r(" + *error + ")",
                       mtError, mbOK);
        MarkFailed();
        return;
    }
    Initialized = true;
    Enabled = true;
}

void TPlugin::Finalize()
{
    // Only an initialised library is ended, so a second call or a plug-in that never started does
    // nothing.
    if (!Initialized)
        return;
    Initialized = false;
    try {
        // A missing done export, or one that throws, marks the library failed, but it is unloaded
        // all the same.
        if (const auto done = Export<TPluginDoneProc>(Module, PluginDoneExport))
            done();
        else
            Failed = true;
    } catch (...) {
        Failed = true;
    }
    FreeLibrary(Module);
    Module = 0;
}
