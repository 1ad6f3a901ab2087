/*
 * Checks the export of a traverse's points to a text file, one line per point, through a fixture
 * that queues answers for the options form and the save dialog, runs ExportPointsToText on the
 * host and reads the written bytes back. Each test places points in the traverse "Ход 1", adjusts
 * the form through a callback and then checks several things: the column layout, the windows-1251
 * text, the order of point kinds, the traverse selection, cancellation, interruption by the
 * progress window and failing writes. Progress state is read from fixture fields that the export
 * fills.
 */
#include "exchange_files.h"
#include "export_test_host.h"

#include "exchange/export_options_form.h"
#include "exchange/text_export.h"
#include "foundation/numbers/number_format.h"
#include "platform/widgets/check_box.h"
#include "platform/text/ansi_codec.h"
#include "platform/system/exceptions.h"
#include "platform/files/file_replacement.h"
#include "platform/text/locale_format.h"
#include "platform/widgets/radio_group.h"
#include "controls/text/group_panels.h"

#include "platform/system/system_errors.h"

#include <cerrno>
#include <filesystem>

namespace {

class TextExport : public ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        // Set here and again in TearDown, so a test that raises the precision to 3 cannot change
        // the decimals of the tests after it.
        DefaultNumberPrecision = 2;
        Traverse = Host.Book->AddFieldTraverse();
        Traverse->Name = "Ход 1";
        Host.Active = Traverse;
        FileName = Path("points.txt");
    }
    void TearDown() override
    {
        DefaultNumberPrecision = 2;
        ExportFixture::TearDown();
    }
    // Exports with the options Adjust sets and returns the file.
    std::string Export(std::function<void(TExportToTextOptionsForm&)> Adjust = {})
    {
        // The answers are queued before the export, because it asks for the options form first and
        // the save dialog second.
        Answer<TExportToTextOptionsForm>(FileName, std::move(Adjust));
        ExportPointsToText(Host);
        return ReadFileBytes(FileName);
    }

    TFieldTraverse* Traverse;
    std::string FileName;
};

// Ticks all three point-kind boxes so that stations, survey points and additional points all reach
// the file.
void AllKinds(TExportToTextOptionsForm& Form)
{
    Form.CheckBox1->SetChecked(true);
    Form.CheckBox2->SetChecked(true);
    Form.CheckBox3->SetChecked(true);
}

TEST_F(TextExport, APicketLineHasItsColumnsAndQuotes)
{
    Place(*Traverse->AddSurvey()->AddSurveyPoint(), "12", 65.25, 12.5);
    // A point without a height is written as 0.00, and the empty kind is written as "".
    EXPECT_EQ(Export(), "          65.25           12.50             0.00 \"12\" \"\"\r\n");
    EXPECT_EQ(Host.ExportSaveDialog.Filter, "Текстовые файлы (*.txt)|*.txt");
    EXPECT_EQ(Responder.Requests.at(0).Text, "TExportToTextOptionsForm");
    EXPECT_EQ(Responder.Requests.at(1).Kind, TModalKind::FileSaveDialog);
    EXPECT_EQ(ProgressCaption, "Экспорт в текстовый файл...");
    EXPECT_TRUE(ProgressAbortEnabled);
    // During the export the abort was enabled, and afterwards the earlier setting is restored.
    EXPECT_FALSE(GetProgressAbortEnabled());  // the setting before the export is back

    // Item 1 of the coordinate-system group swaps the two coordinate columns: 12.50 now comes
    // first.
    EXPECT_EQ(Export([](TExportToTextOptionsForm& Form) { Form.CoordSysRadioGroup->SetItemIndex(1); }),
              "          12.50           65.25             0.00 \"12\" \"\"\r\n");
}

