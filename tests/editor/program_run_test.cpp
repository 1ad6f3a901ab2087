// The built program run as a user starts it, offscreen, on a small book:
// it opens the book, shows its window and, closed by its test-only quit
// timer, shuts down cleanly.

#include "scratch_folder.h"

#include "survey/filled_book.h"
#include "survey/geodesy_book.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <string>

namespace {

class ProgramRun : public ScratchFolderTest {};

TEST_F(ProgramRun, OpensABookAndEndsCleanlyWhenClosed)
{
    TGeodesyBook book;
    FillBook(book);
    const std::string file = Path("small.vgb");
    book.SaveToFile(file);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // The program's settings go to the scratch folder, not the user's.
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(Path("config")));
    environment.insert("KELVO_QUIT_AFTER_MS", "300");
    program.setProcessEnvironment(environment);
    program.start(KELVO_PROGRAM, {QString::fromStdString(file)});
    ASSERT_TRUE(program.waitForStarted());
    // A guard against a program that never ends, not a measurement.
    ASSERT_TRUE(program.waitForFinished(120000));
    const std::string errors = program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << errors;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
}

} // namespace
