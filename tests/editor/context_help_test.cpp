// The topic of a help request by the form, page and additional point in
// use, and the pop-up position a request's Data carries.

#include "editor/program/context_help.h"

#include "survey/additional_point_kinds.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each dialog class maps to a fixed topic whatever the page; the class name must match exactly, so
// a lower-case name, an unlisted class and the empty name all give the empty topic.
TEST(ContextHelpTopic, ADialogHasItsClassTopicAndAnUnknownOneNone)
{
    struct TCase {
        const char* ClassName;
        const char* Topic;
    };
    const TCase cases[] = {
        {"TExportToTextOptionsForm", "KelvoSurvey.chm::/Chapter3-2.htm#to_text"},
        {"TExportToXLSForm", "KelvoSurvey.chm::/Chapter3-2.htm#to_xls"},
        {"TGeoBookParams", "KelvoSurvey.chm::/Chapter2-5.htm#params"},
        {"TColumnTransformForm", "KelvoSurvey.chm::/Chapter2-7.htm#column_transform"},
        {"TGeoImportOptionsDlg", "KelvoSurvey.chm::/Chapter3-1.htm"},
        {"TSelectStationsForm", "KelvoSurvey.chm::/Chapter3-1.htm#select_stations"},
        {"TInverseFieldTraverseForm", "KelvoSurvey.chm::/Chapter2-2.htm#inverse"},
        {"TGeoOptionForm", "KelvoSurvey.chm::/Chapter2-2.htm#options"},
        {"TSelectPointCodeDlg", "KelvoSurvey.chm::/Chapter2-5.htm"},
        {"TGetSearchNumberDlg", "KelvoSurvey.chm::/Chapter2-7.htm#search"},
        {"TCoordinateSystemForm", "KelvoSurvey.chm::/Chapter2-2.htm#coordinates"},
        {"TImportTextWizardWnd", "KelvoSurvey.chm::/Chapter3-1.htm"},
        {"TEditorColumnsDlg", ""},
        {"tgeooptionform", ""},
        {"", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ContextHelpTopic({c.ClassName, 1}), c.Topic) << c.ClassName;
}

TEST(ContextHelpTopic, TheBookWindowHasThePageTopic)
{
    const char* topics[] = {"Chapter2-4.htm", "Chapter2-5.htm", "Chapter2-6.htm",
                            "Chapter2-8.htm", "Chapter2-9.htm", "Chapter2-10.htm"};
    // Pages 0 to 5 of the book form index the chapter list; 6 and -1 lie outside it and give no
    // topic.
    for (int page = 0; page < 6; ++page)
        EXPECT_EQ(ContextHelpTopic({"TGeodesyBookForm", page}), std::string("KelvoSurvey.chm::/") + topics[page]);
    EXPECT_EQ(ContextHelpTopic({"TGeodesyBookForm", 6}), "");
    EXPECT_EQ(ContextHelpTopic({"TGeodesyBookForm", -1}), "");
}

TEST(ContextHelpTopic, ASelectedAdditionalPointHasTheTopicOfItsKind)
{
    TGeodesyBook book;
    TFieldTraverse* traverse = book.AddFieldTraverse();
    // By IntersectionConstants: the point classes, then intersections 0..8.
    const char* topics[] = {
        "known_point",    "measurement",    "from3pnt",     "polar_mark",         "linear_mark",
        "angle_mark",     "range_mark",     "parallel",     "perpendicular1",     "perpendicular2",
        "intersection",   "inverse_angle_mark",
    };
    // The kind value indexes topics directly, and on the additional-points page with the selection
    // flag set each kind gets its own anchor in the same chapter.
    for (int kind = IntersectionKnownPoint; kind <= IntersectionInverseAngular; ++kind) {
        const std::unique_ptr<TAdditionalPoint> point = CreateAdditionalPoint(kind, traverse, &book);
        EXPECT_EQ(ContextHelpTopic({"TGeodesyBookForm", SurveyEditorPageAditionalPoints, true, point.get()}),
                  std::string("KelvoSurvey.chm::/Chapter2-8.htm#") + topics[kind])
            << kind;
        // Off the additional-points page the selection does not count.
        EXPECT_EQ(ContextHelpTopic({"TGeodesyBookForm", SurveyEditorPagePlan, true, point.get()}),
                  "KelvoSurvey.chm::/Chapter2-9.htm");
    }
    // With the flag set but no point, the additional-points page gives no topic.
    EXPECT_EQ(ContextHelpTopic({"TGeodesyBookForm", SurveyEditorPageAditionalPoints, true, nullptr}), "");
}

TEST(HelpPopupPositionFromData, SplitsDataIntoSignedHalves)
{
    struct TCase {
        uint32_t Data;
        TPoint Position;
    };
    const TCase cases[] = {
        {0x00000000u, {0, 0}},
        {0xFFFE0005u, {5, -2}},
        {0x0320FFFFu, {-1, 800}},
        {0x80007FFFu, {32767, -32768}},
    };
    // The low 16 bits give X and the high 16 bits Y, each read as signed: 0xFFFE0005 splits into X
    // 5 and Y -2, and 0x80007FFF into X 32767 and Y -32768.
    for (const TCase& c : cases)
        EXPECT_EQ(HelpPopupPositionFromData(c.Data), c.Position) << std::hex << c.Data;
}

} // namespace
