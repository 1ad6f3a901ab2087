/*
 * Answers questions about the process and machine from the operating system, unless a test
 * override is set. All overrides live in one shared TOverrides instance guarded by its mutex.
 * Function overrides are copied under the lock and called only after it is released. With no
 * override set, each query falls back to /proc, the dynamic loader, Qt's standard paths, sysconf
 * or the clocks.
 */
#include "platform/system/system_info.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <dlfcn.h>
#include <unistd.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>

namespace {

struct TOverrides {
    std::mutex lock;
    std::optional<std::string> moduleFileName;
    std::optional<std::string> documentsFolder;
    std::function<TDateTime()> now;
    std::function<std::uint32_t()> tickCount;
    // Whether tickCount is set, read without the lock: loops read the tick
    // count once per item, and an unset override must cost them nothing.
    std::atomic<bool> tickCountSet = false;
    std::function<std::int64_t()> tickCount64;
    std::optional<bool> debuggerPresent;
    std::function<void(const std::string&)> debugOutput;
    std::optional<std::uint64_t> physicalMemory;
};

TOverrides& Overrides()
{
    static TOverrides overrides;
    return overrides;
}

// A tracer (debugger) shows as a non-zero TracerPid in the process status.
bool QueryTracer()
{
    // Reads the status file line by line; a missing file or missing line gives false, and
    // "TracerPid:\t1234" gives true because strtol skips the blanks.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        const std::string key = "TracerPid:";
        if (line.compare(0, key.size(), key) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10) != 0;
    }
    return false;
}

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

std::string ModuleFileName()
{
    {
        std::lock_guard guard(Overrides().lock);
        if (Overrides().moduleFileName)
            return *Overrides().moduleFileName;
    }
    // /proc/self/exe is a symbolic link whose target is the full path of the running executable.
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().toStdString();
}

std::string ModuleFileNameOf(const void* address)
{
    Dl_info info{};
    // dladdr returns 0 when no loaded object holds the address. The name it reports may be
    // relative, so it is made absolute, and a name with no file behind it gives empty.
    if (dladdr(address, &info) != 0 && info.dli_fname != nullptr) {
        QFileInfo file(QString::fromLocal8Bit(info.dli_fname));
        if (file.exists())
            return file.absoluteFilePath().toStdString();
    }
    return {};
}

std::string ProgramFolder()
{
    return WithSlash(QFileInfo(QString::fromStdString(ModuleFileName())).absolutePath().toStdString());
}

void SetModuleFileNameOverride(std::optional<std::string> fileName)
{
    std::lock_guard guard(Overrides().lock);
    Overrides().moduleFileName = std::move(fileName);
}

