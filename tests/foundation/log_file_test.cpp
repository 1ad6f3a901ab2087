/*
 * Checks WriteLog and WriteLogFmt against a temporary file. The fixture replaces the clock, debug
 * output and file name, so each test sees a fixed stamp and can read the exact file contents. Each
 * line gets the stamp, is written in windows-1251 and ends in CR LF; the debug output receives the
 * original text. A message that repeats the previous one rewrites the last line with a count note.
 * Messages above LogLevel are dropped, and a file that cannot be written turns file logging off.
 * The file name comes from the module path, with the user state folder as the fallback.
 */
#include "foundation/storage/log_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text/locale_format.h"
#include "platform/system/system_info.h"

namespace {

// 29.02.2024 13:05:07.089: 45351 days after 30.12.1899.
constexpr double FixedNow = 45351.0 + (13 * 3600000.0 + 5 * 60000.0 + 7089.0) / 86'400'000.0;
// The exact prefix that FixedNow must produce on each line.
const std::string Stamp = "29.02.2024 13:05:07.089: ";

// " (сообщение повторилось " in windows-1251.
const std::string RepeatedNote =
    " (\xF1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE5 \xEF\xEE\xE2\xF2\xEE\xF0\xE8\xEB\xEE\xF1\xFC ";
// Two word forms that end the count note: counts 2 and 3 take Raza, and 5 takes Raz.
const std::string Raz = "\xF0\xE0\xE7";       // раз
const std::string Raza = "\xF0\xE0\xE7\xE0";  // раза

// Returns "<missing>" when the file cannot be opened, so a test can tell an absent file from an
// empty one.
std::string ReadFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

class LogFile : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // With the clock fixed, every line carries the same Stamp however slowly the test runs.
        SetNowOverride([] { return FixedNow; });
        SetDebugOutputOverride([this](const std::string& text) { debugged_.push_back(text); });
        SetLogFileNameOverride(path_);
        // At level 0, any message given a level of 1 or more is dropped unless a test raises
        // LogLevel.
        LogLevel = 0;
    }
    void TearDown() override
    {
        // Every override is reset here, including the module name that only some tests set, so no
        // state leaks into the next test.
        SetLogFileNameOverride(std::nullopt);
        SetDebugOutputOverride({});
        SetNowOverride({});
        SetModuleFileNameOverride(std::nullopt);
        LogLevel = 0;
    }

    QTemporaryDir folder_;
    // Members initialise in declaration order, so folder_ must stay above path_.
    const std::string path_ = folder_.filePath("KelvoSurvey.log").toStdString();
    std::vector<std::string> debugged_;
};

} // namespace

TEST_F(LogFile, LinesAreStampedAnsiTextEndedByCrLf)
{
    WriteLog("Первое");  // windows-1251: CF E5 F0 E2 EE E5
    WriteLog("second");
    EXPECT_EQ(ReadFile(path_), Stamp + "\xCF\xE5\xF0\xE2\xEE\xE5\r\n" + Stamp + "second\r\n");
    // The debug output keeps the original UTF-8 text; only the file is converted.
    EXPECT_EQ(debugged_, (std::vector<std::string>{"Первое", "second"}));
}

TEST_F(LogFile, RepeatsRewriteTheLastLineWithTheirCount)
{
    struct TCase {
        int times;
        std::string note;
    } cases[] = {
        {1, ""},
        {2, RepeatedNote + "2 " + Raza + ")"},
        {3, RepeatedNote + "3 " + Raza + ")"},
        {5, RepeatedNote + "5 " + Raz + ")"},
    };
    // Each case starts by removing the file and setting the name again, so each case writes into a
    // fresh file. The count of "again" messages becomes the number in the note; a single
    // occurrence gets no note.
    for (const TCase& c : cases) {
        QFile::remove(QString::fromStdString(path_));
        SetLogFileNameOverride(path_);
        WriteLog("first");
        for (int i = 0; i < c.times; ++i)
            WriteLog("again");
        EXPECT_EQ(ReadFile(path_), Stamp + "first\r\n" + Stamp + "again" + c.note + "\r\n") << c.times;
    }
}

TEST_F(LogFile, AnotherMessageBetweenStartsTheCountAfresh)
{
    // The note reaches 3 for the first run of A, B breaks the run, and the last A is a plain new
    // line.
    for (const char* message : {"A", "A", "A", "B", "A"})
        WriteLog(message);
    EXPECT_EQ(ReadFile(path_),
        Stamp + "A" + RepeatedNote + "3 " + Raza + ")\r\n" + Stamp + "B\r\n" + Stamp + "A\r\n");
}

