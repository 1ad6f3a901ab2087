// An import that ends with an error leaves the book as it was.

#include "platform/text/wide_string.h"
#include "plugin-import/gts7_survey_imports.h"
#include "plugin-import/nikon_raw_survey_imports.h"
#include "plugin-import/sdr_survey_imports.h"
#include "plugin-import/trimble_survey_imports.h"

#include "import_test_support.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>

namespace {

// Each test starts from a book holding one traverse of its own, saved as before.vgb, and checks
// that a failed import leaves the book so that saving it again gives the same file.
class GuardedImport : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // mkdtemp fills in the trailing XXXXXX of a writable array in place, so the directory name
        // is read back from it; ASSERT_NE stops the rest of SetUp if no directory could be made.
        char name[] = "/tmp/kelvo-import-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        // Every file a test writes goes under Dir, and TearDown removes the whole directory.
        Dir = name;
        // A book with a traverse of its own, saved.
        const ComPtr<IFieldTraverse> own = OleGet(Book, &IGeodesyBook::AddFieldTraverse);
        OleCall(own, &IMeasuring::Set_Name, Utf8ToWide("Свой ход"));
        const ComPtr<IFieldTraversePoint> station = OleGet(own, &IFieldTraverse::AddStation);
        SetNumber(station.Get(), "S1");
        OleCall(station, &ICustomSurveyPoint::Set_Length, 120.0);
        // before.vgb is the reference that each test compares a later save, after.vgb, against.
        OleCall(Book, &IGeodesyBook::SaveToFile, Utf8ToWide(Path("before.vgb")));
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    std::string Path(const std::string& Name) const { return (Dir / Name).string(); }

    // An import of two stations and their observations.
    void Import(TTestImports& Importer)
    {
        // The traverse A, B, C: each GetStation makes a survey current, and Observe adds the next
        // station's sight to it; Execute then runs the finish of the import on what was built.
        Importer.CurrentTraverse = Importer.NewTraverse(false);
        Importer.GetStation("A", "", true);
        Observe(Importer.CurrentSurvey.Get(), "B", 90 * Deg, 100);
        Importer.GetStation("B", "", true);
        Observe(Importer.CurrentSurvey.Get(), "C", 180 * Deg, 100);
        Importer.GetStation("C", "", true);
        Importer.Execute();
    }

    std::filesystem::path Dir;
};

TEST_F(GuardedImport, AHostFailingMidImportLeavesTheBookAsItWas)
{
    // Execute may show the end aiming point dialog; Cancel is answered in advance so the run needs
    // no user.
    Answers.AnswerForm("TEndAimingPointSelectForm", mrCancel);
    const auto importer = NewImporter();
    // The editor's GeodesyBook member is made to fail six calls past those already counted, so the
    // error strikes partway into the import: with 10 calls made so far, call 16 fails with this
    // message.
    Editor->FailMember("GeodesyBook", "Окно редактора закрыто", Editor->Calls("GeodesyBook") + 6);
    try {
        // RunGuarded must let the EOleException out; reaching FAIL means the failure was
        // swallowed.
        importer->RunGuarded([&] { Import(*importer); });
        FAIL() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message, "Окно редактора закрыто");
    }
    // After the failure only the book's own traverse remains, the book is not marked modified, and
    // Update was called exactly once.
    EXPECT_EQ(TraverseCount(), 1);
    EXPECT_FALSE(bool(OleGet(Book, &IGeodesyBook::Get_Modified)));
    EXPECT_EQ(Editor->Calls("Update"), 1);

    OleCall(Book, &IGeodesyBook::SaveToFile, Utf8ToWide(Path("after.vgb")));
    const std::string before = FileBytes(Path("before.vgb"));
    const std::string after = FileBytes(Path("after.vgb"));
    // Sizes are compared first so a difference in length shows as such; WithoutLastId lets the
    // last identifier handed out differ while every other byte must match.
    ASSERT_EQ(before.size(), after.size());
    EXPECT_EQ(WithoutLastId(before), WithoutLastId(after));
}

