// A save killed at any moment: a child process saves a large book over and
// over, two versions in turn, and is killed at random moments; after each
// kill the book's name loads and holds one of the two versions.

#include "platform/files/memory_stream.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "scratch_folder.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Traverses of 10 stations with a survey of 100 pickets on each; Version
// tells the two books apart in every picket.
void FillLargeBook(TGeodesyBook& Book, int Version)
{
    for (int t = 0; t < 40; ++t) {
        TFieldTraverse* traverse = Book.AddFieldTraverse();
        while (traverse->GetStationCount() < 10)
            traverse->AddStation();
        TSurvey* survey = traverse->AddSurvey();
        survey->SetFromStation(traverse->Stations[4].get());
        survey->AimingStation = traverse->Stations[3].get();
        for (int k = 0; k < 100; ++k) {
            TSurveyPoint* p = survey->AddSurveyPoint();
            p->SetNumber("пикет " + std::to_string(k));
            p->Position = {k * 1.5, Version + t * 0.25};
        }
    }
}

TBytes RecordOf(const TGeodesyBook& Book)
{
    TMemoryStream stream;
    Book.SaveToStream(stream);
    return TBytes(stream.Memory(), stream.Memory() + stream.GetSize());
}

TBytes FileBytes(const std::string& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Saves the two books in turn until killed. Never returns.
[[noreturn]] void SaveForever(TGeodesyBook& First, TGeodesyBook& Second, const std::string& Name, int Ready)
{
    try {
        const char started = 1;
        if (::write(Ready, &started, 1) != 1)
            ::_exit(2);
        for (;;) {
            First.SaveToFile(Name);
            Second.SaveToFile(Name);
        }
    } catch (...) {
    }
    ::_exit(1);  // a failed save: the parent sees a child that ended alone
}

class BookSaveInterruption : public ScratchFolderTest {};

TEST_F(BookSaveInterruption, AfterEveryKillTheNameHoldsTheOldOrTheNewBook)
{
    TGeodesyBook oldBook, newBook;
    FillLargeBook(oldBook, 1);
    FillLargeBook(newBook, 2);
    const TBytes oldBytes = RecordOf(oldBook);
    const TBytes newBytes = RecordOf(newBook);
    const std::string name = Path("large.vgb");

    // One save's time sets the range of the moments to kill at: about two
    // saves, so that kills land in every step of either.
    const auto start = std::chrono::steady_clock::now();
    oldBook.SaveToFile(name);
    const auto saveTime = std::chrono::steady_clock::now() - start;
    const auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count();

    std::mt19937 random(51);
    std::uniform_int_distribution<long> moment(0, 2 * saveMicros);
    for (int kill = 0; kill < 30; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            SaveForever(newBook, oldBook, name, ready[1]);
        }
        ::close(ready[1]);
        char started = 0;
        ASSERT_EQ(::read(ready[0], &started, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);

        const TBytes stored = FileBytes(name);
        EXPECT_TRUE(stored == oldBytes || stored == newBytes) << "kill " << kill << ": " << stored.size() << " bytes";
        TGeodesyBook loaded;
        EXPECT_NO_THROW(loaded.LoadFromFile(name)) << "kill " << kill;
    }
}

} // namespace