std::string DocumentsFolder()
{
    {
        std::lock_guard guard(Overrides().lock);
        if (Overrides().documentsFolder)
            return *Overrides().documentsFolder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The standard location may name a folder that does not exist, so only an existing folder is
    // used.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents.toStdString();
    return QDir::homePath().toStdString();
}

void SetDocumentsFolderOverride(std::optional<std::string> folder)
{
    std::lock_guard guard(Overrides().lock);
    Overrides().documentsFolder = std::move(folder);
}

TDateTime Now()
{
    std::function<TDateTime()> now;
    {
        std::lock_guard guard(Overrides().lock);
        now = Overrides().now;
    }
    if (now)
        return now();
    QDateTime local = QDateTime::currentDateTime();
    // Days since 30 December 1899 form the whole part, and the fraction of the local day the rest:
    // noon on 31 December 1899 gives 1.5.
    double days = static_cast<double>(QDate(1899, 12, 30).daysTo(local.date()));
    return days + local.time().msecsSinceStartOfDay() / 86'400'000.0;
}

void SetNowOverride(std::function<TDateTime()> now)
{
    std::lock_guard guard(Overrides().lock);
    Overrides().now = std::move(now);
}

std::uint32_t TickCount()
{
    // The atomic flag lets the usual unset case skip the mutex. Once the flag is seen set, the
    // function is still copied under the lock and checked, since it may have been cleared in
    // between.
    if (Overrides().tickCountSet.load(std::memory_order_acquire)) {
        std::function<std::uint32_t()> tickCount;
        {
            std::lock_guard guard(Overrides().lock);
            tickCount = Overrides().tickCount;
        }
        if (tickCount)
            return tickCount();
    }
    // The kernel's tick-granular clock: as coarse as the system tick count
    // and read without touching the hardware timer, a few nanoseconds.
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    auto msecs = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1'000'000u;
    // The 64-bit milliseconds are cut to 32 bits, so the count wraps every 2^32 ms, about 49.7
    // days.
    return static_cast<std::uint32_t>(msecs);
}

void SetTickCountOverride(std::function<std::uint32_t()> tickCount)
{
    std::lock_guard guard(Overrides().lock);
    // The flag is stored under the same lock as the function. A reader that sees it set then waits
    // for the lock, and so sees the matching function.
    Overrides().tickCountSet.store(static_cast<bool>(tickCount), std::memory_order_release);
    Overrides().tickCount = std::move(tickCount);
}

std::int64_t TickCount64()
{
    std::function<std::int64_t()> tickCount;
    {
        std::lock_guard guard(Overrides().lock);
        tickCount = Overrides().tickCount64;
    }
    if (tickCount)
        return tickCount();
    timespec ts{};
    // CLOCK_MONOTONIC, the finer clock, is used here rather than the coarse one.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

void SetTickCount64Override(std::function<std::int64_t()> tickCount)
{
    std::lock_guard guard(Overrides().lock);
    Overrides().tickCount64 = std::move(tickCount);
}

bool IsDebuggerPresent()
{
    {
        std::lock_guard guard(Overrides().lock);
        if (Overrides().debuggerPresent)
            return *Overrides().debuggerPresent;
    }
    return QueryTracer();
}

bool IsDevelopmentRun()
{
    {
        std::lock_guard guard(Overrides().lock);
        if (Overrides().debuggerPresent)
            return *Overrides().debuggerPresent;
    }
    // The static is set by the first call that gets here and is never asked again, so a debugger
    // attached later does not change the answer; an override still wins on each call.
    static const bool attached = QueryTracer();
    return attached;
}

void SetDebuggerPresentOverride(std::optional<bool> present)
{
    std::lock_guard guard(Overrides().lock);
    Overrides().debuggerPresent = present;
}

void OutputDebugText(const std::string& text)
{
    std::function<void(const std::string&)> output;
    {
        std::lock_guard guard(Overrides().lock);
        output = Overrides().debugOutput;
    }
    if (output) {
        output(text);
        return;
    }
    // Without an override, text is written only while a tracer is attached, checked anew on each
    // call.
    if (IsDebuggerPresent())
        std::fprintf(stderr, "%s\n", text.c_str());
}

void SetDebugOutputOverride(std::function<void(const std::string&)> output)
{
    std::lock_guard guard(Overrides().lock);
    Overrides().debugOutput = std::move(output);
}

std::string UserStateFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // The XDG rules ignore a relative path in the variable.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    // With XDG_STATE_HOME unset and home /home/u, this is /home/u/.local/state/ followed by the
    // program's subfolder.
    return WithSlash(base.toStdString()) + "KelvoSurvey/";
}

std::uint64_t TotalPhysicalMemory()
{
    {
        std::lock_guard guard(Overrides().lock);
        if (Overrides().physicalMemory)
            return *Overrides().physicalMemory;
    }
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 when it cannot tell; either value not positive gives 0.
    return pages > 0 && pageSize > 0 ? std::uint64_t(pages) * std::uint64_t(pageSize) : 0;
}

void SetTotalPhysicalMemoryOverride(std::optional<std::uint64_t> bytes)
{
    std::lock_guard guard(Overrides().lock);
    Overrides().physicalMemory = bytes;
}