TEST_F(GuardedImport, AnImportThatSucceedsKeepsItsTraverses)
{
    Answers.AnswerForm("TEndAimingPointSelectForm", mrCancel);
    // The book is marked modified beforehand; the successful run must still make no Update call.
    OleCall(Book, &IGeodesyBook::Set_Modified, true);
    const auto importer = NewImporter();
    importer->RunGuarded([&] { Import(*importer); });
    EXPECT_EQ(TraverseCount(), 2);
    // Traverse(1) is the imported one: of A, B and C only B is listed among its stations.
    EXPECT_EQ(StationNames(Traverse(1).Get()), std::vector<std::string>{"B"});
    EXPECT_EQ(Editor->Calls("Update"), 0);
}

TEST_F(GuardedImport, AFileOfAnotherFormatLeavesTheBookAsItWas)
{
    // A Carlson RW5 job: its side shots share the tag "SS" with the GTS-7
    // and Nikon records.
    Answers.FileName = Path("job.rw5");
    // Binary mode keeps the \r\n line ends exactly as written.
    std::ofstream(Answers.FileName, std::ios::binary) << "JB,NMsample\r\nSS,OP1,FP2,AR0.0000,ZE90.0000,SD10.000\r\n";
    using TMake = std::function<std::unique_ptr<TSurveyImports>(ISurveyEditor*)>;
    // Each reader is paired with a fragment of the error it must give; only the fragment is looked
    // for in the message.
    const std::pair<TMake, const char*> readers[] = {
        {[](ISurveyEditor* e) { return std::make_unique<TSDRSurveyImports>(e, false, false); },
         "не содержит данных в формате SDR"},
        {[](ISurveyEditor* e) { return std::make_unique<TGTS7SurveyImports>(e, false, false); },
         "не содержит данных в формате GTS-7"},
        {[](ISurveyEditor* e) { return std::make_unique<TNikonRawSurveyImports>(e, true, false); },
         "Ошибка в строке 2: \"SD10.000\" не является числом"},
        {[](ISurveyEditor* e) { return std::make_unique<TTrimbleSurveyImports>(e, false, false); },
         "не содержит данных в формате Elta"},
    };
    // All readers work on the same book in turn, so anything one of them left behind would also
    // break the checks of the rounds after it.
    for (const auto& [make, message] : readers) {
        SCOPED_TRACE(message);
        const std::unique_ptr<TSurveyImports> importer = make(Editor.Get());
        try {
            // RunImport must throw an Exception for every reader here.
            RunImport(*importer, Book.Get());
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message.find(message), std::string::npos) << e.Message;
        }
        EXPECT_EQ(TraverseCount(), 1);
        // after.vgb is overwritten in each round and compared against the untouched before.vgb.
        OleCall(Book, &IGeodesyBook::SaveToFile, Utf8ToWide(Path("after.vgb")));
        EXPECT_EQ(WithoutLastId(FileBytes(Path("before.vgb"))), WithoutLastId(FileBytes(Path("after.vgb"))));
    }
}

TEST_F(GuardedImport, AnSdrHeaderOverBytesNoInstrumentWritesLeavesTheBookAsItWas)
{
    // An SDR33 header, then 200 KB of lines of binary noise (bytes of a
    // fixed seed, each above 127): a header and nothing a header could
    // describe.
    Answers.FileName = Path("noise.sdr");
    // 2500 lines of 80 bytes give 200000 bytes of noise after the header line.
    std::ofstream file(Answers.FileName, std::ios::binary);
    file << "00NMSDR33  V04-04.34    16-Dec-26 10:00 111111\r\n";
    // A fixed seed makes the noise the same in every run.
    std::mt19937 bytes(129);
    for (int line = 0; line < 2500; ++line) {
        for (int i = 0; i < 80; ++i)
            file.put(static_cast<char>(0x80 | (bytes() & 0x7F)));
        file << "\r\n";
    }
    file.close();
    TSDRSurveyImports importer(Editor.Get(), false, false);
    try {
        RunImport(importer, Book.Get());
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // The whole message is compared, including the file's full path.
        EXPECT_EQ(e.Message, "Файл " + Answers.FileName + " не содержит данных в формате SDR");
    }
    // The refusal must come before the parameters dialog is ever requested.
    EXPECT_EQ(Answers.FormCount("TImportParamsForm"), 0);
    EXPECT_EQ(TraverseCount(), 1);
    OleCall(Book, &IGeodesyBook::SaveToFile, Utf8ToWide(Path("after.vgb")));
    EXPECT_EQ(WithoutLastId(FileBytes(Path("before.vgb"))), WithoutLastId(FileBytes(Path("after.vgb"))));
}