// Numbers keep '.' whatever the user's separator, names and kinds leave in
// windows-1251, wide numbers take the room they need and more decimals
// follow the program's precision.
TEST_F(TextExport, NumbersAndTextsDoNotDependOnTheLocale)
{
    SetDecimalSeparatorOverride(",");
    DefaultNumberPrecision = 3;
    TSurveyPoint& point = *Traverse->AddSurvey()->AddSurveyPoint();
    Place(point, "Пк1", -1234567890123.5, 0.0625, 101.2345);
    point.KindDescription = "Угол дома";
    const std::string file = Export();
    // Reset before the checks, so a failing expectation does not leave the comma separator for
    // later tests.
    SetDecimalSeparatorOverride(std::nullopt);
    // At three decimals, 0.0625 is written as 0.062 and 101.2345 as 101.234.
    EXPECT_EQ(file, "-1234567890123.500           0.062          101.234 \"\xCF\xEA" "1\" \"\xD3\xE3\xEE\xEB \xE4\xEE\xEC\xE0\"\r\n");
}

// Stations: the begin point (its role for a name), the stations without
// the list's last element, the end point; points without coordinates give
// no line. Heights: a traverse point's adjusted height, else its own; a
// survey point's adjusted height, else its own; an additional point's own.
TEST_F(TextExport, EveryKindInTheTraversesOrder)
{
    Place(*Traverse->BeginPoint, "", 100, 200, 10);
    Traverse->BeginPoint->CorrectedH = 11;
    Place(*Traverse->GetStation(0), "1", 110, 210, 12);
    Place(*Traverse->AddStation(), "2", NaN, 220);
    Place(*Traverse->AddStation(), "last", 130, 230);
    Place(*Traverse->EndPoint, "E", 140, 240);
    Place(*Traverse->AddSurvey()->AddSurveyPoint(), "p1", 1, 2, 3);
    auto* additional = Traverse->AdditionalPoints
                           .emplace_back(std::make_unique<TAdditionalPoint>(Traverse, Host.Book.get()))
                           .get();
    Place(*additional, "  ", 5, 6, 7);
    const std::string file = Export(AllKinds);
    // The role name is converted because the source is UTF-8 and the file is windows-1251.
    EXPECT_EQ(file, Utf8ToAnsi("         100.00          200.00            11.00 \"Начальная точка стояния\" \"\"\r\n")
                  + "         110.00          210.00            12.00 \"1\" \"\"\r\n"
                    "         140.00          240.00             0.00 \"E\" \"\"\r\n"
                    "           1.00            2.00             3.00 \"p1\" \"\"\r\n"
                    "           5.00            6.00             7.00 \"  \" \"\"\r\n");
    // The station count (3), 1 survey point, 1 additional point.
    EXPECT_EQ(ProgressMax, 5);
}

TEST_F(TextExport, AllTraversesInBookOrderOrNoneWithoutACurrentOne)
{
    Place(*Traverse->AddSurvey()->AddSurveyPoint(), "a", 1, 1);
    TFieldTraverse* second = Host.Book->AddFieldTraverse();
    Place(*second->AddSurvey()->AddSurveyPoint(), "b", 2, 2);
    Host.Active = second;
    // Item 1 of the radio panel exports every traverse, so both points give lines even though the
    // second traverse is current.
    EXPECT_EQ(SplitLines(Export([](TExportToTextOptionsForm& Form) { Form.RadioPanel->SetItemIndex(1); })).size(), 2u);
    Host.Active = nullptr;
    EXPECT_EQ(Export([](TExportToTextOptionsForm& Form) { Form.RadioPanel->SetItemIndex(0); }), "");
}

TEST_F(TextExport, NoKindChosenGivesAnEmptyFile)
{
    Place(*Traverse->AddSurvey()->AddSurveyPoint(), "a", 1, 1);
    // The file starts as "old", so an empty result shows it was overwritten rather than left
    // alone.
    WriteFileBytes(FileName, "old");
    EXPECT_EQ(Export([](TExportToTextOptionsForm& Form) {
                  Form.CheckBox2->SetChecked(false);
                  Form.CheckBox3->SetChecked(false);
              }),
              "");
}

