// Every reader's import of its worked file is a book that stays where the
// import put it: recalculated, or with an instrument height typed anew.

#include "plugin-import/gts7_survey_imports.h"
#include "plugin-import/nikon_raw_survey_imports.h"
#include "plugin-import/sdr_survey_imports.h"
#include "plugin-import/trimble_survey_imports.h"

#include "platform/text/date_time.h"
#include "platform/text/locale_format.h"

#include "import_test_support.h"

#include <functional>
#include <memory>

namespace {

// Adds to the shared importer fixture a short date format that is set for each test and reset
// afterwards.
class ImportInPlace : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // The day.month.year format with dots keeps the outcome of reading dates independent of
        // the machine's own date settings.
        SetShortDateFormatOverride(TShortDateFormat{"DMY", '.'});
    }
    void TearDown() override { SetShortDateFormatOverride(std::nullopt); }
};

// Wraps each reader's constructor as one function type, so the cases below can share a table. The
// last argument, false, is the AnglesAreLeft flag.
template <class TReader, bool VertAnglesFromZenith = false>
std::unique_ptr<TSurveyImports> Make(ISurveyEditor* Editor)
{
    return std::make_unique<TReader>(Editor, VertAnglesFromZenith, false);
}

TEST_F(ImportInPlace, EveryReadersWorkedFileStaysWhereTheImportPutIt)
{
    struct TCase {
        const char* File;
        std::unique_ptr<TSurveyImports> (*Reader)(ISurveyEditor*);
        bool ChooseEnds;  // the end aiming point dialog confirmed with its first choices
    };
    // Files that differ in their end aiming points are run twice, once with the dialog cancelled
    // and once confirmed.
    const TCase cases[] = {
        {"sdr_worked.sdr", Make<TSDRSurveyImports>, false},
        {"sdr_worked.sdr", Make<TSDRSurveyImports>, true},
        {"sdr_feet.sdr", Make<TSDRSurveyImports>, false},
        {"gts7_worked.txt", Make<TGTS7SurveyImports>, false},
        {"gts7_worked.txt", Make<TGTS7SurveyImports>, true},
        {"nikon_worked.txt", Make<TNikonRawSurveyImports, true>, false},
        {"nikon_worked.txt", Make<TNikonRawSurveyImports, true>, true},
        {"elta_worked.dat", Make<TTrimbleSurveyImports>, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.File) + (c.ChooseEnds ? ", ends chosen" : ""));
        // Each case gets a new book and editor, so traverses left by the previous case do not
        // count toward its results.
        Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        Editor = MakeComObject<TTestSurveyEditor>(Book);
        // This replaces the previous case's answer for the end aiming point dialog.
        Answers.AnswerForm("TEndAimingPointSelectForm", c.ChooseEnds ? mrOk : mrCancel);
        Answers.FileName = TestDataPath(c.File);
        const std::unique_ptr<TSurveyImports> reader = c.Reader(Editor.Get());
        RunImport(*reader, Book.Get());
        // The stay-in-place check needs at least one traverse, so an import that produced none
        // ends the test here.
        ASSERT_GT(TraverseCount(), 0);
        ExpectImportStaysInPlace(Book.Get());
    }
}

} // namespace
