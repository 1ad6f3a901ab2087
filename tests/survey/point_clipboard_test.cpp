// The clipboard formats of copied stations and survey points.

#include "foundation/streams/clipboard_blocks.h"
#include "platform/files/memory_stream.h"
#include "survey/point_clipboard.h"

#include "gui_application_environment.h"

#include <gtest/gtest.h>

#include <string>

// Each format getter is called twice, so the second call returning the same value shows the format
// is fixed for the process. Registering the same name again gives that same format rather than a
// new one.
TEST(PointClipboard, TwoFormatsFixedForTheRun)
{
    const TClipboardFormat stations = CF_TRAVERSEPOINT();
    const TClipboardFormat points = CF_SURVEYPOINT();
    EXPECT_NE(stations, points);
    EXPECT_EQ(CF_TRAVERSEPOINT(), stations);
    EXPECT_EQ(RegisterClipboardFormat("KelvoSurvey TraversePoint"), stations);
    EXPECT_EQ(RegisterClipboardFormat("KelvoSurvey SurveyPoint"), points);
    EXPECT_EQ(ClipboardFormatMimeType(stations), "application/x-kelvosurvey-traversepoint");
    EXPECT_EQ(ClipboardFormatMimeType(points), "application/x-kelvosurvey-surveypoint");
}

TEST(PointClipboard, BlocksTravelUnderTheirOwnFormat)
{
    const std::string rows = "station rows";
    // The block is the string's bytes with no terminating zero, so the check below builds the
    // string from the stream's size.
    PutClipboardBlock(CF_TRAVERSEPOINT(), rows.data(), static_cast<int32_t>(rows.size()));

    TMemoryStream taken;
    ASSERT_TRUE(GetClipboardBlock(CF_TRAVERSEPOINT(), taken));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(taken.Memory()), taken.GetSize()), rows);
    TMemoryStream none;
    // Only the station format was put, so asking for the point format fails and leaves the stream
    // empty.
    EXPECT_FALSE(GetClipboardBlock(CF_SURVEYPOINT(), none));
    EXPECT_EQ(none.GetSize(), 0);
}
