#include "platform/system/library_loading.h"

#include "platform/system/module_instances.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

namespace {

struct TLoaded {
    void* Handle = nullptr;
    int Uses = 0;
};

std::map<HMODULE, TLoaded>& Loaded()
{
    static std::map<HMODULE, TLoaded> loaded;
    return loaded;
}

std::mutex& LoadedLock()
{
    static std::mutex lock;
    return lock;
}

thread_local std::string LastError;

void Fail(std::string Text)
{
    LastError = std::move(Text);
}

// The loader's text of its last failure.
std::string LoaderError()
{
    const char* text = ::dlerror();
    return text ? text : "Не удалось загрузить библиотеку";
}

constexpr const char* InvalidHandleText = "Неверный дескриптор.";

constexpr unsigned char NativeClass = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;

// Whether a library file of this machine's class holds every segment it
// asks to be mapped. The loader maps segments past the end of a cut file
// and then dies of a bus error touching them, so such a file is refused
// before it is handed over. Files that are no library of this class are
// left to the loader, which refuses them itself.
bool SegmentsLieInside(const std::filesystem::path& File)
{
    std::ifstream in(File, std::ios::binary);
    ElfW(Ehdr) header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != NativeClass)
        return true;
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(in.tellg());
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phoff > size
        || std::uint64_t(header.e_phnum) * sizeof(ElfW(Phdr)) > size - header.e_phoff)
        return false;
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    in.seekg(std::streamoff(header.e_phoff));
    if (!in.read(reinterpret_cast<char*>(segments.data()), std::streamsize(segments.size() * sizeof(ElfW(Phdr)))))
        return false;
    for (const ElfW(Phdr)& segment : segments)
        if (segment.p_offset > size || segment.p_filesz > size - segment.p_offset)
            return false;
    return true;
}

} // namespace

HMODULE LoadLibrary(const std::string& FileName)
{
    if (FileName.empty()) {
        Fail("Не указано имя библиотеки");
        return 0;
    }
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(FileName, error);
    if (error) {
        Fail(error.message());
        return 0;
    }
    if (!SegmentsLieInside(path)) {
        Fail(path.string() + ": файл библиотеки обрезан или поврежден");
        return 0;
    }
    ::dlerror();
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        Fail(LoaderError());
        return 0;
    }
    // The dynamic section lies inside the library, so the module table
    // finds the library's file from it.
    link_map* map = nullptr;
    const HMODULE module = ::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map ? ModuleInstance(map->l_ld) : 0;
    if (module == 0) {
        Fail(LoaderError());
        ::dlclose(handle);
        return 0;
    }
    const std::lock_guard guard(LoadedLock());
    TLoaded& loaded = Loaded()[module];
    loaded.Handle = handle;
    ++loaded.Uses;
    return module;
}

void* GetProcAddress(HMODULE Module, const std::string& Name)
{
    void* handle = nullptr;
    {
        const std::lock_guard guard(LoadedLock());
        const auto found = Loaded().find(Module);
        if (found != Loaded().end())
            handle = found->second.Handle;
    }
    if (!handle) {
        Fail(InvalidHandleText);
        return nullptr;
    }
    ::dlerror();
    void* address = ::dlsym(handle, Name.c_str());
    if (!address)
        Fail(LoaderError());
    return address;
}

bool FreeLibrary(HMODULE Module)
{
    void* handle = nullptr;
    {
        const std::lock_guard guard(LoadedLock());
        const auto found = Loaded().find(Module);
        if (found == Loaded().end()) {
            Fail(InvalidHandleText);
            return false;
        }
        handle = found->second.Handle;
        if (--found->second.Uses == 0)
            Loaded().erase(found);
    }
    ::dlerror();
    if (::dlclose(handle) != 0) {
        Fail(LoaderError());
        return false;
    }
    return true;
}

std::string LibraryErrorText()
{
    return LastError;
}
