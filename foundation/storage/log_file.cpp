#include "foundation/storage/log_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/file.h>

#include <cstdio>
#include <mutex>

#include "foundation/storage/module_paths.h"
#include "foundation/numbers/plural_form.h"
#include "platform/text/ansi_codec.h"
#include "platform/system/exceptions.h"
#include "platform/system/system_info.h"

std::atomic<std::uint8_t> LogLevel{0};

namespace {

// The log's state, guarded by Lock; Disabled is also read without it.
struct TLogState {
    std::mutex Lock;
    std::optional<std::string> FileNameOverride;
    std::atomic<bool> Disabled{false};
    // Character 1 never comes as a message, so every first message is new.
    std::string LastMessage{"\x01"};
    qint64 LastLinePosition = 0;
    int RepeatCount = 0;
};

TLogState& State()
{
    static TLogState state;
    return state;
}

std::string TimeStamp()
{
    TDateTimeParts t = DecodeDateTime(Now());
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d.%03d",
        t.Day, t.Month, t.Year, t.Hour, t.Minute, t.Second, t.Millisecond);
    return text;
}

std::string RepeatNote(int count)
{
    return " (сообщение повторилось " + std::to_string(count) + " "
        + ChoosePluralForm(count, "раз", "раза", "раз") + ")";
}

// Holds an exclusive lock on the open log so that another running copy of
// the program waits instead of writing into the same lines.
class TFileLock {
public:
    explicit TFileLock(int handle) : handle_(handle), locked_(flock(handle, LOCK_EX) == 0) {}
    ~TFileLock()
    {
        if (locked_)
            flock(handle_, LOCK_UN);
    }
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;
    bool Locked() const { return locked_; }

private:
    int handle_;
    bool locked_;
};

std::string LogFileName(const TLogState& state)
{
    if (state.FileNameOverride)
        return *state.FileNameOverride;
    QFileInfo module(QString::fromStdString(GetModuleFileNameStr()));
    QString name = module.completeBaseName() + QStringLiteral(".log");
    QFileInfo beside(module.dir(), name);
    bool writable = beside.exists() ? beside.isWritable() : QFileInfo(module.absolutePath()).isWritable();
    if (writable)
        return beside.absoluteFilePath().toStdString();
    QString folder = QString::fromStdString(UserStateFolder());
    QDir().mkpath(folder);
    return (folder + name).toStdString();
}

// Appends Message's line to the file, or rewrites the line of the last
// message when Message repeats it; false when the file failed.
bool WriteToFile(TLogState& state, const std::string& message)
{
    QFile file(QString::fromStdString(LogFileName(state)));
    if (!file.open(QIODevice::ReadWrite))
        return false;
    TFileLock lock(file.handle());
    if (!lock.Locked() || !file.seek(file.size()))
        return false;
    std::string line;
    if (message != state.LastMessage) {
        state.LastMessage = message;
        state.LastLinePosition = file.size();
        state.RepeatCount = 1;
        line = TimeStamp() + ": " + message;
    } else {
        if (message.empty())
            return true;
        if (state.LastLinePosition >= 0) {
            if (!file.resize(state.LastLinePosition) || !file.seek(state.LastLinePosition))
                return false;
        }
        ++state.RepeatCount;
        line = TimeStamp() + ": " + message + RepeatNote(state.RepeatCount);
    }
    std::string bytes = Utf8ToAnsi(line) + "\r\n";
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        return false;
    return file.flush();
}

} // namespace

std::string GetLogFileName()
{
    TLogState& state = State();
    std::lock_guard guard(state.Lock);
    return LogFileName(state);
}

void WriteLog(const std::string& message, std::uint8_t level)
{
    if (level > LogLevel.load())
        return;
    OutputDebugText(message);
    TLogState& state = State();
    if (state.Disabled.load())
        return;
    std::lock_guard guard(state.Lock);
    // Without a working file the log still reaches the debugger; a message
    // about it would have nowhere to go.
    if (!WriteToFile(state, message))
        state.Disabled.store(true);
}

void WriteLogFmt(const std::string& pattern, std::initializer_list<FormatArg> args, std::uint8_t level)
{
    if (level > LogLevel.load())
        return;
    std::string message;
    try {
        message = Format(pattern, args);
    } catch (const EConvertError& e) {
        // Logging must not break the caller's operation; the error text
        // still tells which pattern was wrong.
        message = e.Message;
    }
    WriteLog(message, level);
}

void SetLogFileNameOverride(std::optional<std::string> fileName)
{
    TLogState& state = State();
    std::lock_guard guard(state.Lock);
    state.FileNameOverride = std::move(fileName);
    state.Disabled.store(false);
    state.LastMessage = "\x01";
    state.LastLinePosition = 0;
    state.RepeatCount = 0;
}