TEST_F(LogFile, RepeatedEmptyMessageWritesNothingMore)
{
    WriteLog("");
    WriteLog("");
    // The second empty message counts as a repeat but adds nothing to the line.
    EXPECT_EQ(ReadFile(path_), Stamp + "\r\n");
}

TEST_F(LogFile, LinesAreAppendedToAnExistingFile)
{
    QFile file(QString::fromStdString(path_));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old\r\n");
    file.close();
    // Earlier content stays; the repeat rewrites only the line written by this run.
    WriteLog("x");
    WriteLog("x");
    EXPECT_EQ(ReadFile(path_), "old\r\n" + Stamp + "x" + RepeatedNote + "2 " + Raza + ")\r\n");
}

TEST_F(LogFile, MessageAboveTheLevelGoesNowhere)
{
    // A level-1 message with LogLevel 0 reaches neither the file nor the debug output.
    WriteLog("detail", 1);
    EXPECT_EQ(ReadFile(path_), "<missing>");
    EXPECT_TRUE(debugged_.empty());

    LogLevel = 1;
    WriteLog("detail", 1);
    EXPECT_EQ(ReadFile(path_), Stamp + "detail\r\n");
}

TEST_F(LogFile, FileThatCannotBeWrittenSwitchesFileLoggingOffQuietly)
{
    const std::string inMissingFolder = folder_.filePath("missing/KelvoSurvey.log").toStdString();
    SetLogFileNameOverride(inMissingFolder);
    // The failure is silent, and the debug output still receives both messages.
    EXPECT_NO_THROW(WriteLog("lost"));
    // Off for good: the file could now be made, but is not.
    ASSERT_TRUE(QDir(folder_.path()).mkdir("missing"));
    WriteLog("still lost");
    EXPECT_EQ(ReadFile(inMissingFolder), "<missing>");
    EXPECT_EQ(debugged_, (std::vector<std::string>{"lost", "still lost"}));
}

TEST_F(LogFile, NameFollowsTheModule)
{
    // With no name override, the log is named after the module: its extension, if any, is replaced
    // by .log.
    SetLogFileNameOverride(std::nullopt);
    const std::string bin = folder_.path().toStdString() + "/";
    SetModuleFileNameOverride(bin + "KelvoSurvey");
    EXPECT_EQ(GetLogFileName(), bin + "KelvoSurvey.log");
    SetModuleFileNameOverride(bin + "KelvoSurveyImport.pls");
    EXPECT_EQ(GetLogFileName(), bin + "KelvoSurveyImport.log");
}

TEST_F(LogFile, UnwritableProgramFolderSendsTheLogToTheUserStateFolder)
{
    SetLogFileNameOverride(std::nullopt);
    // The variable is saved so its earlier value can be restored at the end.
    std::string saved = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    const std::string state = folder_.filePath("state").toStdString();
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    // A folder that does not exist cannot be written, even by root.
    SetModuleFileNameOverride(folder_.filePath("absent/bin/KelvoSurvey").toStdString());
    // The fallback is a folder named after the module under XDG_STATE_HOME.
    EXPECT_EQ(GetLogFileName(), state + "/KelvoSurvey/KelvoSurvey.log");
    WriteLog("here");
    EXPECT_EQ(ReadFile(state + "/KelvoSurvey/KelvoSurvey.log"), Stamp + "here\r\n");
    if (saved.empty())
        unsetenv("XDG_STATE_HOME");
    else
        setenv("XDG_STATE_HOME", saved.c_str(), 1);
}

TEST_F(LogFile, FormattedMessagesAreLoggedAsTheirText)
{
    // With a comma separator, %.2f of 12.125 gives 12,13. The second identical message counts as a
    // repeat, and the level-1 message is dropped. A format with too few arguments logs a fixed
    // error text instead of throwing.
    SetDecimalSeparatorOverride(",");
    WriteLogFmt("Пункт %s: %.2f", {"A1", 12.125});  // windows-1251: CF F3 ED EA F2
    WriteLogFmt("Пункт %s: %.2f", {"A1", 12.125});
    WriteLogFmt("hidden %d", {1}, 1);
    WriteLogFmt("%d of %d", {1});
    SetDecimalSeparatorOverride(std::nullopt);
    EXPECT_EQ(ReadFile(path_), Stamp + "\xCF\xF3\xED\xEA\xF2 A1: 12,13" + RepeatedNote + "2 " + Raza + ")\r\n"
        + Stamp + "Format '%d of %d' invalid or incompatible with argument\r\n");
    EXPECT_EQ(debugged_, (std::vector<std::string>{"Пункт A1: 12,13", "Пункт A1: 12,13",
        "Format '%d of %d' invalid or incompatible with argument"}));
}