// Files that hold nothing the reader would put into the book are refused
// before the parameters dialog, and the book is saved afterwards byte for
// byte as before, the last identifier handed out included: the import made
// nothing.
TEST_F(GuardedImport, AFileWithNothingToReadIsRefusedBeforeTheDialogAndLeavesEveryByte)
{
    // An SDR download of observations alone: a header and 20 observations
    // with no station or point record to start a traverse from.
    std::vector<std::string> observations{"00NMSDR33  V04-04.34    16-Dec-26 10:00 111111"};
    // Records for the targets P1 to P20 from station T001; the fields take 4 + 5 * 16 = 84
    // characters, within the 120-byte buffer.
    for (int i = 1; i <= 20; ++i) {
        char line[120];
        const std::string target = "P" + std::to_string(i);
        std::snprintf(line, sizeof line, "09F1%-16s%-16s%16s%16s%16s", "T001", target.c_str(), "20.00000000",
                      "89.00000000", "10.00000000");
        observations.push_back(line);
    }
    // The head of a Nikon RAW download: its side shots share the tag "SS"
    // with the GTS-7 records, but no GTS-7 station record comes before them.
    const std::vector<std::string> nikon{"CO,Nikon RAW data format V2.00", "CO,Angle Units: DDDMMSS",
                                         "ST,1,,,,1.286,0.0000,0.0000",
                                         "SS,2,1.800,30.188,0.0000,88.5655,16:21:20,HC",
                                         "SS,3,1.800,29.613,329.1428,89.1807,16:29:27,HC"};
    // Cause is the tail of the expected message after "Файл " and the file's path.
    struct TCase {
        std::string File;
        std::vector<std::string> Lines;
        std::function<std::unique_ptr<TSurveyImports>(ISurveyEditor*)> Make;
        std::string Cause;
    };
    const TCase cases[] = {
        {"observations.sdr", observations,
         [](ISurveyEditor* e) { return std::make_unique<TSDRSurveyImports>(e, false, false); },
         " не содержит станций и пунктов в формате SDR: наблюдения не к чему привязать"},
        {"stations.raw", nikon,
         [](ISurveyEditor* e) { return std::make_unique<TGTS7SurveyImports>(e, false, false); },
         " не содержит данных в формате GTS-7"},
    };
    // before is read once; here the whole file must match, the last identifier included, so
    // WithoutLastId is not used.
    const std::string before = FileBytes(Path("before.vgb"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        Answers.FileName = Path(c.File);
        // The stream lives for one round only and is closed before the import, so every line is on
        // disk when the reader opens the file.
        std::ofstream file(Answers.FileName, std::ios::binary);
        for (const std::string& line : c.Lines)
            file << line << "\r\n";
        file.close();
        const std::unique_ptr<TSurveyImports> importer = c.Make(Editor.Get());
        try {
            RunImport(*importer, Book.Get());
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, "Файл " + Answers.FileName + c.Cause);
        }
        EXPECT_EQ(Answers.FormCount("TImportParamsForm"), 0);
        EXPECT_EQ(TraverseCount(), 1);
        // The book must also stay unmarked as modified.
        EXPECT_FALSE(bool(OleGet(Book, &IGeodesyBook::Get_Modified)));
        OleCall(Book, &IGeodesyBook::SaveToFile, Utf8ToWide(Path("after.vgb")));
        EXPECT_TRUE(FileBytes(Path("after.vgb")) == before);
    }
}

} // namespace