TEST_F(TextExport, CancelInEitherDialogWritesNothing)
{
    Place(*Traverse->AddSurvey()->AddSurveyPoint(), "a", 1, 1);
    // The first run cancels the options form (one request). The second confirms the form and
    // cancels the save dialog (two requests), which makes three requests in all.
    Responder.Answers.push_back({mrCancel, {}});
    ExportPointsToText(Host);
    Responder.Answers.push_back({mrOk, {}});
    Responder.Answers.push_back({mrCancel, {}});
    ExportPointsToText(Host);
    EXPECT_EQ(Responder.Requests.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(FileName));
    // A ProgressMax of -1 shows that no progress was started by either run.
    EXPECT_EQ(ProgressMax, -1);
}

// Escape while the points are written: the lines until then are in the
// file, and the interruption goes on to the window.
TEST_F(TextExport, AnInterruptionKeepsTheLinesWritten)
{
    TSurvey& survey = *Traverse->AddSurvey();
    for (int i = 0; i < 5; ++i)
        Place(*survey.AddSurveyPoint(), std::to_string(i), i, i);
    // Abort is requested at position 3, and the abort query then throws, so three lines are
    // written before the exception.
    ProgressHooks().OnPosition = [](int32_t Position) {
        if (Position == 3)
            RequestProgressAbort();
    };
    // The original query is kept and restored so that later tests abort normally.
    const auto savedQuery = ProgressHooks().OnAbortQuery;
    ProgressHooks().OnAbortQuery = [] { throw EProgressAbortCur(); };
    Answer<TExportToTextOptionsForm>(FileName);
    EXPECT_THROW(ExportPointsToText(Host), EProgressAbortCur);
    ProgressHooks().OnAbortQuery = savedQuery;
    EXPECT_EQ(SplitLines(ReadFileBytes(FileName)).size(), 3u);
    EXPECT_FALSE(GetProgressAbortEnabled());
}

// With RefuseCreate set, file creation fails with the Refused code; otherwise creation succeeds
// and Sync fails instead, after the lines have been written.
class TRefusingExportFileSystem : public TReplacementFileSystem {
public:
    int Refused = 0;
    bool RefuseCreate = false;
    int CreateNew(const std::string& Name, int& Handle) override
    {
        return RefuseCreate ? Refused : TReplacementFileSystem::CreateNew(Name, Handle);
    }
    int Sync(int Handle) override { return RefuseCreate ? TReplacementFileSystem::Sync(Handle) : Refused; }
};

// A file that cannot be created or written keeps its previous content, and
// the failure is reported in the system's words.
TEST_F(TextExport, AFailedWriteKeepsThePreviousFile)
{
    Place(*Traverse->AddSurvey()->AddSurveyPoint(), "a", 1, 1);
    // In the first pass creation is refused with EACCES before any progress starts. In the second,
    // Sync is refused with ENOSPC after progress has reached its maximum of 1.
    for (const bool create : {true, false}) {
        WriteFileBytes(FileName, "old");
        TRefusingExportFileSystem refusing;
        refusing.Refused = create ? EACCES : ENOSPC;
        refusing.RefuseCreate = create;
        TReplacementFileSystem* previous = SetReplacementFileSystem(&refusing);
        ProgressMax = -1;
        try {
            Export();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message.find(SysErrorMessage(refusing.Refused)), std::string::npos) << e.Message;
        }
        // The real file system is restored before the file is read back and before the next pass.
        SetReplacementFileSystem(previous);
        EXPECT_EQ(ReadFileBytes(FileName), "old");
        EXPECT_EQ(ProgressMax, create ? -1 : 1);
        // No file with a "~" suffix is left beside the target after the failure.
        EXPECT_FALSE(std::filesystem::exists(FileName + "~"));
    }
}

} // namespace
